#!/usr/bin/env python3
"""Checks the tools that the page tests stand on: the PNG reader, the page server and the
Chromium driver, against a small page of its own (no game build needed), in a few seconds.

Usage: python3 tests/web/driver_selftest.py

The page, served from a temporary folder on 127.0.0.1, fills a WebGL2 canvas with known
colours, records touches and clicks, and starts a worker on shared memory. Each check prints
one line; the exit status is 1 when any fails.
"""

import functools
import gzip
import http.client
import http.server
import os
import random
import secrets
import shutil
import signal
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import cdp  # noqa: E402
import png  # noqa: E402
from page_server import PageServer  # noqa: E402

BACKGROUND = (10, 20, 30)  # the page's
CLEAR = (51, 102, 153)  # the canvas's clear colour: 0.2, 0.4, 0.6
TRIANGLE = (255, 204, 0)  # the triangle drawn over the canvas's middle: 1.0, 0.8, 0.0
CANVAS = (100, 50, 320, 240)  # left, top, width, height in CSS pixels

PAGE = """<!doctype html>
<html>
<head>
<meta charset="utf-8">
<title>driver check</title>
<style>
  html, body { margin: 0; height: 100%; background: rgb(10, 20, 30); }
  #gl { position: absolute; left: 100px; top: 50px; width: 320px; height: 240px; }
</style>
</head>
<body>
<canvas id="gl" width="320" height="240"></canvas>
<script src="check.js"></script>
</body>
</html>
"""

# Draws every frame, as the game does: a clear, and a triangle from a GLSL ES 3.00 shader (only
# WebGL2 compiles one) around the canvas's middle.
SCRIPT = r"""
'use strict';
window.report = {isolated: crossOriginIsolated};
const gl = document.getElementById('gl').getContext('webgl2');
report.webgl2 = gl !== null;
function shader(kind, source) {
  const s = gl.createShader(kind);
  gl.shaderSource(s, source);
  gl.compileShader(s);
  if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
  return s;
}
let program = null;
if (gl) {
  program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER, `#version 300 es
    const vec2 corners[3] = vec2[3](vec2(-0.5, -0.5), vec2(0.5, -0.5), vec2(0.0, 0.5));
    void main() { gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0); }`));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER, `#version 300 es
    precision mediump float;
    out vec4 colour;
    void main() { colour = vec4(1.0, 0.8, 0.0, 1.0); }`));
  gl.linkProgram(program);
  gl.bindVertexArray(gl.createVertexArray());
}
window.frameCount = 0;
function frame() {
  frameCount++;
  if (gl) {
    gl.clearColor(0.2, 0.4, 0.6, 1.0);
    gl.clear(gl.COLOR_BUFFER_BIT);
    gl.useProgram(program);
    gl.drawArrays(gl.TRIANGLES, 0, 3);
  }
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);

function where(e, point) { return {type: e.type, x: point.clientX, y: point.clientY,
                                   target: e.target.id || e.target.tagName}; }
window.touches = [];
document.addEventListener('touchstart', e => touches.push(where(e, e.changedTouches[0])));
document.addEventListener('touchend', e => touches.push(where(e, e.changedTouches[0])));
window.clicks = [];
document.addEventListener('click', e => clicks.push(where(e, e)));

// A worker writes into memory shared with the page: what the game's threads need.
window.sharedMemoryCheck = () => new Promise((resolve, reject) => {
  const memory = new Int32Array(new SharedArrayBuffer(4));
  const worker = new Worker('worker.js');
  worker.onerror = e => reject(new Error('worker: ' + e.message));
  worker.onmessage = () => { resolve(Atomics.load(memory, 0)); worker.terminate(); };
  worker.postMessage(memory);
});

function database() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('driver-check', 1);
    request.onupgradeneeded = () => request.result.createObjectStore('values');
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}
function done(request) {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}
window.databasePut = async (key, value) => {
  const transaction = (await database()).transaction('values', 'readwrite');
  transaction.objectStore('values').put(value, key);
  await new Promise(resolve => { transaction.oncomplete = resolve; });
};
window.databaseGet = async key =>
  done((await database()).transaction('values').objectStore('values').get(key));
"""

WORKER = """
onmessage = e => { Atomics.store(e.data, 0, 4242); postMessage('stored'); };
"""

