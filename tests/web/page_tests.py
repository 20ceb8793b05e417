"""The game's page in headless Chromium, as a player's browser opens it.

Each test serves the built page (build/web/page) on 127.0.0.1, opens it in a fresh headless
Chromium (WebGL2 on the software rasteriser) and watches window.rodoviaPage, which the page keeps
(src/page/page.js): the program's output, the frames shown, the exit status. Files a test needs
in the page's file system (a scenario script) are written there before the program starts.

    python3 tests/web/page_tests.py --page build/web/page --native build/dev/src/rodovia [-k NAME]

--native names the desktop build's rodovia, whose window draws the picture the page's is
compared with (under an Xvfb of the test's own).
"""

import argparse
import base64
import functools
import http.server
import json
import os
import subprocess
import sys
import tempfile
import threading
import unittest
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from cdp import Browser  # noqa: E402
from page_server import PageServer  # noqa: E402
import png  # noqa: E402

PAGE = None  # the page folder, from the command line
NATIVE = None  # the desktop build's rodovia
PROJECT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# Long enough for the demo's 11 000 frames on a software rasteriser with two cores.
DEMO_SECONDS = 1500


def page_url(server, *args):
    query = urllib.parse.urlencode([("arg", a) for a in args])
    return "{}/rodovia.html?{}".format(server.url.rstrip("/"), query)


def put_files(browser, files):
    """Writes `files` ({path: text}) into the page's file system before each load's program
    starts, through the Module object the page's script takes over."""
    source = """window.Module = {preRun: [() => {
        for (const [path, text] of Object.entries(%s)) {
            Module.FS.mkdirTree(path.substring(0, path.lastIndexOf("/")) || "/");
            Module.FS.writeFile(path, text);
        }
    }]};""" % json.dumps(files)
    browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": source})


def wait_for_exit(browser, timeout_s):
    browser.wait_for("window.rodoviaPage && rodoviaPage.status !== null && rodoviaPage.stored",
                     timeout_s=timeout_s,
                     diagnostic="window.rodoviaPage && [rodoviaPage.frames, "
                                "rodoviaPage.errors.slice(-5)]")
    return browser.evaluate("rodoviaPage.status")


def output(browser):
    return "\n".join(browser.evaluate("rodoviaPage.output"))


def errors(browser):
    return "\n".join(browser.evaluate("rodoviaPage.errors"))


def read_page_file(browser, path):
    text = browser.evaluate("""(() => {
        const bytes = Module.FS.readFile(%s);
        let text = "";
        for (let i = 0; i < bytes.length; i += 8192)
            text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        return btoa(text);
    })()""" % json.dumps(path))
    return base64.b64decode(text)


class PagePlays(unittest.TestCase):
    def test_the_demo_holds_every_expectation(self):
        # The whole tour of City, as scripts/run --story plays it headless, in the page's own
        # frames; its `serve` is answered by the page's server.
        with PageServer(PAGE, serve_root=PROJECT) as server, Browser() as browser:
            browser.navigate(page_url(server, "play", "--script", "scenes/demo.scn", "--unpaced",
                                      "--size", "480x270", "--summary"))
            status = wait_for_exit(browser, DEMO_SECONDS)
            self.assertEqual(status, 0, errors(browser)[-3000:])
            self.assertRegex(output(browser), r"All \d+ expectations held\.")
            self.assertGreater(browser.evaluate("rodoviaPage.frames"), 10000)

    def test_the_exit_status_reaches_the_page(self):
        cases = [
            # a failed expectation: 1, and the line that says so
            ("load City\nexpect scene Highway\n", 1, "/checks.scn:2: expected"),
            # a script that cannot run: 2, and nothing played
            ("load City\nfly 3\n", 2, "/checks.scn:2:"),
            ("load City\nexpect scene City\n", 0, ""),
        ]
        for script, expected, said in cases:
            with self.subTest(script=script), PageServer(PAGE) as server, Browser() as browser:
                put_files(browser, {"/checks.scn": script})
                browser.navigate(page_url(server, "play", "--script", "/checks.scn", "--unpaced",
                                          "--size", "320x180"))
                self.assertEqual(wait_for_exit(browser, 120), expected, errors(browser))
                self.assertIn(said, errors(browser))


