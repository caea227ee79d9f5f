#!/usr/bin/env python3
"""Page load to first frame of two builds of the page, in interleaved pairs:
each load in a fresh headless Chromium (no cached program, no compiled
code kept), the page's own figure (window.homeward.firstFrameMs, from the
page's start to its first frame drawn).

    web/first_frame.py FOLDER_A FOLDER_B [--rounds N]

Each folder is a built page (build/web); both are served by web/serve.py.
Prints every pair and the medians; on a busy machine only the pairs'
comparison means much (the budget is under 2 s).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def serve(folder):
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), folder, "--port", "0"],
                              stdout=subprocess.PIPE, text=True)
    line = server.stdout.readline()
    if "http://" not in line:
        server.kill()
        sys.exit(f"first_frame: {folder} could not be served")
    return server, line.split()[-1]


def first_frame_ms(url, work):
    with tempfile.TemporaryDirectory(dir=work) as profile, open(os.path.join(work, "chromium.log"), "a") as log, \
            Browser(profile, log=log) as browser:
        page = browser.open_page()
        page.set_viewport(540, 960)
        page.navigate(f"{url}?frames=30")
        page.wait_for("window.homeward && window.homeward.firstFrameMs", 90)
        return page.evaluate("window.homeward.firstFrameMs")


def main():
    parser = argparse.ArgumentParser(description="First frame of two built pages, in interleaved pairs")
    parser.add_argument("folders", nargs=2)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    servers = [serve(folder) for folder in args.folders]
    times = [[], []]
    try:
        with tempfile.TemporaryDirectory(prefix="homeward-first-frame-") as work:
            for round_ in range(args.rounds):
                # The order alternates, so neither build always goes first.
                order = (0, 1) if round_ % 2 == 0 else (1, 0)
                for i in order:
                    times[i].append(first_frame_ms(servers[i][1], work))
                print(f"round {round_ + 1}: A {times[0][-1]:.0f} ms, B {times[1][-1]:.0f} ms", flush=True)
    finally:
        for server, _ in servers:
            server.kill()
    for name, folder, t in zip("AB", args.folders, times):
        print(f"{name} {folder}: median {statistics.median(t):.0f} ms (min {min(t):.0f}, max {max(t):.0f})")
    ratios = [b / a for a, b in zip(times[0], times[1])]
    print(f"B/A median of the pairs: {statistics.median(ratios):.2f}")


if __name__ == "__main__":
    main()