EMPTY_WASM = b"\0asm\x01\0\0\0"  # a module with nothing in it: enough to compile


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)


def write_page(folder):
    files = {"page.html": PAGE, "check.js": SCRIPT, "worker.js": WORKER}
    for name, text in files.items():
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(text)
    with open(os.path.join(folder, "empty.wasm"), "wb") as f:
        f.write(EMPTY_WASM)
    with open(os.path.join(folder, "assets.data"), "wb") as f:
        f.write(bytes(range(256)))


# The PNG reader, against pictures made here with each row filter

def encode_png(width, height, channels, pixels, filter_of_row):
    """A PNG of `pixels`, row y filtered with filter_of_row(y), as an encoder would."""
    stride = width * channels
    raw = bytearray()
    previous = bytes(stride)
    for y in range(height):
        row = pixels[y * stride:(y + 1) * stride]
        kind = filter_of_row(y)
        raw.append(kind)
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            predictors = [0, left, up, (left + up) // 2, paeth(left, up, up_left)]
            raw.append((row[i] - predictors[kind]) % 256)
        previous = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body))

    colour = {3: 2, 4: 6}[channels]
    header = struct.pack(">IIBBBBB", width, height, 8, colour, 0, 0, 0)
    return (png.SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw)))
            + chunk(b"IEND", b""))


def paeth(a, b, c):
    estimate = a + b - c
    nearest = min((abs(estimate - a), 0, a), (abs(estimate - b), 1, b), (abs(estimate - c), 2, c))
    return nearest[2]


def check_png_filters():
    rng = random.Random(7)
    for channels in (3, 4):
        width, height = 13, 9
        pixels = bytes(rng.randrange(256) for _ in range(width * height * channels))
        for name, filter_of_row, used in [
                ("none", lambda y: 0, {0}), ("sub", lambda y: 1, {1}), ("up", lambda y: 2, {2}),
                ("average", lambda y: 3, {3}), ("paeth", lambda y: 4, {4}),
                ("mixed", lambda y: y % 5, {0, 1, 2, 3, 4})]:
            image = png.read_png(encode_png(width, height, channels, pixels, filter_of_row))
            expect((image.width, image.height, image.channels) == (width, height, channels),
                   "{} filter: read as {}x{}x{}".format(name, image.width, image.height,
                                                        image.channels))
            expect(image.pixels == pixels,
                   "{} filter, {} channels: the pixels differ from those encoded".format(
                       name, channels))
            expect(image.filters == used, "{} filter: filters seen {}".format(name, image.filters))
    rgba = png.read_png(encode_png(2, 1, 4, bytes([1, 2, 3, 4, 5, 6, 7, 8]), lambda y: 0))
    expect(rgba.pixel(1, 0) == (5, 6, 7, 8), "pixel(1, 0) of RGBA is " + str(rgba.pixel(1, 0)))
    expect(rgba.rgb() == bytes([1, 2, 3, 5, 6, 7]), "rgb() of RGBA: " + str(list(rgba.rgb())))
    rgb = png.read_png(encode_png(2, 1, 3, bytes([1, 2, 3, 4, 5, 6]), lambda y: 0))
    expect(rgb.pixel(1, 0) == (4, 5, 6, 255), "pixel(1, 0) of RGB is " + str(rgb.pixel(1, 0)))


def check_png_refusals():
    good = encode_png(4, 4, 3, bytes(48), lambda y: 0)
    damaged = bytearray(good)
    damaged[-20] ^= 0xFF  # inside the IDAT chunk
    sixteen_bit = bytearray(good)
    sixteen_bit[24] = 16  # IHDR's bit depth (its CRC made right below)
    ihdr = bytes(sixteen_bit[12:29])
    sixteen_bit[29:33] = struct.pack(">I", zlib.crc32(ihdr))
    for name, data, words in [("a damaged chunk", bytes(damaged), "CRC"),
                              ("16-bit channels", bytes(sixteen_bit), "unsupported"),
                              ("a file cut short", good[:40], "cut short"),
                              ("a JPEG", b"\xff\xd8\xff\xe0" + bytes(40), "not a PNG")]:
        try:
            png.read_png(data)
        except ValueError as e:
            expect(words in str(e), "{}: refused with '{}'".format(name, e))
        else:
            raise Failure("read_png accepted " + name)


