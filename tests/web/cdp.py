"""Drives headless Chromium for the browser build's tests, over the DevTools protocol.

Chromium is started with --remote-debugging-pipe: it reads JSON commands on its fd 3 and writes
responses and events on its fd 4, each message ended by a NUL byte. A pipe needs no port, so
tests running side by side cannot take each other's browser, and nothing listens on the network.

    with Browser() as browser:
        browser.navigate(server.url + "rodovia.html")
        browser.wait_for("window.gameReady === true", 20, diagnostic="document.title")
        picture = browser.screenshot()

One Browser is one Chromium with one page (a fresh profile in a temporary folder, removed at the
end). Events arrive on the same pipe as the responses, in any order between them: they are kept
until something waits for them, and the page's console lines and uncaught exceptions are
collected in `Browser.console` for the messages of failing tests.
"""

import atexit
import base64
import collections
import fcntl
import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

CHROMIUM = "/usr/bin/chromium"


class BrowserError(RuntimeError):
    """Chromium died, refused a command, or a page did not load."""


class JavaScriptError(BrowserError):
    """An evaluated expression threw; the message is the exception's text."""


def chromium_command(chromium, user_data_dir, width, height, extra_flags=()):
    command = [
        chromium,
        "--headless=new",
        "--remote-debugging-pipe",
        "--user-data-dir=" + user_data_dir,
        "--no-first-run",
        "--no-default-browser-check",
        "--window-size={},{}".format(width, height),
        # No GPU here: WebGL2 runs on ANGLE over SwiftShader, the software Vulkan that Chromium
        # ships. Chromium refuses it for WebGL unless told that this is wanted.
        "--use-angle=swiftshader",
        "--enable-unsafe-swiftshader",
        "--ignore-gpu-blocklist",
        # The game runs on requestAnimationFrame and timers: keep them at full rate even when
        # Chromium thinks that nobody is looking at the page.
        "--disable-background-timer-throttling",
        "--disable-renderer-backgrounding",
        "--disable-backgrounding-occluded-windows",
        "--mute-audio",
    ] + list(extra_flags) + ["about:blank"]
    if os.geteuid() == 0:
        # Chromium's sandbox refuses to start as root.
        command.insert(1, "--no-sandbox")
    return command


class _Pipe:
    """The two ends of Chromium's DevTools pipe: NUL-terminated JSON messages."""

    def __init__(self, read_fd, write_fd):
        self._read_fd = read_fd
        self._write_fd = write_fd
        self._buffer = bytearray()

    def send(self, message):
        data = json.dumps(message).encode() + b"\0"
        view = memoryview(data)
        while view:
            written = os.write(self._write_fd, view)
            view = view[written:]

    def receive(self, deadline):
        """The next message, or TimeoutError once `deadline` (time.monotonic) has passed."""
        searched = 0
        while True:
            end = self._buffer.find(b"\0", searched)
            if end >= 0:
                message = bytes(self._buffer[:end])
                del self._buffer[:end + 1]
                return json.loads(message)
            searched = len(self._buffer)
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise TimeoutError
            ready, _, _ = select.select([self._read_fd], [], [], remaining)
            if ready:
                chunk = os.read(self._read_fd, 1 << 20)
                if not chunk:
                    raise BrowserError("Chromium closed its DevTools pipe (it has exited)")
                self._buffer += chunk

    def close(self):
        for fd in (self._read_fd, self._write_fd):
            try:
                os.close(fd)
            except OSError:
                pass


def _spawn_with_pipe(command, stderr, environment):
    """Starts `command` with a DevTools pipe on its fds 3 and 4; returns (process, _Pipe).

    subprocess keeps a passed fd at its own number, so bash moves the two ends to 3 and 4 before
    it becomes Chromium (bash, as dash takes no fd above 9). The ends are first moved above 9 so
    that neither already sits on 3 or 4, where the first move would overwrite the other.
    """
    commands_read, commands_write = os.pipe()  # we write commands, Chromium reads (its fd 3)
    replies_read, replies_write = os.pipe()  # Chromium writes (its fd 4), we read
    child_read = _fd_above_9(commands_read)
    child_write = _fd_above_9(replies_write)
    shell = 'exec 3<&{r} 4>&{w} {r}<&- {w}>&-; exec "$@"'.format(r=child_read, w=child_write)
    try:
        process = subprocess.Popen(
            ["/bin/bash", "-c", shell, "bash"] + command,
            stdin=subprocess.DEVNULL, stdout=stderr, stderr=stderr, env=environment,
            pass_fds=(child_read, child_write),
            # Its own process group: every process Chromium starts (GPU, renderers, zygote)
            # goes down with one killpg, whatever state it is in.
            start_new_session=True)
    except BaseException:
        os.close(commands_write)
        os.close(replies_read)
        raise
    finally:
        # Chromium's ends: it has its own copies now. Ours closed, its exit is our end of file.
        for fd in (commands_read, replies_write, child_read, child_write):
            os.close(fd)
    return process, _Pipe(replies_read, commands_write)


