#!/usr/bin/python3
"""The browser build played in Debian's chromium, headless, through Selenium and chromedriver.

Builds the site (scripts/web.sh --no-serve), serves it on 127.0.0.1 and plays it with touches:
the loading screen gives way to the menu, Play reaches the level select, level 1 is played
through to its end from the same walkthrough the headless tests use, the page is reloaded and
the progress is still there, the sound switch and the back gesture work as in the window, and
an outside link (its address from settings kept in the browser's storage) opens in a new tab
that has no hold on the game's page. Each
step's picture is compared with the headless build's picture of the same state; the same
scripts run headless first, so their expectations hold there and their taps become points
(`where`) that the browser receives as touches.

usage: browser_play.py --source DIR --binary BRIMHOLLOW --work DIR [--site DIR]
"""

import argparse
import base64
import functools
import http.server
import io
import json
import os
import re
import subprocess
import sys
import threading
import time

from PIL import Image, ImageChops
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CANVAS_W, CANVAS_H = 1280, 810
# The browser rasterises the same SVG art with another engine: edges and gradients differ a
# little, a wrong screen differs a lot.
MAX_MEAN_DIFF = 2.0  # mean difference per channel, 0..255
MAX_BAD_SHARE = 0.006  # share of pixels differing by more than BAD_PIXEL in any channel
# (an inventory icon is about 0.7 % of the picture)
BAD_PIXEL = 64
PICTURE_TIMEOUT_S = 30


class Failure(Exception):
    pass


def log(msg):
    print(msg, flush=True)


# --- the scripts, in the headless driver's language ---

POINTER = re.compile(r"^(tap|down|up|move)\s+(\S+)\s*$")
NUMBER = re.compile(r"^-?[0-9.]+$")


def strip(line):
    return line.split("#", 1)[0].strip()


def walkthrough_level_part(path):
    """Level 1's walkthrough from its first input inside the level to its end."""
    lines = open(path, encoding="utf-8").read().splitlines()
    for i, line in enumerate(lines):
        m = POINTER.match(strip(line))
        if m and m.group(2).startswith("level."):
            return lines[i:]
    raise Failure(f"{path}: no input inside the level found")


class Script:
    """Script lines with named picture checkpoints (`#@shot NAME` after a line)."""

    def __init__(self, text, store=()):
        self.lines = []
        self.store = list(store)
        self.add(text)

    def add(self, text):
        if isinstance(text, str):
            text = text.splitlines()
        self.lines.extend(text)
        return self


class Headless:
    def __init__(self, binary, assets, work):
        self.binary, self.assets, self.work = binary, assets, work
        self.n = 0

    def run(self, lines, store, shot=None):
        self.n += 1
        path = os.path.join(self.work, f"headless-{self.n}.bhs")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")
        # No advertisement stand-in: its cards would take taps the scripts do not expect.
        cmd = [self.binary, "--headless", "--no-ads", "--script", path, "--assets", self.assets]
        for kv in store:
            cmd += ["--store-value", kv]
        if shot:
            cmd += ["--screenshot", shot]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        p = subprocess.run(cmd, capture_output=True, text=True, env=env)
        if p.returncode != 0:
            raise Failure(f"the headless run of {path} failed:\n{p.stderr}")
        return p.stdout

    def plan(self, script, name):
        """Runs the script headless (its expectations must hold), returns the browser's steps
        and makes the reference picture of every checkpoint."""
        with_where = []
        for line in script.lines:
            m = POINTER.match(strip(line))
            if m and not NUMBER.match(m.group(2)):
                with_where.append(f"where {m.group(2)}")
            with_where.append(line)
        out = self.run(with_where, script.store)
        points = [l.split()[2:4] for l in out.splitlines() if l.startswith("where ")]
        steps, k = [], 0
        for i, line in enumerate(script.lines):
            mark = re.match(r"^\s*#@shot\s+(\S+)", line)
            if mark:
                ref = os.path.join(self.work, f"{name}-{mark.group(1)}.headless.png")
                self.run(script.lines[:i], script.store, shot=ref)
                steps.append(("shot", mark.group(1), ref))
                continue
            words = strip(line).split()
            if not words:
                continue
            if words[0] in ("tap", "down", "up", "move"):
                if len(words) == 2:
                    x, y = points[k]
                    k += 1
                else:
                    x, y = words[1], words[2]
                steps.append((words[0], float(x), float(y)))
            elif words[0] == "wait":
                steps.append(("wait", int(words[1])))
            elif words[0] == "key":
                steps.append(("key", words[1]))
            elif words[0] in ("expect", "dump"):
                continue  # checked by the headless run
            else:
                raise Failure(f"the browser cannot replay: {line}")
        return steps