def check_png_compare():
    width, height = 4, 4
    base = bytes(range(width * height * 3))
    one_off = bytearray(base)
    one_off[5 * 3 + 1] += 10  # pixel 5's green
    a = png.Image(width, height, 3, base)
    b = png.Image(width, height, 3, bytes(one_off))
    same = png.compare(a, a)
    expect((same.fraction, same.mean) == (0, 0), "a picture against itself: " + str(same))
    apart = png.compare(a, b, tolerance=3)
    expect(abs(apart.fraction - 1 / 16) < 1e-9, "one pixel of 16 off: fraction " + str(apart))
    expect(abs(apart.mean - 10 / 48) < 1e-9, "10 off in one channel of 48: mean " + str(apart))
    within = png.compare(a, b, tolerance=10)
    expect(within.fraction == 0, "10 off within a tolerance of 10: " + str(within))
    # RGBA against RGB: the same colours count as the same picture, whatever the alpha.
    with_alpha = bytearray()
    for i in range(0, len(base), 3):
        with_alpha += base[i:i + 3] + bytes([i % 256])
    mixed = png.compare(a, png.Image(width, height, 4, bytes(with_alpha)))
    expect(mixed.fraction == 0 and mixed.mean == 0, "RGB against the same RGBA: " + str(mixed))
    try:
        png.compare(a, png.Image(2, 8, 3, base))
    except ValueError:
        pass
    else:
        raise Failure("compare took pictures of different sizes")


# The server

def fetch(url, context=None, headers=None):
    try:
        request = urllib.request.Request(url, headers=headers or {})
        with urllib.request.urlopen(request, timeout=10, context=context) as reply:
            return reply.status, reply.headers, reply.read()
    except urllib.error.HTTPError as e:
        return e.code, e.headers, e.read()


def expect_isolation_headers(headers, what):
    for name, value in [("Cross-Origin-Opener-Policy", "same-origin"),
                        ("Cross-Origin-Embedder-Policy", "require-corp"),
                        ("Cache-Control", "no-store")]:
        expect(headers.get(name) == value,
               "{}: {} is {!r}, not {!r}".format(what, name, headers.get(name), value))


def check_server(server, folder):
    expect(server.host == "127.0.0.1" and server.port > 0,
           "serving on {}:{}".format(server.host, server.port))
    for name, content_type in [("page.html", "text/html"), ("check.js", "text/javascript"),
                               ("empty.wasm", "application/wasm"),
                               ("assets.data", "application/octet-stream")]:
        status, headers, body = fetch(server.url + name)
        expect(status == 200, "{}: status {}".format(name, status))
        expect(headers.get_content_type() == content_type,
               "{}: served as {}".format(name, headers.get("Content-Type")))
        expect_isolation_headers(headers, name)
        with open(os.path.join(folder, name), "rb") as f:
            content = f.read()
        expect(body == content, name + ": the body is not the file")
        # A browser that takes gzip gets the same file compressed, with the same headers.
        status, headers, body = fetch(server.url + name, headers={"Accept-Encoding": "gzip"})
        expect(status == 200 and headers.get("Content-Encoding") == "gzip",
               "{} compressed: status {}, encoding {}".format(
                   name, status, headers.get("Content-Encoding")))
        expect(gzip.decompress(body) == content, name + ": the compressed body is not the file")
        expect(headers.get_content_type() == content_type,
               "{} compressed: served as {}".format(name, headers.get("Content-Type")))
        expect_isolation_headers(headers, name + " compressed")
    status, headers, _ = fetch(server.url + "missing.js")
    expect(status == 404, "a missing file: status {}".format(status))
    expect_isolation_headers(headers, "a missing file")