def _fd_above_9(fd):
    return fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10)


def _live_processes(pgid, folder):
    """The live (not zombie) processes of Chromium's group, or that name its folder.

    Chromium's crash handlers leave the group (they start sessions of their own), but their
    command lines name their database, which is in the folder. Zombies are left out: this
    machine's init may be slow to reap the orphans, and a zombie holds nothing.
    """
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/{}/stat".format(entry), encoding="utf-8", errors="replace") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/{}/cmdline".format(entry), "rb") as f:
                command_line = f.read()
        except OSError:
            continue
        if fields[0] != "Z" and (int(fields[2]) == pgid or folder.encode() in command_line):
            found.append(int(entry))
    return found


def _remote_object_text(value):
    """A console argument or exception as the page's developer console would show it."""
    if "value" in value:
        v = value["value"]
        return v if isinstance(v, str) else json.dumps(v)
    return value.get("description") or value.get("unserializableValue") or value.get("type", "?")


def _exception_text(details):
    """'Uncaught Error: message' and the stack, as the developer console shows an exception."""
    text = details.get("text", "")
    exception = details.get("exception") or {}
    if exception.get("description"):
        shown = exception["description"]
    elif "value" in exception:
        shown = _remote_object_text(exception)
    else:
        return text or "JavaScript exception"
    return shown if not text or shown.startswith(text) else text + " " + shown