class PageLooks(unittest.TestCase):
    def test_city_looks_as_in_the_desktop_window(self):
        script = "load City\nframe 20\n"
        size = "640x360"
        with tempfile.TemporaryDirectory() as folder:
            script_file = os.path.join(folder, "city.scn")
            with open(script_file, "w") as f:
                f.write(script)
            desktop = os.path.join(folder, "desktop.png")
            play_on_the_desktop(["play", "--scenes", os.path.join(PROJECT, "scenes"), "--script",
                                 script_file, "--unpaced", "--size", size, "--quality", "2",
                                 "--screenshot", desktop])
            desktop_picture = png.load_png(desktop)

        with PageServer(PAGE) as server, Browser() as browser:
            put_files(browser, {"/city.scn": script})
            # At the display's pace (a page's canvas is shown between animation frames), a few
            # frames more after the script, for a look at the canvas while the game plays.
            browser.navigate(page_url(server, "play", "--script", "/city.scn", "--frames", "40",
                                      "--size", size, "--quality", "2", "--screenshot",
                                      "/tmp/page.png"))
            browser.wait_for("rodoviaPage.frames >= 50", timeout_s=120)
            shown = png.read_png(browser.screenshot("#canvas"))
            self.assertEqual(wait_for_exit(browser, 120), 0, errors(browser))
            # What the game drew at the end, read back as the desktop reads its own.
            page_picture = png.read_png(read_page_file(browser, "/tmp/page.png"))

        difference = png.compare(page_picture, desktop_picture, tolerance=24)
        self.assertLess(difference.fraction, 0.02, "page against desktop: {}".format(difference))
        self.assertLess(difference.mean, 2.0, "page against desktop: {}".format(difference))
        # What the browser showed of the canvas a few frames earlier: the same but for what moved
        # since (the windmill's blades).
        on_screen = png.compare(shown, page_picture, tolerance=24)
        self.assertLess(on_screen.fraction, 0.05, "canvas against the frame: {}".format(on_screen))
        # Not a blank picture that matches a blank one: City's sky, grass and roads are there.
        self.assertGreater(len(set(page_picture.rgb()[::3 * 97])), 20)


class PageOnAPhone(unittest.TestCase):
    def test_a_tap_on_the_start_button_starts_the_game(self):
        # A phone held sideways: 844 x 390 CSS pixels at 3 device pixels each, touch only.
        with PageServer(PAGE) as server, Browser(width=844, height=390) as browser:
            browser.emulate_screen(844, 390, pixel_ratio=3, mobile=True)
            browser.set_touch_emulation(True)
            browser.navigate(page_url(server, "play", "--scene", "City", "--ui-rects",
                                      "/tmp/rects.json"))
            browser.wait_for("window.rodoviaPage && rodoviaPage.frames > 5", timeout_s=60)
            # The game fills the screen at the screen's own density.
            self.assertEqual(browser.evaluate("[Module.canvas.width, Module.canvas.height]"),
                             [2532, 1170])

            def rects():
                return json.loads(read_page_file(browser, "/tmp/rects.json"))

            start = "MainMenu/Controls/StartCar1"
            before = rects()
            self.assertIn(start, before, sorted(before))
            x, y, w, h = before[start]
            # The button is drawn where it takes the touch (the screenshot has the canvas's
            # pixels): its blue, left of its caption, on the screen.
            picture = png.read_png(browser.screenshot())
            r, g, b, _ = picture.pixel(int(x + w * 0.05), int(y + h / 2))
            self.assertTrue(b > r + 60 and b > g + 30, "({}, {}, {}) is not the button's blue"
                            .format(r, g, b))

            browser.tap((x + w / 2) / 3, (y + h / 2) / 3)
            # The main menu goes, and with it its buttons.
            browser.wait_for("(() => !JSON.parse(new TextDecoder().decode("
                             "Module.FS.readFile('/tmp/rects.json')))[%s])()" % json.dumps(start),
                             timeout_s=30)
            self.assertIsNone(browser.evaluate("rodoviaPage.status"), errors(browser))
            # The sound plays through the browser's Web Audio, woken by the touch.
            browser.wait_for("Module.SDL2.audioContext.state === 'running'", timeout_s=10,
                             diagnostic="Module.SDL2.audioContext.state")


