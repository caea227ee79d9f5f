#!/usr/bin/env python3
"""The browser build's frame rate on a 200-ball level against the desktop
build's, both drawing with a software renderer (SwiftShader in headless
Chromium; Mesa's llvmpipe on SDL's offscreen driver), 540x960, the level
waiting on its first tap with its balls at rest and the HUD drawn.

    web/frame_rate.py URL DESKTOP_PROGRAM [--seconds S]

Prints both rates and their ratio; the budget is a ratio of at least 0.5.
"""
import argparse
import base64
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

LEVEL_WITH_200_BALLS = 42
WARM_UP_SECONDS = 3.0

COUNT_FRAMES = """
new Promise(done => {
  let frames = 0;
  const start = performance.now();
  function tick(now) {
    frames++;
    if (now - start < %f) requestAnimationFrame(tick);
    else done(frames / ((now - start) / 1000));
  }
  requestAnimationFrame(tick);
})
"""

SAVE_STORE = """
new Promise(done => {
  for (const name of FS.readdir('/data')) if (name.startsWith('prefs.sqlite3')) FS.unlink('/data/' + name);
  FS.writeFile('/data/prefs.sqlite3', Uint8Array.from(atob('%s'), c => c.charCodeAt(0)));
  FS.syncfs(false, err => done(err ? String(err) : 'saved'));
})
"""


def make_store(folder):
    path = os.path.join(folder, "prefs.sqlite3")
    db = sqlite3.connect(path)
    db.execute("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT)")
    db.execute("INSERT OR REPLACE INTO prefs VALUES('LevelNum', ?, NULL)", (LEVEL_WITH_200_BALLS,))
    db.commit()
    db.close()
    return path


def web_rate(url, store, seconds, work):
    with open(os.path.join(work, "chromium.log"), "w") as log, Browser(os.path.join(work, "profile"), log=log) as b:
        page = b.open_page()
        page.set_viewport(540, 960)
        page.navigate(f"{url}?frames=1")  # a run that ends at once: the data folder is free
        page.wait_for("window.homeward.state === 'ended'", 90)
        with open(store, "rb") as f:
            saved = page.evaluate(SAVE_STORE % base64.b64encode(f.read()).decode())
        if saved != "saved":
            raise RuntimeError(f"the store could not be put in the page's data folder: {saved}")
        page.navigate(url)
        page.wait_for("window.homeward.state === 'running'", 90)
        time.sleep(WARM_UP_SECONDS)
        rate = page.evaluate(COUNT_FRAMES % (seconds * 1000.0), timeout=seconds + 60)
        page.screenshot(os.path.join(work, "..", "homeward-web-rate.png"))
        return rate


def desktop_rate(program, store, seconds, work):
    data = os.path.join(work, "desktop-data")
    os.makedirs(data, exist_ok=True)
    with open(store, "rb") as src, open(os.path.join(data, "prefs.sqlite3"), "wb") as dst:
        dst.write(src.read())
    env = dict(os.environ, SDL_VIDEODRIVER="offscreen", LIBGL_ALWAYS_SOFTWARE="1")

    def run(frames):
        start = time.monotonic()
        subprocess.run([program, "--data-dir", data, "--window", "540x960", "--frames", str(frames), "--seed", "7"],
                       env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return time.monotonic() - start

    # Start-up and the first frames cost the same in both runs: the difference is frames alone.
    short, long_frames = 60, 60 + int(60 * seconds)
    return (long_frames - short) / (run(long_frames) - run(short))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("url")
    parser.add_argument("program")
    parser.add_argument("--seconds", type=float, default=5.0)
    args = parser.parse_args()
    url = args.url.rstrip("/") + "/"
    with tempfile.TemporaryDirectory(prefix="homeward-web-rate-") as work:
        store = make_store(work)
        web = web_rate(url, store, args.seconds, work)
        desktop = desktop_rate(args.program, store, args.seconds, work)
    print(f"200-ball level, 540x960: browser {web:.1f} fps, desktop {desktop:.1f} fps, ratio {web / desktop:.2f}"
          f" (budget >= 0.50)")


if __name__ == "__main__":
    main()