class Browser:
    """Headless Chromium with one page; a context manager that kills Chromium at its end."""

    def __init__(self, width=1280, height=720, chromium=CHROMIUM, extra_flags=()):
        self.width = width
        self.height = height
        self.console = []  # console lines, uncaught exceptions and browser log lines, in order
        self._chromium = chromium
        self._extra_flags = list(extra_flags)
        self._process = None
        self._pipe = None
        self._folder = None
        self._stderr = None
        self._next_id = 0
        self._events = collections.deque(maxlen=5000)
        self._session = None
        self._frame_id = None

    # Starting and stopping

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.close()

    def start(self):
        if not os.access(self._chromium, os.X_OK):
            raise BrowserError("no Chromium at {} (scripts/setup --web installs it)".format(
                self._chromium))
        self._folder = tempfile.mkdtemp(prefix="rodovia-chromium-")
        atexit.register(self.close)
        _running.add(self)
        _take_sigterm()
        try:
            self._stderr = open(os.path.join(self._folder, "chromium.log"), "wb")
            command = chromium_command(self._chromium, os.path.join(self._folder, "profile"),
                                       self.width, self.height, self._extra_flags)
            # Chromium keeps its crash reports under XDG_CONFIG_HOME whatever the profile: in
            # the folder too, so that nothing of a test's browser is left outside it.
            environment = dict(os.environ, XDG_CONFIG_HOME=self._folder,
                               XDG_CACHE_HOME=os.path.join(self._folder, "cache"))
            self._process, self._pipe = _spawn_with_pipe(command, self._stderr, environment)
            self.send("Browser.getVersion", session=False, timeout_s=30)
            self._open_page()
        except BaseException:
            self.close()
            raise

    def close(self):
        """Kills Chromium and every process it started, and removes its profile. Idempotent."""
        atexit.unregister(self.close)
        if self._process is not None:
            pgid = self._process.pid
            try:
                os.killpg(pgid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self._process.wait()
            deadline = time.monotonic() + 5
            while time.monotonic() < deadline:
                left = _live_processes(pgid, self._folder)
                if not left:
                    break
                for pid in left:
                    try:
                        os.kill(pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
                time.sleep(0.02)
            self._process = None
        if self._pipe is not None:
            self._pipe.close()
            self._pipe = None
        if self._stderr is not None:
            self._stderr.close()
            self._stderr = None
        if self._folder is not None:
            shutil.rmtree(self._folder, ignore_errors=True)
            self._folder = None
        _running.discard(self)
        if not _running:
            _give_back_sigterm()

    @property
    def profile_folder(self):
        """The temporary folder of this Chromium's profile, logs and crash reports."""
        return self._folder

    def chromium_log_tail(self, lines=20):
        """The last lines Chromium wrote to its standard error, for failure messages."""
        if self._folder is None:
            return ""
        try:
            with open(os.path.join(self._folder, "chromium.log"), "rb") as f:
                text = f.read().decode(errors="replace")
        except OSError:
            return ""
        # Headless Chromium complains of the missing desktop bus at every start: not the news.
        wanted = [line for line in text.splitlines() if "dbus" not in line]
        return "\n".join(wanted[-lines:])

    def _open_page(self):
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)
        attached = self.send("Target.attachToTarget",
                             {"targetId": target["targetId"], "flatten": True}, session=False)
        self._session = attached["sessionId"]
        self._frame_id = target["targetId"]  # a page's main frame has its target's id
        self.send("Page.enable")
        self.send("Page.setLifecycleEventsEnabled", {"enabled": True})
        self.send("Runtime.enable")
        self.send("Log.enable")
        # The viewport exactly as asked: headless Chromium otherwise takes room from the window
        # for a toolbar that it does not draw (1280x720 gives a page of 1280x633).
        self.emulate_screen(self.width, self.height)
        # A game pauses when its window loses focus; a headless page never has it otherwise.
        self.send("Emulation.setFocusEmulationEnabled", {"enabled": True})

    # The protocol

    def send(self, method, params=None, session=True, timeout_s=30):
        """Sends one command (to the page, or with session=False to the browser); its result."""
        if self._pipe is None:
            raise BrowserError("the browser is not running")
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = self._session
        self._pipe.send(message)
        deadline = time.monotonic() + timeout_s
        while True:
            reply = self._receive(deadline, "reply to " + method)
            if reply.get("id") == message["id"]:
                if "error" in reply:
                    raise BrowserError("{} failed: {}".format(method, reply["error"].get(
                        "message", reply["error"])))
                return reply.get("result", {})

    def wait_event(self, method, predicate=lambda params: True, timeout_s=30):
        """The params of the first event `method` of the page that satisfies `predicate`.

        Looks first at the events that arrived while waiting for earlier replies, and takes the
        one it returns out of them.
        """
        for event in list(self._events):
            if self._matches(event, method, predicate):
                self._events.remove(event)
                return event["params"]
        deadline = time.monotonic() + timeout_s
        while True:
            message = self._receive(deadline, "event " + method)
            if "id" not in message and self._matches(message, method, predicate):
                self._events.remove(message)
                return message["params"]

    def _matches(self, event, method, predicate):
        return (event.get("method") == method and event.get("sessionId") == self._session
                and predicate(event.get("params", {})))

    def _receive(self, deadline, waiting_for):
        try:
            message = self._pipe.receive(deadline)
        except TimeoutError:
            raise TimeoutError("no {} came from Chromium in time".format(waiting_for)) from None
        except BrowserError as e:
            raise BrowserError("{}\n{}".format(e, self.chromium_log_tail())) from None
        if "id" not in message:
            self._note_event(message)
        return message

    def _note_event(self, event):
        method = event.get("method")
        params = event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(_remote_object_text(a) for a in params.get("args", []))
            self.console.append("console.{}: {}".format(params.get("type"), text))
        elif method == "Runtime.exceptionThrown":
            self.console.append("exception: " + _exception_text(params["exceptionDetails"]))
        elif method == "Log.entryAdded":
            entry = params["entry"]
            self.console.append("{} {}: {} {}".format(entry.get("source"), entry.get("level"),
                                                     entry.get("text"), entry.get("url", "")))
        elif method == "Inspector.targetCrashed" and event.get("sessionId") == self._session:
            raise BrowserError("the page crashed\n" + self.chromium_log_tail())
        self._events.append(event)

    # Pages

    def navigate(self, url, timeout_s=30):
        """Opens `url` in the page and returns once its load event has fired."""
        self._events.clear()
        result = self.send("Page.navigate", {"url": url}, timeout_s=timeout_s)
        if result.get("errorText"):
            raise BrowserError("could not open {}: {}".format(url, result["errorText"]))
        if "loaderId" in result:  # none for a jump within the same document
            self._wait_loaded(result["loaderId"], timeout_s)

    def reload(self, timeout_s=30):
        """Loads the page again (as its reload button does); returns once it has loaded."""
        self._events.clear()
        self.send("Page.reload", timeout_s=timeout_s)
        navigated = self.wait_event(
            "Page.frameNavigated", lambda p: p["frame"]["id"] == self._frame_id, timeout_s)
        self._wait_loaded(navigated["frame"]["loaderId"], timeout_s)

    def _wait_loaded(self, loader_id, timeout_s):
        self.wait_event("Page.lifecycleEvent",
                        lambda p: p["name"] == "load" and p["loaderId"] == loader_id, timeout_s)

    def evaluate(self, expression, timeout_s=30):
        """The value of a JavaScript expression in the page (a promise's resolved value).

        The value comes back as JSON would carry it: undefined as None, a DOM node as {}.
        Raises JavaScriptError with the exception's text when the expression throws.
        """
        result = self.send("Runtime.evaluate", {
            "expression": expression,
            "awaitPromise": True,
            "returnByValue": True,
        }, timeout_s=timeout_s)
        if "exceptionDetails" in result:
            raise JavaScriptError(_exception_text(result["exceptionDetails"]))
        value = result["result"]
        if "unserializableValue" in value:  # NaN, Infinity, -0, bigints
            return value["unserializableValue"]
        return value.get("value")

    def wait_for(self, expression, timeout_s=10, diagnostic=None, interval_s=0.05):
        """Polls a JavaScript expression until it is truthy (as JavaScript judges it).

        An expression that throws counts as not yet true (the page may still be starting). On
        timeout, raises TimeoutError naming the expression, the last exception it threw, the
        value of `diagnostic` (another expression) when given, and the last console lines.
        """
        check = "Promise.resolve((\n{}\n)).then(v => !!v)".format(expression.strip().rstrip(";"))
        deadline = time.monotonic() + timeout_s
        last_error = None
        answering = True
        while True:
            try:
                if self.evaluate(check, timeout_s=max(0, deadline - time.monotonic()) + 5):
                    return
                last_error = None
            except JavaScriptError as e:
                last_error = str(e)
            except TimeoutError:
                answering = False
                break
            if time.monotonic() >= deadline:
                break
            time.sleep(interval_s)
        message = ["timed out after {}s waiting for: {}".format(timeout_s, expression)]
        if not answering:
            message.append("the page stopped answering (its main thread busy?)")
        if last_error:
            message.append("it last threw: " + last_error)
        if diagnostic and answering:
            try:
                message.append("{} = {!r}".format(diagnostic, self.evaluate(diagnostic, 5)))
            except (JavaScriptError, TimeoutError) as e:
                message.append("{} failed: {}".format(diagnostic, e))
        if self.console:
            message.append("last console lines:\n  " + "\n  ".join(self.console[-10:]))
        raise TimeoutError("\n".join(message))

    def screenshot(self, selector=None, scale=1.0):
        """A PNG of the page's viewport, or of the box of the first element matching `selector`.

        `scale` multiplies the picture's size: 0.25 gives a quarter of the pixels each way, for a
        quick comparison of whole pictures.
        """
        params = {"format": "png", "optimizeForSpeed": True}
        if selector is not None:
            box = self.evaluate("""(() => {
                const element = document.querySelector(%s);
                if (!element) return null;
                const r = element.getBoundingClientRect();
                return {x: r.left + window.scrollX, y: r.top + window.scrollY,
                        width: r.width, height: r.height};
            })()""" % json.dumps(selector))
            if box is None:
                raise BrowserError("no element matches " + selector)
            params["clip"] = dict(box, scale=scale)
        elif scale != 1.0:
            params["clip"] = {"x": 0, "y": 0, "width": self.width, "height": self.height,
                              "scale": scale}
        return base64.b64decode(self.send("Page.captureScreenshot", params)["data"])

    # Input, in CSS pixels of the viewport

    def tap(self, x, y, hold_s=0.0):
        """A one-finger touch at (x, y): touchstart, then touchend after `hold_s` seconds."""
        self.send("Input.dispatchTouchEvent",
                  {"type": "touchStart", "touchPoints": [{"x": x, "y": y, "id": 0}]})
        if hold_s:
            time.sleep(hold_s)
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def click(self, x, y, button="left"):
        """A mouse click at (x, y): the pointer moves there, presses and releases."""
        self.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})
        for kind in ("mousePressed", "mouseReleased"):
            self.send("Input.dispatchMouseEvent",
                      {"type": kind, "x": x, "y": y, "button": button, "clickCount": 1})

    def emulate_screen(self, width, height, pixel_ratio=1, mobile=False):
        """Gives the page a viewport of width x height CSS pixels and a devicePixelRatio; with
        mobile=True, as a phone's browser lays it out. Screenshots then have
        width * pixel_ratio x height * pixel_ratio pixels."""
        self.width = width
        self.height = height
        self.send("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": pixel_ratio, "mobile": mobile})

    def set_touch_emulation(self, enabled=True, max_touch_points=5):
        """Makes the page see a touch screen (navigator.maxTouchPoints, pointer: coarse)."""
        self.send("Emulation.setTouchEmulationEnabled",
                  {"enabled": enabled, "maxTouchPoints": max_touch_points})


# A test runner's timeout ends a test with SIGTERM. While a Browser runs, SIGTERM raises
# SystemExit instead, which unwinds through the with-block and so still takes Chromium down.
_running = set()
_default_sigterm = None


def _exit_on_sigterm(signum, frame):
    raise SystemExit(128 + signum)


def _take_sigterm():
    global _default_sigterm
    try:
        if signal.getsignal(signal.SIGTERM) is signal.SIG_DFL:
            _default_sigterm = signal.signal(signal.SIGTERM, _exit_on_sigterm)
    except ValueError:  # not the main thread: signals are not ours to change
        pass


def _give_back_sigterm():
    global _default_sigterm
    if _default_sigterm is not None:
        signal.signal(signal.SIGTERM, _default_sigterm)
        _default_sigterm = None
