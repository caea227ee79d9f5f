#!/usr/bin/env python3
"""The game's page in a real browser (headless Chromium, WebGL 2 on
SwiftShader): it loads, its first frame is drawn and not blank, the built-in
player wins two levels through the page's address, a reload continues with
the stored level and coins, the page follows the window in portrait,
landscape and at a phone's pixel ratio, a click or a touch starts a level and
the sound, a key picks a colour, and a hidden tab pauses the game.
Screenshots go to the given folder as web-*.png (loading, portrait,
landscape).

    web/browser_test.py URL SCREENSHOT_DIR [DESKTOP_PROGRAM]

With the desktop program, the page's headless run (no drawing, the virtual
clock) of the built-in player must also report the very levels the desktop's
headless run with no physics helpers reports, seed for seed.

Prints one line per check and "N passed, N failed" at the end; exits 1 on a
failure.
"""
import base64
import json
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cdp import Browser, ProtocolError  # noqa: E402

LEVELS = 2
SEED = 7
LOAD_SECONDS = 90
PLAY_SECONDS = 400

# Screenshots are read in the page itself (no image library needed here):
# PIXELS_OF decodes one and hands the RGBA pixels of a rectangle (all of it
# when none is given) to a function body that works on `d`.
PIXELS_OF = """
(async () => {
  const img = new Image();
  img.src = 'data:image/png;base64,%s';
  await img.decode();
  const c = document.createElement('canvas');
  c.width = img.width; c.height = img.height;
  const g = c.getContext('2d');
  g.drawImage(img, 0, 0);
  const [x, y, w, h] = %s || [0, 0, c.width, c.height];
  const d = g.getImageData(x, y, w, h).data;
  %s
})()
"""

# A drawn frame has many colours and no colour covers nearly all of it.
PICTURE_STATS = """
  const counts = new Map();
  for (let i = 0; i < d.length; i += 16) {
    const key = (d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3);
    counts.set(key, (counts.get(key) || 0) + 1);
  }
  let most = 0;
  counts.forEach(n => { most = Math.max(most, n); });
  return {colours: counts.size, commonest: most / (d.length / 16)};
"""

# The mean colour of the rectangle.
MEAN_COLOUR = """
  const sum = [0, 0, 0];
  for (let i = 0; i < d.length; i += 4) { sum[0] += d[i]; sum[1] += d[i + 1]; sum[2] += d[i + 2]; }
  return sum.map(v => v / (d.length / 4));
"""


def read_pixels(page, png_base64, body, rect=None):
    return page.evaluate(PIXELS_OF % (png_base64, json.dumps(list(rect)) if rect else "null", body))


# The magnet tube's left side on a started level (540x960), clear of the
# guide's hand: it takes the colour picked.
TUBE_AREA = (236, 600, 26, 70)
# Where a level's "Tap to Start" button lies in a 540x960 window.
START_BUTTON = (270, 810)
START_AREA = (140, 790, 200, 40)  # x, y, width, height: the caption, clear of the pointing hand


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what, detail=""):
        if ok:
            self.passed += 1
            print(f"ok    {what}" + (f" ({detail})" if detail else ""))
        else:
            self.failed += 1
            print(f"FAIL  {what}" + (f": {detail}" if detail else ""))
        return ok


def wait_state(page, states, timeout):
    expression = "window.homeward && [%s].includes(window.homeward.state) && window.homeward.state" % ",".join(
        json.dumps(s) for s in states)
    return page.wait_for(expression, timeout)


def not_blank(page, png_base64):
    stats = read_pixels(page, png_base64, PICTURE_STATS)
    return stats["colours"] >= 40 and stats["commonest"] < 0.9, stats


def start_area_colour(page, png_base64):
    return read_pixels(page, png_base64, MEAN_COLOUR, START_AREA)


def tap_starts_level(page, tap, checks, what):
    """A level waits on its "Tap to Start" button: a tap there starts it (the
    button gives way to the colour buttons) and lets the page's audio play."""
    time.sleep(2.0)
    before = start_area_colour(page, page.screenshot())
    tap(*START_BUTTON)
    time.sleep(1.5)
    after = start_area_colour(page, page.screenshot())
    change = max(abs(a - b) for a, b in zip(before, after))
    checks.check(change > 12, f"a {what} on \"Tap to Start\" starts the level", f"the button's area changed by {change:.0f}/255")
    audio = page.evaluate("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'")
    checks.check(audio == "running", f"the {what} lets the page's sound play", f"audio context {audio}")


