"""Serves the browser build's page folder over HTTP (or HTTPS) for the tests and for players.

The game runs its threads on SharedArrayBuffer, which a browser gives only to a page that is
cross-origin isolated: every response carries the two headers that make it so
(Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy). Nothing is cached, so a page
built again is the page served at the next load.

    with PageServer("build/web/page") as server:
        open(server.url + "rodovia.html")

Port 0 (the default) takes a free port; `server.port` tells which.

A page can open no listening socket, so a scenario's `serve DIR PORT` played in the page asks
the page's server instead (src/platform/server/FolderServerBrowser.cpp): given `serve_root`
(the project's folder), POST /rodovia/serve {"folder": DIR, "port": PORT} serves that folder
of the project on 127.0.0.1:PORT (0 for any free port; the answer is the port) until POST
/rodovia/unserve {"port": PORT}. Folders outside `serve_root` are refused. Without a
`serve_root` (a server reachable from the network), both answer 404.
"""

import functools
import gzip
import http.server
import json
import os
import ssl
import sys
import threading

# The types the page's files need. Chromium refuses to compile a .wasm streamed without
# application/wasm, and a module script without a JavaScript type.
CONTENT_TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".mjs": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".css": "text/css",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".webmanifest": "application/manifest+json",
}

# What is sent gzip-compressed, to a browser that asks for it.
COMPRESSED = {".wasm", ".data", ".js", ".html"}


@functools.lru_cache(maxsize=16)
def _compressed(path, mtime_ns):
    with open(path, "rb") as f:
        return gzip.compress(f.read(), compresslevel=6)


ISOLATION_HEADERS = {
    "Cross-Origin-Opener-Policy": "same-origin",
    "Cross-Origin-Embedder-Policy": "require-corp",
    "Cache-Control": "no-store",
}


class PageRequestHandler(http.server.SimpleHTTPRequestHandler):
    """Files of one folder, with the isolation headers on every response (errors included)."""

    protocol_version = "HTTP/1.1"  # keeps connections open: a page loads several files
    timeout = 60  # a client that stops talking frees its thread
    quiet = True

    def end_headers(self):
        for name, value in ISOLATION_HEADERS.items():
            self.send_header(name, value)
        super().end_headers()

    def guess_type(self, path):
        extension = os.path.splitext(path)[1].lower()
        return CONTENT_TYPES.get(extension) or super().guess_type(path)

    def do_GET(self):
        # The program and its packed files, compressed for a browser that takes gzip: a third
        # of the bytes over a phone's Wi-Fi. Made once for each version of a file.
        path = self.translate_path(self.path)
        if (os.path.splitext(path)[1] not in COMPRESSED or not os.path.isfile(path) or
                "gzip" not in self.headers.get("Accept-Encoding", "")):
            return super().do_GET()
        body = _compressed(path, os.stat(path).st_mtime_ns)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)

    def do_POST(self):
        folders = self.server.folders
        if folders is None or self.path not in ("/rodovia/serve", "/rodovia/unserve"):
            return self._answer(404, "not found")
        try:
            length = int(self.headers.get("Content-Length", "0"))
            asked = json.loads(self.rfile.read(min(length, 65536)) or b"{}")
            port = int(asked.get("port", 0))
            if not 0 <= port <= 65535:
                raise ValueError("port {} is not one".format(port))
            if self.path == "/rodovia/unserve":
                folders.unserve(port)
                return self._answer(200, str(port))
            return self._answer(200, str(folders.serve(str(asked.get("folder", "")), port)))
        except (ValueError, TypeError, AttributeError) as e:
            return self._answer(409, str(e))

    def _answer(self, status, text):
        body = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


class _ServedFolderHandler(http.server.SimpleHTTPRequestHandler):
    """The files of a folder that a scenario serves, for a page of another origin to fetch:
    open to it (CORS) and allowed under its embedder policy (CORP)."""

    protocol_version = "HTTP/1.1"
    timeout = 60

    def end_headers(self):
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Cross-Origin-Resource-Policy", "cross-origin")
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        pass