def check_server_tls(folder):
    if shutil.which("openssl") is None:
        print("     (no openssl here: HTTPS left unchecked)")
        return
    with tempfile.TemporaryDirectory(prefix="rodovia-cert-") as cert_folder:
        cert = os.path.join(cert_folder, "cert.pem")
        key = os.path.join(cert_folder, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                        "-subj", "/CN=driver check", "-addext", "subjectAltName=IP:127.0.0.1",
                        "-keyout", key, "-out", cert],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with PageServer(folder, certificate=cert, key=key) as server:
            expect(server.url.startswith("https://127.0.0.1:"), "TLS server at " + server.url)
            # Plain HTTP to the TLS port gets nothing, and leaves the server serving.
            try:
                fetch("http://127.0.0.1:{}/page.html".format(server.port))
            except (urllib.error.URLError, ConnectionError, http.client.HTTPException):
                pass
            else:
                raise Failure("the TLS server answered plain HTTP")
            trusting = ssl.create_default_context(cafile=cert)
            status, headers, body = fetch(server.url + "page.html", trusting)
            expect(status == 200 and body == PAGE.encode(), "over HTTPS: status {}".format(status))
            expect_isolation_headers(headers, "page.html over HTTPS")


# The browser, on the page

def open_page(browser, server):
    browser.navigate(server.url + "page.html")
    browser.wait_for("window.report && window.frameCount > 1", 10, diagnostic="window.report")


def check_isolation(browser, server, folder):
    open_page(browser, server)
    expect(browser.evaluate("crossOriginIsolated") is True, "the page is not cross-origin isolated")
    stored = browser.evaluate("sharedMemoryCheck()")
    expect(stored == 4242, "a worker's store into shared memory read back as {!r}".format(stored))
    compiled = browser.evaluate(
        "WebAssembly.compileStreaming(fetch('empty.wasm'))"
        ".then(module => module instanceof WebAssembly.Module)")
    expect(compiled is True, "the served .wasm did not compile as a stream")
    # Against a server without the headers, the same page is not isolated: the check above
    # owes its result to the headers, not to the browser.
    plain = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
    thread = threading.Thread(target=plain.serve_forever, daemon=True)
    thread.start()
    try:
        browser.navigate("http://127.0.0.1:{}/page.html".format(plain.server_address[1]))
        browser.wait_for("window.report", 10)
        expect(browser.evaluate("crossOriginIsolated") is False,
               "isolated even without the headers")
        expect(browser.evaluate("typeof SharedArrayBuffer") == "undefined",
               "SharedArrayBuffer exists even without the headers")
    finally:
        plain.shutdown()
        plain.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, format, *args):
        pass


def expect_colour(image, x, y, colour, what):
    found = image.pixel(x, y)[:3]
    expect(all(abs(f - c) <= 1 for f, c in zip(found, colour)),
           "{} at ({}, {}) is {}, not {}".format(what, x, y, found, colour))