def stored_values(page, folder, name):
    """LevelNum and Coins from the store in the page's data folder."""
    files = page.evaluate(
        "Module.homewardDataFiles().map(f => ({name: f.name, data: btoa(Array.from(f.bytes, b => String.fromCharCode(b)).join(''))}))")
    target = os.path.join(folder, name)
    os.makedirs(target, exist_ok=True)
    for f in files:
        with open(os.path.join(target, f["name"]), "wb") as out:
            out.write(base64.b64decode(f["data"]))
    store = os.path.join(target, "prefs.sqlite3")
    if not os.path.exists(store):
        return None, [f["name"] for f in files]
    db = sqlite3.connect(store)
    rows = dict(db.execute("SELECT key, int_value FROM prefs WHERE key IN ('LevelNum', 'Coins')").fetchall())
    db.close()
    return rows, [f["name"] for f in files]


def level_reports(lines):
    """The built-in player's level lines without their wall-clock figure."""
    return [re.sub(r" wall=\S+", "", line) for line in lines if line.startswith("autoplay level=")]


def forget_saved_data(page, url):
    origin = re.match(r"https?://[^/]+", url).group(0)
    page.call("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "indexeddb"})


def same_results_as_desktop(page, url, program, work, checks):
    forget_saved_data(page, url)
    page.navigate(f"{url}?headless=1&autoplay={LEVELS}&seed={SEED}")
    state = wait_state(page, ["ended", "failed"], PLAY_SECONDS)
    web = level_reports(page.evaluate("window.homeward.lines"))
    desktop_run = subprocess.run(
        [program, "--headless", "--physics-threads", "0", f"--autoplay={LEVELS}", "--seed", str(SEED),
         "--data-dir", os.path.join(work, "desktop-data")],
        capture_output=True, text=True, timeout=PLAY_SECONDS)
    desktop = level_reports(desktop_run.stdout.splitlines())
    checks.check(state == "ended" and len(web) == LEVELS and web == desktop,
                 "the page plays seed for seed as the desktop with no physics helpers",
                 f"page {web}, desktop {desktop}")


def main():
    url, shots = sys.argv[1].rstrip("/") + "/", sys.argv[2]
    desktop = sys.argv[3] if len(sys.argv) > 3 else None
    os.makedirs(shots, exist_ok=True)
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="homeward-web-test-") as work:
        profile = os.path.join(work, "profile")
        with open(os.path.join(work, "chromium.log"), "w") as log, Browser(profile, log=log) as browser:
            page = browser.open_page()
            try:
                run_checks(page, url, shots, work, checks)
                if desktop:
                    same_results_as_desktop(page, url, desktop, work, checks)
            except ProtocolError as e:
                checks.check(False, "the page answered", str(e))
            finally:
                problems = [c for c in page.console if c.startswith(("exception", "error"))]
                if problems:
                    print("page console problems:\n  " + "\n  ".join(problems[:20]))
    print(f"{checks.passed} passed, {checks.failed} failed")
    return 0 if checks.failed == 0 else 1


