#!/usr/bin/env python3
"""Serves the web build to this computer only, to play and test it in a browser.

    serve-web.py [--port N] [--dir DIR] [--quiet]

Only files inside DIR are served (no listings, `/` is index.html); query strings do not take part
in finding the file. Text and wasm files go out gzipped when the browser accepts it, and every
answer says `Cache-Control: no-cache` so a new build is picked up at the next reload.
"""

import argparse
import gzip
import os
import sys
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from pathlib import Path
from urllib.parse import unquote, urlsplit

HOST = "127.0.0.1"
REPO = Path(__file__).resolve().parent.parent

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".html": "text/html; charset=utf-8",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".json": "application/json",
    ".svg": "image/svg+xml",
}
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".svg"}


class GzipCache:
    """The gzipped bytes of each file, kept while the file's mtime and size stay the same."""

    def __init__(self):
        self._lock = threading.Lock()
        self._entries = {}  # path -> (mtime_ns, size, gzipped bytes)

    def get(self, path, mtime_ns, size, raw):
        with self._lock:
            entry = self._entries.get(path)
        if entry and entry[0] == mtime_ns and entry[1] == size:
            return entry[2]
        packed = gzip.compress(raw, compresslevel=9, mtime=0)
        with self._lock:
            self._entries[path] = (mtime_ns, size, packed)
        return packed


def accepts_gzip(header):
    """Whether an Accept-Encoding header allows gzip (a q of 0 refuses it)."""
    for item in (header or "").split(","):
        name, _, params = item.strip().partition(";")
        if name.strip().lower() not in ("gzip", "*"):
            continue
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    return float(value) > 0
                except ValueError:
                    return False
        return True
    return False


def make_handler(root, quiet, cache):
    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"
        server_version = "serve-web"
        sys_version = ""
        timeout = 60

        def do_GET(self):
            self._answer(with_body=True)

        def do_HEAD(self):
            self._answer(with_body=False)

        def _answer(self, with_body):
            path = self._file()
            if path is None:
                self.send_error(404)
                return
            try:
                with open(path, "rb") as f:
                    info = os.fstat(f.fileno())
                    raw = f.read()
            except OSError:
                self.send_error(404)
                return
            body = raw
            gzipped = path.suffix in COMPRESSED and accepts_gzip(
                self.headers.get("Accept-Encoding"))
            if gzipped:
                body = cache.get(str(path), info.st_mtime_ns, info.st_size, raw)
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(path.suffix, "application/octet-stream"))
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            if gzipped:
                self.send_header("Content-Encoding", "gzip")
            self.end_headers()
            if with_body:
                self.wfile.write(body)

        def _file(self):
            """The regular file inside the root that the request names, or None."""
            target = self.path
            if not target.startswith("/"):  # absolute form: http://host/path
                target = urlsplit(target).path
            target = unquote(target.split("?", 1)[0].split("#", 1)[0])
            if "\0" in target:
                return None
            if target.endswith("/"):
                target += "index.html"
            try:
                path = (root / target.lstrip("/")).resolve()
                inside = path.is_relative_to(root) and path.is_file()
            except (OSError, RuntimeError, ValueError):
                return None
            return path if inside else None

        def log_message(self, format, *args):
            if not quiet:
                super().log_message(format, *args)

    return Handler


def main(argv=None):
    parser = argparse.ArgumentParser(description="Serves the web build on " + HOST + ".")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    parser.add_argument("--dir", type=Path, default=REPO / "build-web" / "page")
    parser.add_argument("--quiet", action="store_true", help="no line for each request")
    args = parser.parse_args(argv)
    if not 0 <= args.port <= 65535:
        parser.error("--port must be between 0 and 65535")
    root = args.dir.resolve()
    if not root.is_dir():
        print(f"serve-web.py: no folder {root} (build the web game first)", file=sys.stderr)
        return 2
    server = ThreadingHTTPServer((HOST, args.port), make_handler(root, args.quiet, GzipCache()))
    print(f"serving {root} at http://{HOST}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