def check_webgl_picture(browser, server):
    open_page(browser, server)
    expect(browser.evaluate("report.webgl2") is True, "no WebGL2 context")
    left, top, width, height = CANVAS
    page = png.read_png(browser.screenshot())
    expect((page.width, page.height) == (browser.width, browser.height),
           "the screenshot is {}x{}".format(page.width, page.height))
    expect_colour(page, left + width // 2, top + height // 2, TRIANGLE, "the canvas's middle")
    expect_colour(page, left + 5, top + 5, CLEAR, "the canvas's corner")
    expect_colour(page, left + width + 20, top + height + 20, BACKGROUND, "the page beside it")
    canvas = png.read_png(browser.screenshot(selector="#gl"))
    expect((canvas.width, canvas.height) == (width, height),
           "the canvas's screenshot is {}x{}".format(canvas.width, canvas.height))
    expect_colour(canvas, width // 2, height // 2, TRIANGLE, "the canvas shot's middle")
    expect_colour(canvas, 2, 2, CLEAR, "the canvas shot's corner")
    expect_colour(canvas, width - 3, height - 3, CLEAR, "the canvas shot's far corner")
    half = png.read_png(browser.screenshot(scale=0.5))
    expect((half.width, half.height) == (browser.width // 2, browser.height // 2),
           "the half-size screenshot is {}x{}".format(half.width, half.height))
    expect_colour(half, (left + width // 2) // 2, (top + height // 2) // 2, TRIANGLE,
                  "the half-size shot's canvas middle")
    # Chromium's own encoder (other filters than the reader's own checks) reads the same.
    again = png.read_png(browser.screenshot())
    difference = png.compare(page, again)
    expect(difference.fraction == 0, "two screenshots of a still page: " + str(difference))


def check_frames(browser, server):
    open_page(browser, server)
    before = browser.evaluate("frameCount")
    time.sleep(0.3)
    after = browser.evaluate("frameCount")
    expect(after - before >= 5, "{} animation frames in 0.3 s".format(after - before))


def check_tap(browser, server):
    open_page(browser, server)
    for x, y, target in [(123.5, 234, "gl"), (700, 400, "BODY"), (260, 170, "gl")]:
        browser.tap(x, y)
        seen = browser.evaluate("touches.slice(-2)")
        expect(seen == [{"type": "touchstart", "x": x, "y": y, "target": target},
                        {"type": "touchend", "x": x, "y": y, "target": target}],
               "a tap at ({}, {}) on {} was seen as {}".format(x, y, target, seen))
    expect(browser.evaluate("touches.length") == 6, "three taps made {} touch events".format(
        browser.evaluate("touches.length")))


def check_click(browser, server):
    open_page(browser, server)
    browser.click(610, 420)
    browser.click(150, 60)
    seen = browser.evaluate("clicks")
    expect(seen == [{"type": "click", "x": 610, "y": 420, "target": "BODY"},
                    {"type": "click", "x": 150, "y": 60, "target": "gl"}],
           "two clicks were seen as {}".format(seen))


def check_reload_keeps_storage(browser, server):
    open_page(browser, server)
    token = secrets.token_hex(8)
    browser.evaluate("localStorage.setItem('driver-check', '{}')".format(token))
    browser.evaluate("databasePut('token', '{}')".format(token))
    browser.evaluate("window.beforeReload = true")
    browser.reload()
    browser.wait_for("window.report", 10)
    expect(browser.evaluate("window.beforeReload") is None, "reload() kept the old document")
    kept = browser.evaluate("localStorage.getItem('driver-check')")
    expect(kept == token, "localStorage after a reload: {!r}, not {!r}".format(kept, token))
    kept = browser.evaluate("databaseGet('token')")
    expect(kept == token, "IndexedDB after a reload: {!r}, not {!r}".format(kept, token))


def check_evaluate(browser, server):
    open_page(browser, server)
    value = browser.evaluate("({list: [1, 2.5], text: 'x', none: null})")
    expect(value == {"list": [1, 2.5], "text": "x", "none": None},
           "an object came as " + repr(value))
    expect(browser.evaluate("undefined") is None, "undefined did not come as None")
    late = browser.evaluate("new Promise(r => setTimeout(() => r('resolved ' + 6 * 7), 100))")
    expect(late == "resolved 42", "a promise's value came as " + repr(late))
    for expression, words in [("throw new Error('boom ' + 6 * 7)", "boom 42"),
                              ("Promise.reject(new Error('refused'))", "refused"),
                              ("missingName.field", "missingName"),
                              ("1 +", "SyntaxError")]:
        try:
            browser.evaluate(expression)
        except cdp.JavaScriptError as e:
            expect(words in str(e), "{} raised '{}'".format(expression, e))
        else:
            raise Failure("{} raised nothing".format(expression))
    expect(browser.evaluate("6 * 7") == 42, "the page does not answer after exceptions")


def check_console(browser, server):
    open_page(browser, server)
    browser.evaluate("console.log('from the page', 6 * 7);"
                     "setTimeout(() => { throw new Error('thrown later'); }, 0)")
    wanted = ["console.log: from the page 42", "exception: Uncaught Error: thrown later"]
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        if all(any(line.startswith(w) for line in browser.console) for w in wanted):
            return
        browser.evaluate("0")  # lets the events that came meanwhile be read
        time.sleep(0.05)
    raise Failure("the console has {}, not {}".format(browser.console[-5:], wanted))


def check_wait_for(browser, server):
    open_page(browser, server)
    browser.evaluate("setTimeout(() => { window.later = 1; }, 300)")
    start = time.monotonic()
    browser.wait_for("window.later === 1", 5)
    expect(time.monotonic() - start >= 0.25, "wait_for returned before the value was set")
    browser.wait_for("[]", 1)  # truthy in JavaScript, though an empty list is not in Python
    for expression in ["0", "''", "Promise.resolve(false)"]:
        try:
            browser.wait_for(expression, 0.2)
        except TimeoutError:
            pass
        else:
            raise Failure("wait_for({}) returned".format(expression))
    start = time.monotonic()
    try:
        browser.wait_for("window.neverSet === true", 0.5, diagnostic="document.title")
    except TimeoutError as e:
        waited = time.monotonic() - start
        expect(0.5 <= waited < 3, "timed out after {:.2f} s, not 0.5 s".format(waited))
        for words in ["window.neverSet === true", "document.title = 'driver check'"]:
            expect(words in str(e), "the timeout's message lacks {!r}: {}".format(words, e))
    else:
        raise Failure("wait_for returned on an expression never true")
    try:
        browser.wait_for("notYetDefined.ready", 0.2)
    except TimeoutError as e:
        expect("notYetDefined" in str(e), "the timeout does not tell what the expression threw: "
               + str(e))
    else:
        raise Failure("wait_for returned on an expression that throws")


# Chromium gone at the end

BROWSER_IN_CHILD = """
import sys, time
sys.path.insert(0, {here!r})
import cdp
with cdp.Browser() as browser:
    browser.navigate('about:blank')
    print(browser.profile_folder, flush=True)
    time.sleep(60)
"""


def processes_naming(folder):
    """The live processes whose command line names `folder` (Chromium's all do, by its profile)."""
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open("/proc/{}/cmdline".format(entry), "rb") as f:
                command_line = f.read()
            with open("/proc/{}/stat".format(entry), "rb") as f:
                zombie = f.read().rsplit(b")", 1)[1].split()[0] == b"Z"
        except (OSError, IndexError):
            continue
        if folder.encode() in command_line and not zombie:
            found.append(int(entry))
    return found


def check_killed_on_sigterm():
    child = subprocess.Popen([sys.executable, "-c", BROWSER_IN_CHILD.format(here=HERE)],
                             stdout=subprocess.PIPE, text=True)
    try:
        folder = child.stdout.readline().strip()
        expect(folder and processes_naming(folder), "the child's browser did not start")
        child.send_signal(signal.SIGTERM)
        child.wait(timeout=15)
    finally:
        if child.poll() is None:
            child.kill()
            child.wait()
    left = processes_naming(folder)
    expect(not left, "processes left after SIGTERM: {}".format(left))
    expect(not os.path.exists(folder), "the profile folder is left: " + folder)


def main():
    started = time.monotonic()
    passed = []
    failed = []

    def run(name, check, *args):
        begin = time.monotonic()
        try:
            check(*args)
        except Exception as e:  # a check's own failure or the driver's, alike reported
            failed.append(name)
            text = str(e) if isinstance(e, Failure) else "{}: {}".format(type(e).__name__, e)
            print("FAIL {}: {}".format(name, text))
            return
        passed.append(name)
        print("ok   {} ({:.2f} s)".format(name, time.monotonic() - begin))

    run("the PNG reader undoes each row filter", check_png_filters)
    run("the PNG reader refuses what it cannot read", check_png_refusals)
    run("pictures compare by fraction and mean", check_png_compare)
    with tempfile.TemporaryDirectory(prefix="rodovia-driver-check-") as folder:
        write_page(folder)
        run("HTTPS serving with a certificate", check_server_tls, folder)
        with PageServer(folder) as server:
            run("the server's types and headers", check_server, server, folder)
            profile = None
            try:
                with cdp.Browser() as browser:
                    profile = browser.profile_folder
                    for name, check in [
                            ("cross-origin isolated: shared memory, .wasm", check_isolation),
                            ("WebGL2 draws the known colours", check_webgl_picture),
                            ("animation frames run headless", check_frames),
                            ("taps reach the page where made", check_tap),
                            ("clicks reach the page where made", check_click),
                            ("storage survives reload()", check_reload_keeps_storage),
                            ("evaluate() values and exceptions", check_evaluate),
                            ("console lines and exceptions collected", check_console),
                            ("wait_for() waits and times out", check_wait_for)]:
                        extra = (folder,) if check is check_isolation else ()
                        run(name, check, browser, server, *extra)
            except Exception as e:
                failed.append("the browser")
                print("FAIL the browser: {}: {}".format(type(e).__name__, e))
            if profile is not None:
                run("Chromium gone after the with-block",
                    lambda: expect(not processes_naming(profile)
                                   and not os.path.exists(profile),
                                   "Chromium or its profile is left: " + profile))
    run("Chromium gone after SIGTERM", check_killed_on_sigterm)
    print("took {:.1f} s".format(time.monotonic() - started))
    print("driver_selftest: {} passed, {} failed".format(len(passed), len(failed)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