def loading_bar(page, url, shots, checks):
    """On a slow line the page shows its loading bar filling while the
    program and its content download."""
    page.set_viewport(540, 960)
    page.call("Network.enable")
    page.call("Network.emulateNetworkConditions",
              {"offline": False, "latency": 50, "downloadThroughput": 1_500_000, "uploadThroughput": 100_000})
    page.navigate(f"{url}?frames=1")
    fill = page.wait_for("(w => parseInt(w) >= 30 && w)(document.getElementById('loading-fill').style.width)", 30)
    page.screenshot(os.path.join(shots, "web-loading.png"))
    checks.check(fill.endswith("%"), "the loading bar fills while the page downloads", f"at {fill}")
    page.call("Network.emulateNetworkConditions",
              {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    wait_state(page, ["ended", "failed"], LOAD_SECONDS)


def run_checks(page, url, shots, work, checks):
    # Portrait, as on a phone: the built-in player wins two levels. This is
    # the first load of the page, so its first-frame time is a cold one.
    page.set_viewport(540, 960)
    page.navigate(f"{url}?autoplay={LEVELS}&seed={SEED}")
    state = wait_state(page, ["running", "ended", "failed"], LOAD_SECONDS)
    first = page.evaluate("window.homeward.firstFrameMs")
    checks.check(state == "running", "the page loads and draws its first frame",
                 f"{first:.0f} ms from the page's start" if first else page.evaluate("JSON.stringify(window.homeward.errors.slice(-3))"))
    if state != "running":
        return
    time.sleep(1.0)  # the loading bar fades out
    ok, stats = not_blank(page, page.screenshot(os.path.join(work, "first.png")))
    checks.check(ok, "the first frames are not blank", f"{stats['colours']} colours, commonest {stats['commonest']:.0%}")
    time.sleep(6.0)
    page.screenshot(os.path.join(shots, "web-portrait.png"))
    size = page.evaluate("[canvas.width, canvas.height]")
    checks.check(size == [540, 960], "the canvas fills the portrait window", f"{size}")

    state = wait_state(page, ["ended", "failed"], PLAY_SECONDS)
    lines = page.evaluate("window.homeward.lines")
    won = [line for line in lines if line.startswith("autoplay level=")]
    checks.check(state == "ended" and len(won) == LEVELS, f"the built-in player wins {LEVELS} levels in the page",
                 "; ".join(won) or page.evaluate("JSON.stringify(window.homeward.errors.slice(-3))"))
    before, files = stored_values(page, work, "after-play")
    checks.check(before is not None and before.get("LevelNum") == 1 + LEVELS,
                 "the store in IndexedDB holds the next level", f"{before}, files {files}")
    for name in ("analytics.jsonl", "homeward.log"):
        checks.check(name in files, f"{name} is in the saved data folder")

    # Reload: the game starts from what IndexedDB kept.
    page.navigate(f"{url}?frames=90")
    state = wait_state(page, ["ended", "failed"], LOAD_SECONDS)
    after, _ = stored_values(page, work, "after-reload")
    checks.check(state == "ended" and before is not None and after == before,
                 "a reload continues with the stored level and coins", f"before {before}, after {after}")

    # Landscape, as on a laptop: the canvas follows the window's new shape.
    page.navigate(f"{url}?seed={SEED}")
    wait_state(page, ["running", "failed"], LOAD_SECONDS)
    page.set_viewport(1280, 720)
    time.sleep(3.0)
    size = page.evaluate("[canvas.width, canvas.height]")
    checks.check(size == [1280, 720], "the canvas follows the window to landscape", f"{size}")
    shot = page.screenshot(os.path.join(shots, "web-landscape.png"))
    ok, stats = not_blank(page, shot)
    checks.check(ok, "the landscape frame is drawn", f"{stats['colours']} colours, commonest {stats['commonest']:.0%}")

    # A phone: two device pixels per point, touch.
    page.set_viewport(390, 844, scale=2.0, mobile=True)
    time.sleep(3.0)
    size = page.evaluate("[canvas.width, canvas.height]")
    checks.check(size == [780, 1688], "the canvas draws at the device pixel ratio", f"{size}")

    # Taps: sound is silent until the first gesture, as browsers demand.
    page.set_viewport(540, 960)
    page.navigate(f"{url}?seed={SEED}")
    wait_state(page, ["running", "failed"], LOAD_SECONDS)
    tap_starts_level(page, lambda x, y: click(page, x, y), checks, "click")
    key_picks_colour(page, checks)
    page.set_viewport(540, 960, mobile=True)
    page.navigate(f"{url}?seed={SEED}")
    wait_state(page, ["running", "failed"], LOAD_SECONDS)
    tap_starts_level(page, lambda x, y: touch(page, x, y), checks, "touch")
    hidden_tab_pauses(page, checks)
    loading_bar(page, url, shots, checks)


# A headless page is never really hidden: its visibility is faked as a
# browser reports a tab put behind another.
HIDE_TAB = """
Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => 'hidden'});
document.dispatchEvent(new Event('visibilitychange'));
"""


def hidden_tab_pauses(page, checks):
    page.evaluate(HIDE_TAB)
    time.sleep(0.5)
    paused = [e for e in page.evaluate("window.homeward.errors") if "Game paused in the background" in e]
    checks.check(bool(paused), "a hidden tab pauses the game", paused[0] if paused else "no pause in the log")


def key_picks_colour(page, checks):
    """The keyboard plays too: the digit 2 picks the second colour, and the
    tube turns from the first colour to it."""
    before = read_pixels(page, page.screenshot(), MEAN_COLOUR, TUBE_AREA)
    for kind in ("keyDown", "keyUp"):
        page.call("Input.dispatchKeyEvent", {"type": kind, "key": "2", "code": "Digit2", "text": "2" if kind == "keyDown" else "",
                                             "windowsVirtualKeyCode": 50, "nativeVirtualKeyCode": 50})
    time.sleep(1.0)
    after = read_pixels(page, page.screenshot(), MEAN_COLOUR, TUBE_AREA)
    change = max(abs(a - b) for a, b in zip(before, after))
    checks.check(change > 40, "the key 2 picks the second colour", f"the tube's colour changed by {change:.0f}/255")


def click(page, x, y):
    for kind in ("mousePressed", "mouseReleased"):
        page.call("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})


def touch(page, x, y):
    page.call("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    page.call("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


if __name__ == "__main__":
    sys.exit(main())