# --- the site and the browser ---


def build_site(source, work):
    site = os.path.join(work, "site")
    env = dict(os.environ, BRIMHOLLOW_WEB_OUT=site, BRIMHOLLOW_WEB_BUILD=os.path.join(work, "build"))
    t = time.time()
    p = subprocess.run([os.path.join(source, "scripts", "web.sh"), "--no-serve"], env=env,
                       capture_output=True, text=True)
    if p.returncode != 0:
        raise Failure(f"the browser build failed:\n{p.stdout[-6000:]}\n{p.stderr[-6000:]}")
    log(f"built the site in {time.time() - t:.0f} s")
    return site


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".data": "application/octet-stream"})
    asked = []  # every path the browser asked for

    def log_message(self, *args):
        pass

    def do_GET(self):
        QuietHandler.asked.append(self.path)
        if self.path != "/maker-page":
            return super().do_GET()
        # The outside page a link opens, kept on this machine.
        body = b'<!doctype html><link rel="icon" href="data:,"><title>maker</title>'
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def serve(site):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def open_browser(work):
    o = webdriver.ChromeOptions()
    o.binary_location = "/usr/bin/chromium"
    for a in ("--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
              "--no-sandbox", "--disable-dev-shm-usage", f"--window-size={CANVAS_W},{CANVAS_H}",
              f"--user-data-dir={os.path.join(work, 'profile')}"):
        o.add_argument(a)
    o.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    d = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=o)
    # A phone-like page of exactly the canvas's size, with touch.
    d.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                      {"width": CANVAS_W, "height": CANVAS_H, "deviceScaleFactor": 1,
                       "mobile": False})
    d.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
    return d


