#!/usr/bin/env python3
"""Contact sheet of every board: the game itself draws each one offscreen and
the shots are tiled into one PNG (needs python3-matplotlib).

For board b a copy of assets/ gets a level list of one template, the first
shipped level on that board; `homeward --frames N --screenshot` shows it a
few seconds after its drop has landed, with the level's own colours, labels
and buttons.

    python3 tools/boardsheet/boardsheet.py                      # docs/boards.png
    python3 tools/boardsheet/boardsheet.py --window 1280x720 --out /tmp/boards-landscape.png
"""

import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FRAMES = 60 * 8  # start-up, the drop and the tube's descent


def first_level_per_board(assets):
    with open(os.path.join(assets, "LevelConfig.json"), encoding="utf-8") as f:
        levels = json.load(f)["levels"]
    with open(os.path.join(assets, "boards", "index.json"), encoding="utf-8") as f:
        boards = json.load(f)["boards"]
    first = {}
    for relative in levels:
        with open(os.path.join(assets, relative), encoding="utf-8") as f:
            first.setdefault(json.load(f)["boardIndex"], relative)
    out = []
    for b, path in enumerate(boards):
        with open(os.path.join(assets, path), encoding="utf-8") as f:
            board = json.load(f)
        out.append((board["name"], len(board["homeCompartments"]), first.get(b)))
    return out


def shoot(homeward, assets, level, window, png):
    """One board on screen: a copy of assets/ whose level list holds only `level`."""
    with tempfile.TemporaryDirectory(prefix="boardsheet-") as work:
        content = os.path.join(work, "assets")
        shutil.copytree(assets, content)
        with open(os.path.join(content, "LevelConfig.json"), "w", encoding="utf-8") as f:
            json.dump({"levels": [level], "bonusLevels": []}, f)
        data = os.path.join(work, "data")
        os.makedirs(data)
        db = sqlite3.connect(os.path.join(data, "prefs.sqlite3"))
        db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)")
        db.execute("INSERT INTO prefs(key, int_value, text_value) VALUES('LevelNum', 1, NULL)")
        db.commit()
        db.close()
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", LIBGL_ALWAYS_SOFTWARE="1")
        run = subprocess.run([homeward, "--seed", "1", "--assets", content, "--data-dir", data, "--window", window,
                              "--frames", str(FRAMES), "--screenshot", png], env=env, capture_output=True, text=True,
                             check=False)
        if run.returncode != 0 or not os.path.exists(png):
            sys.exit(f"boardsheet: {level}: the game did not draw it (exit {run.returncode}): "
                     + " / ".join(run.stderr.strip().splitlines()[-3:]))


def tile(shots, out, columns):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.image as mpimg
    import matplotlib.pyplot as plt

    rows = (len(shots) + columns - 1) // columns
    first = mpimg.imread(shots[0][1])
    height, width = first.shape[0], first.shape[1]
    scale = 2.2 / max(width, height)
    fig, axes = plt.subplots(rows, columns, figsize=(columns * width * scale, rows * (height * scale + 0.35)),
                             dpi=110, squeeze=False)
    for ax in axes.flat:
        ax.axis("off")
    for ax, (name, png) in zip(axes.flat, shots):
        ax.imshow(mpimg.imread(png))
        ax.set_title(name, fontsize=8)
    fig.tight_layout(pad=0.4)
    fig.savefig(out)
    plt.close(fig)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build", "release"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--window", default="540x960", help="screen size of each shot, WxH")
    parser.add_argument("--columns", type=int, default=6)
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "boards.png"))
    parser.add_argument("--keep", help="also keep each board's shot in this folder")
    args = parser.parse_args()

    homeward = os.path.join(args.build, "homeward")
    if not os.access(homeward, os.X_OK):
        sys.exit(f"boardsheet: {homeward} is not built")
    with tempfile.TemporaryDirectory(prefix="boardsheet-shots-") as shots_dir:
        folder = args.keep or shots_dir
        os.makedirs(folder, exist_ok=True)
        shots = []
        for index, (name, compartments, level) in enumerate(first_level_per_board(args.assets)):
            if level is None:
                print(f"boardsheet: no level plays {name}; left out", file=sys.stderr)
                continue
            png = os.path.join(folder, f"{index:02d}-{name}.png")
            shoot(homeward, args.assets, level, args.window, png)
            shots.append((f"{index} {name}\n{compartments} compartments", png))
        tile(shots, args.out, args.columns)
    print(f"boardsheet: wrote {len(shots)} boards to {args.out}")


if __name__ == "__main__":
    main()