class _FolderServers:
    """The folders served for the page's scenarios, by port."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self._servers = {}
        self._lock = threading.Lock()

    def serve(self, folder, port):
        """The port now serving `folder` (relative to the root), or raises ValueError."""
        path = os.path.realpath(os.path.join(self.root, folder))
        if os.path.commonpath([path, self.root]) != self.root:
            raise ValueError("{} lies outside the project's folder".format(folder))
        if not os.path.isdir(path):
            raise ValueError("{} is not a folder of the project".format(folder))
        try:
            httpd = http.server.ThreadingHTTPServer(
                ("127.0.0.1", port), functools.partial(_ServedFolderHandler, directory=path))
        except OSError as e:
            raise ValueError("port {} cannot be had: {}".format(port, e.strerror)) from e
        httpd.daemon_threads = True
        thread = threading.Thread(target=httpd.serve_forever, name="served-folder", daemon=True)
        thread.start()
        with self._lock:
            self._servers[httpd.server_address[1]] = (httpd, thread)
        return httpd.server_address[1]

    def unserve(self, port):
        with self._lock:
            served = self._servers.pop(port, None)
        if served is not None:
            httpd, thread = served
            httpd.shutdown()
            thread.join()
            httpd.server_close()

    def close(self):
        for port in list(self._servers):
            self.unserve(port)


class _Server(http.server.ThreadingHTTPServer):
    daemon_threads = True
    ssl_context = None
    folders = None  # a _FolderServers when the page may ask for folders to be served

    def finish_request(self, request, client_address):
        # The TLS handshake is made here, on the connection's own thread, so that a client
        # that never finishes it (or refuses the certificate) holds up no other.
        if self.ssl_context is not None:
            request = self.ssl_context.wrap_socket(request, server_side=True)
        super().finish_request(request, client_address)

    def handle_error(self, request, client_address):
        # A phone refusing the self-signed certificate, or a tab closed mid-file, is no error
        # of ours.
        if not isinstance(sys.exc_info()[1], (ssl.SSLError, ConnectionError, TimeoutError)):
            super().handle_error(request, client_address)


class PageServer:
    """A threaded server of `folder` on `host`:`port`; a context manager that stops it."""

    def __init__(self, folder, host="127.0.0.1", port=0, certificate=None, key=None,
                 quiet=True, serve_root=None):
        if not os.path.isdir(folder):
            raise FileNotFoundError("no folder to serve: " + folder)
        handler = type("Handler", (PageRequestHandler,), {"quiet": quiet})
        self._httpd = _Server((host, port), functools.partial(handler, directory=folder))
        if serve_root is not None:
            self._httpd.folders = _FolderServers(serve_root)
        if certificate is not None:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(certificate, key)
            self._httpd.ssl_context = context
        self.folder = folder
        self.host = host
        self.port = self._httpd.server_address[1]
        self.scheme = "https" if certificate is not None else "http"
        self._thread = None

    @property
    def url(self):
        """The address of the folder's root, ending with a slash."""
        return "{}://{}:{}/".format(self.scheme, self.host, self.port)

    def start(self):
        self._thread = threading.Thread(target=self._httpd.serve_forever, name="page-server",
                                        daemon=True)
        self._thread.start()
        return self

    def stop(self):
        if self._thread is not None:
            self._httpd.shutdown()
            self._thread.join()
            self._thread = None
        self._httpd.server_close()
        if self._httpd.folders is not None:
            self._httpd.folders.close()

    def serve_forever(self):
        """Serves on the calling thread until interrupted (for scripts/serve-web)."""
        try:
            self._httpd.serve_forever()
        finally:
            self._httpd.server_close()
            if self._httpd.folders is not None:
                self._httpd.folders.close()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