class QuietFiles(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


class PageFileChooser(unittest.TestCase):
    def test_the_music_players_open_button_takes_a_song_from_the_browsers_chooser(self):
        song = os.path.join(PROJECT, "assets/audio/tone.mp3")
        with PageServer(PAGE) as server, Browser() as browser:
            # The chooser's dialog is the test's to answer, as the player would.
            browser.send("Page.setInterceptFileChooserDialog", {"enabled": True})
            browser.navigate(page_url(server, "play", "--scene", "City", "--size", "1280x720",
                                      "--ui-rects", "/tmp/rects.json"))
            browser.wait_for("window.rodoviaPage && rodoviaPage.frames > 5", timeout_s=60)
            rects = json.loads(read_page_file(browser, "/tmp/rects.json"))
            x, y, w, h = rects["MusicPlayer/Panel/Open"]
            browser.click(x + w / 2, y + h / 2)
            chooser = browser.wait_event("Page.fileChooserOpened", timeout_s=30)
            # As the music player asks: several files may be chosen, the first is played.
            self.assertEqual(chooser["mode"], "selectMultiple")
            browser.send("DOM.setFileInputFiles",
                         {"files": [song], "backendNodeId": chooser["backendNodeId"]})
            # The song is copied into the page and loads as one the picker gave.
            browser.wait_for("rodoviaPage.output.some(l => l.includes("
                             "'Audio clip carregado com sucesso!'))", timeout_s=30,
                             diagnostic="rodoviaPage.errors.slice(-5)")
            with open(song, "rb") as f:
                self.assertEqual(read_page_file(browser, "/tmp/chosen/1/tone.mp3"), f.read())


class PageDownloads(unittest.TestCase):
    def test_a_skin_from_a_server_that_does_not_allow_the_page_fails_as_downloads_fail(self):
        # The paint shop of the scenario tests, its skin from two servers on 127.0.0.1: one of
        # the test's own, which says nothing of other origins (no CORS), and the one a `serve`
        # asks the page's server for, which allows every origin.
        with open(os.path.join(PROJECT, "tests/scenarios/scenes/PaintShop.json")) as f:
            shop = f.read()
        skins = os.path.join(PROJECT, "assets/skins")
        closed = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietFiles, directory=skins))
        thread = threading.Thread(target=closed.serve_forever, daemon=True)
        thread.start()
        try:
            script = "\n".join([
                "load PaintShop",
                "frame",
                "network lan",
                'type SkinField "http://127.0.0.1:{}/skin.png"'.format(closed.server_address[1]),
                "click SkinButton",
                "settle",
                "expect texture Car none",
                'expect error "Erro ao carregar a textura de http://127.0.0.1:{}/skin.png"'
                .format(closed.server_address[1]),
                "serve assets/skins 38431",
                'type SkinField "http://127.0.0.1:38431/skin.png"',
                "click SkinButton",
                "settle",
                "expect texture Car 64x64",
                ""])
            with PageServer(PAGE, serve_root=PROJECT) as server, Browser() as browser:
                put_files(browser, {"/scenes/PaintShop.json": shop, "/skins.scn": script})
                browser.navigate(page_url(server, "play", "--script", "/skins.scn", "--unpaced",
                                          "--size", "320x180"))
                self.assertEqual(wait_for_exit(browser, 120), 0, errors(browser))
        finally:
            closed.shutdown()
            closed.server_close()


class PageStores(unittest.TestCase):
    def test_preferences_outlive_a_reload(self):
        with PageServer(PAGE) as server, Browser() as browser:
            put_files(browser, {"/stored.scn": "load City\nexpect pref TestValue 7\n"})
            # A fresh browser has nothing stored: the check of the stored value fails there...
            browser.navigate(page_url(server, "play", "--script", "/stored.scn", "--unpaced",
                                      "--size", "320x180"))
            self.assertEqual(wait_for_exit(browser, 120), 1, errors(browser))
            # ...a play stores it, and the browser keeps it once the store has written it,
            # though the play goes on (the player closes the tab)...
            browser.navigate(page_url(server, "play", "--scene", "City", "--size", "320x180",
                                      "--pref", "TestValue=7"))
            browser.wait_for("rodoviaPage.writes > 0", timeout_s=30)
            # ...and the page loaded again finds it, from the browser's storage.
            browser.navigate(page_url(server, "play", "--script", "/stored.scn", "--unpaced",
                                      "--size", "320x180"))
            self.assertEqual(wait_for_exit(browser, 120), 0, errors(browser))
            browser.reload()
            self.assertEqual(wait_for_exit(browser, 120), 0, errors(browser))


def play_on_the_desktop(args):
    """Runs the desktop build's rodovia in a window on an Xvfb of its own."""
    if not NATIVE or not os.access(NATIVE, os.X_OK):
        raise unittest.SkipTest("no desktop build to compare with (--native)")
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24",
                             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    try:
        with os.fdopen(read) as f:
            display = f.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        # The desktop build may be the sanitizers' (scripts/test's dev build), whose leak report
        # would count the window system's own libraries: its leaks are the native tests' concern.
        env = dict(os.environ, DISPLAY=":" + display, SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS="detect_leaks=0")
        done = subprocess.run([NATIVE] + args, env=env, capture_output=True, text=True,
                              timeout=300)
        if done.returncode != 0:
            raise AssertionError("the desktop play ended with {}: {}".format(
                done.returncode, done.stderr[-2000:]))
    finally:
        xvfb.terminate()
        xvfb.wait()


def main():
    global PAGE, NATIVE
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True, help="the page folder (build/web/page)")
    parser.add_argument("--native", help="the desktop build's rodovia")
    options, rest = parser.parse_known_args()
    PAGE = os.path.abspath(options.page)
    NATIVE = options.native and os.path.abspath(options.native)
    if not os.path.isfile(os.path.join(PAGE, "rodovia.html")):
        sys.exit("page_tests: {} has no rodovia.html (scripts/build-web)".format(PAGE))
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