class Page:
    def __init__(self, driver, url, work):
        self.d, self.url, self.work = driver, url, work
        self.console = []

    def read_console(self):
        for e in self.d.get_log("browser"):
            self.console.append(f"{e['level']}: {e['message']}")

    def load(self, reload=False):
        if reload:
            self.d.refresh()
        else:
            self.d.get(self.url)

    def picture(self):
        data = self.d.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def wait_for_picture(self, name, ref_path, timeout=PICTURE_TIMEOUT_S):
        ref = Image.open(ref_path).convert("RGB")
        t0 = time.time()
        best = None
        while True:
            got = self.picture()
            if got.size != ref.size:
                got = got.resize(ref.size)
            mean, bad = difference(got, ref)
            if best is None or mean < best[0]:
                best = (mean, bad, got)
            if mean <= MAX_MEAN_DIFF and bad <= MAX_BAD_SHARE:
                log(f"  picture '{name}' matches the headless one (mean {mean:.2f}, "
                    f"{100 * bad:.2f} % pixels apart) after {time.time() - t0:.1f} s")
                return time.time() - t0
            if time.time() - t0 > timeout:
                out = os.path.join(self.work, f"{name}.browser.png")
                best[2].save(out)
                raise Failure(f"picture '{name}' never matched {ref_path} in {timeout} s: closest "
                              f"mean {best[0]:.2f}, {100 * best[1]:.2f} % pixels apart (saved {out})")
            time.sleep(0.2)

    def touch(self, kind, x=None, y=None):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
        self.d.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def mouse(self, kind, x, y):
        self.d.execute_cdp_cmd("Input.dispatchMouseEvent",
                               {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def play(self, steps, mouse_taps=0):
        """Replays a plan; the first `mouse_taps` taps are mouse clicks, the rest touches."""
        for step in steps:
            kind = step[0]
            if kind == "shot":
                self.wait_for_picture(step[1], step[2])
            elif kind == "wait":
                time.sleep(step[1] / 1000.0)
            elif kind == "tap" and mouse_taps > 0:
                mouse_taps -= 1
                self.mouse("mousePressed", step[1], step[2])
                self.mouse("mouseReleased", step[1], step[2])
            elif kind == "tap":
                self.touch("touchStart", step[1], step[2])
                self.touch("touchEnd")
            elif kind == "down":
                self.touch("touchStart", step[1], step[2])
            elif kind == "up":
                self.touch("touchEnd")
            elif kind == "move":
                self.mouse("mouseMoved", step[1], step[2])
            elif kind == "key":
                # The phone's back gesture: a step back in the page's history.
                self.d.execute_script("history.back();")
            # Input reaches the game on its next frame; the headless run has no such gap.
            time.sleep(0.03)

    def script(self, js):
        return self.d.execute_script(js)

    def async_script(self, js, *args):
        return self.d.execute_async_script(js, *args)

    def stored_record(self):
        """The progress record as the browser keeps it in IndexedDB."""
        return self.async_script("""
            var done = arguments[arguments.length - 1];
            var req = indexedDB.open('/persist');
            req.onerror = function () { done('cannot open the database'); };
            req.onsuccess = function () {
              var db = req.result;
              if (!db.objectStoreNames.contains('FILE_DATA')) { done(null); return; }
              var get = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA')
                          .get('/persist/Doors.json');
              get.onsuccess = function () {
                var v = get.result;
                done(v && v.contents ? new TextDecoder().decode(v.contents) : null);
              };
              get.onerror = function () { done('cannot read the record'); };
            };""")


def difference(a, b):
    """Mean difference per channel, and the share of pixels with a channel far apart."""
    diff = ImageChops.difference(a, b)
    n = a.size[0] * a.size[1]
    hist = diff.histogram()  # 256 counts for each of R, G, B
    mean = sum((i % 256) * c for i, c in enumerate(hist)) / (3 * n)
    far = [ch.point(lambda v: 255 if v > BAD_PIXEL else 0) for ch in diff.split()]
    worst = ImageChops.lighter(ImageChops.lighter(far[0], far[1]), far[2])
    return mean, worst.histogram()[255] / n


# --- the play ---

INTRO_FRESH = """
wait 3000
expect label root playPage
#@shot menu
"""

INTO_LEVEL1 = """
wait 3000
#@shot menu
tap root.play_btn
wait 100
expect label root levelpage
#@shot levelselect
tap root.coml.comlevel.levl1
wait 100
expect label root addlevel
expect label level startpage
"""


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    ap.add_argument("--binary", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--site")
    a = ap.parse_args()
    os.makedirs(a.work, exist_ok=True)
    source = os.path.abspath(a.source)
    headless = Headless(a.binary, os.path.join(source, "assets"), a.work)

    # What the browser will play, checked headless first.
    fresh = headless.plan(Script(INTRO_FRESH), "fresh")
    walk = walkthrough_level_part(os.path.join(source, "tests/scripts/level1_walkthrough.bhs"))
    # This play starts from a record with one level unlocked, not from a fresh one.
    walk = [l for l in walk if not strip(l).startswith("expect service store.selectCnt")]
    # A picture at the start of each of the walkthrough's sections shows where a play parts.
    walk = sum(([f"#@shot section{i}", l] if l.startswith("# ---") else [l]
                for i, l in enumerate(walk)), [])
    first_pick = next(i for i, l in enumerate(walk) if strip(l).startswith("tap level.tooth1"))
    level1 = Script(INTO_LEVEL1.replace("#@shot levelselect", "#@shot levelselect-1"),
                    store=["selectCnt=1"])
    level1.add(walk[:first_pick + 1]).add(["#@shot first-item"])
    level1.add(walk[first_pick + 1:]).add(["wait 2000", "expect label root levelpage",
                                           "expect service store.selectCnt 2", "#@shot unlocked"])
    level1_steps = headless.plan(level1, "level1")
    kept = headless.plan(Script(INTO_LEVEL1.replace("#@shot levelselect", "#@shot levelselect-2") + """
tap root.options
wait 1000
tap root.optionsPanel.sound
wait 100
expect frame root.optionsPanel.sound 2
expect service music stopped
#@shot sound-off
key back
wait 100
expect visible root.gamesClose_mc true
#@shot close-dialog
tap root.gamesClose_mc.no_btn
wait 1000
expect visible root.gamesClose_mc false
""", store=["selectCnt=2"]), "kept")
    again = headless.plan(Script(INTO_LEVEL1.replace("#@shot levelselect", "#@shot levelselect-2") + """
tap root.options
wait 1000
expect frame root.optionsPanel.sound 1
#@shot sound-on
""", store=["selectCnt=2"]), "again")

    links = headless.plan(Script("""
wait 3000
#@shot menu
tap root.more_btn
wait 100
expect service urls.count 1
"""), "links")

    site = a.site or build_site(source, a.work)
    sizes = {f: os.path.getsize(os.path.join(site, f)) for f in sorted(os.listdir(site))}
    log("site: " + ", ".join(f"{f} {s / 1e6:.2f} MB" for f, s in sizes.items()))
    server = serve(site)
    url = f"http://127.0.0.1:{server.server_address[1]}/?no-ads"
    driver = open_browser(a.work)
    page = Page(driver, url, a.work)
    try:
        log("1. a fresh visit: the loading screen gives way to the menu")
        t0 = time.time()
        page.load()
        page.play(fresh)
        first = page.script("return Module.bhStartedAt || null")
        if first is None:
            raise Failure("the game never drew its first picture")
        log(f"  first picture {first / 1000:.2f} s after the page was opened; menu after "
            f"{time.time() - t0:.1f} s")
        if page.stored_record() is not None:
            raise Failure("a fresh visit found a progress record")
        # An earlier visit that had unlocked one level only, as the store keeps it, and a
        # settings override kept beside it.
        maker = url.split("?")[0] + "maker-page"
        ok = page.async_script("""
            var done = arguments[arguments.length - 1];
            FS.writeFile('/persist/Doors.json', '{"selectCnt": 1}\\n');
            FS.writeFile('/persist/settings.json', JSON.stringify({makerStoreUrl: arguments[0]}));
            Module.bhPersisted = function () { done(true); };
            Module.bhPersist();""", maker)
        if ok is not True:
            raise Failure("the test could not leave a record in the browser's storage")

        log("2. reload; level 1 played through with touches (Play with the mouse)")
        page.load(reload=True)
        page.play(level1_steps, mouse_taps=1)
        state = page.script("return Module.SDL2 && Module.SDL2.audioContext ? "
                            "Module.SDL2.audioContext.state : 'none'")
        if state != "running":
            raise Failure(f"the sound did not start after the first tap (audio {state})")
        record = page.stored_record()
        log(f"  stored: {record.strip() if record else record}")
        doc = json.loads(record or "{}")
        if doc.get("selectCnt") != 2 or not doc.get("gameScore1") or not doc.get("timeCount1"):
            raise Failure(f"level 1's completion was not stored: {record}")

        log("3. reload: the progress is kept; the sound switch and the back gesture")
        page.load(reload=True)
        page.play(kept)

        log("4. reload: a new visit starts with the sound on, as a new run of the window does")
        page.load(reload=True)
        page.play(again)

        log("5. reload: the maker's page (from the kept settings) opens in a new tab")
        page.load(reload=True)
        home = driver.current_window_handle
        page.play(links)
        for _ in range(50):
            if len(driver.window_handles) > 1:
                break
            time.sleep(0.1)
        tabs = [h for h in driver.window_handles if h != home]
        if len(tabs) != 1:
            raise Failure(f"the link opened {len(tabs)} new tabs, not one")
        driver.switch_to.window(tabs[0])
        opened, opener = driver.current_url, driver.execute_script("return window.opener")
        driver.close()
        driver.switch_to.window(home)
        if opened != maker or opener is not None:
            raise Failure(f"the new tab shows {opened} (opener {opener}), not {maker} on its own")
        if "/maker-page" not in QuietHandler.asked:
            raise Failure("the new tab never asked for the maker's page")
        log(f"  {opened} opened in a tab of its own")
        page.read_console()
        errors = [c for c in page.console if c.startswith("SEVERE")]
        if errors:
            raise Failure("the page reported errors:\n" + "\n".join(errors))
        log("browser play: 1 passed, 0 failed")
        return 0
    except Failure as e:
        try:
            page.read_console()
        except Exception:
            pass
        log("FAILED: " + str(e))
        log("browser console:\n  " + "\n  ".join(page.console or ["(empty)"]))
        return 1
    finally:
        driver.quit()
        server.shutdown()


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as e:
        print("FAILED: " + str(e), flush=True)
        sys.exit(1)
