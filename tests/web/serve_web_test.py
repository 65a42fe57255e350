#!/usr/bin/env python3
"""Runs scripts/serve-web.py over a small folder and checks what a browser would get from it.

    python3 tests/web/serve_web_test.py
"""

import gzip
import http.client
import os
import re
import socket
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SERVER = Path(__file__).resolve().parents[2] / "scripts" / "serve-web.py"

FILES = {
    "index.html": b"<!doctype html><title>page</title>",
    "index.js": b"console.log('game');\n" * 50,
    "index.wasm": b"\0asm\1\0\0\0" + bytes(range(256)) * 40,
    "index.data": b"level data " * 100,
    "manifest.webmanifest": b'{"name": "game"}',
    "icon-192.png": b"\x89PNG not really",
    "list.json": b"[1, 2, 3]",
    "icon.svg": b"<svg xmlns='http://www.w3.org/2000/svg'/>",
    "sub/note.txt": b"inside",
}
SECRET = b"outside the served folder"


class ServeWebTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        top = Path(cls.tmp.name)
        (top / "secret.txt").write_bytes(SECRET)
        cls.site = top / "site"
        for name, data in FILES.items():
            (cls.site / name).parent.mkdir(parents=True, exist_ok=True)
            (cls.site / name).write_bytes(data)
        (cls.site / "escape.txt").symlink_to(top / "secret.txt")
        cls.log = open(top / "server.log", "w+")
        cls.server = subprocess.Popen(
            [sys.executable, str(SERVER), "--port", "0", "--dir", str(cls.site)],
            stdout=subprocess.PIPE, stderr=cls.log, text=True)
        line = cls.server.stdout.readline()
        match = re.fullmatch(r"serving (.+) at http://127\.0\.0\.1:(\d+)/\n", line)
        if not match:
            cls.tearDownClass()
            raise RuntimeError(f"server did not start: {line!r}")
        cls.port = int(match.group(2))

    @classmethod
    def tearDownClass(cls):
        cls.server.terminate()
        cls.server.wait(timeout=10)
        cls.server.stdout.close()
        cls.log.close()
        cls.tmp.cleanup()

    def get(self, path, method="GET", headers=None):
        conn = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        try:
            conn.request(method, path, headers=headers or {})
            response = conn.getresponse()
            return response, response.read()
        finally:
            conn.close()

    def raw(self, request):
        """The whole answer to a request written byte for byte, headers and all."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=10) as s:
            s.sendall(request)
            data = b""
            while chunk := s.recv(65536):
                data += chunk
        return data

    def test_compressible_files_are_gzipped_with_the_right_length(self):
        for name in ["index.wasm", "index.js", "index.data", "index.html"]:
            with self.subTest(name=name):
                response, body = self.get("/" + name, headers={"Accept-Encoding": "gzip, br"})
                self.assertEqual(response.getheader("Content-Encoding"), "gzip")
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                self.assertEqual(gzip.decompress(body), FILES[name])
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")

    def test_no_gzip_unless_the_browser_accepts_it(self):
        for accept in [None, "identity", "br", "gzip;q=0"]:
            with self.subTest(accept=accept):
                headers = {"Accept-Encoding": accept} if accept else {}
                response, body = self.get("/index.wasm", headers=headers)
                self.assertIsNone(response.getheader("Content-Encoding"))
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                self.assertEqual(body, FILES["index.wasm"])

    def test_a_changed_file_is_not_answered_from_the_gzip_cache(self):
        path = self.site / "changing.js"
        path.write_bytes(b"let first = 1;")
        self.get("/changing.js", headers={"Accept-Encoding": "gzip"})
        path.write_bytes(b"let second = 22;")
        os.utime(path, ns=(1, 1))  # a different mtime even on a coarse clock
        _, body = self.get("/changing.js", headers={"Accept-Encoding": "gzip"})
        self.assertEqual(gzip.decompress(body), b"let second = 22;")

    def test_mime_types(self):
        for name, mime in [
            ("index.wasm", "application/wasm"),
            ("index.js", "text/javascript"),
            ("index.html", "text/html; charset=utf-8"),
            ("manifest.webmanifest", "application/manifest+json"),
            ("index.data", "application/octet-stream"),
            ("icon-192.png", "image/png"),
            ("list.json", "application/json"),
            ("icon.svg", "image/svg+xml"),
        ]:
            with self.subTest(name=name):
                response, body = self.get("/" + name)
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Type"), mime)
                self.assertEqual(response.getheader("Cache-Control"), "no-cache")
                self.assertEqual(body, FILES[name])

    def test_root_and_query_strings_find_the_file(self):
        for path, name in [
            ("/", "index.html"),
            ("/?seed=5&verbose", "index.html"),
            ("/index.js?x=1", "index.js"),
            ("/index.html?x=1#top", "index.html"),
        ]:
            with self.subTest(path=path):
                response, body = self.get(path)
                self.assertEqual(response.status, 200)
                self.assertEqual(body, FILES[name])

    def test_nothing_outside_the_folder_and_no_listings(self):
        for path in [
            "/../secret.txt",
            "/sub/../../secret.txt",
            "/%2e%2e/secret.txt",
            "/%2E%2E%2Fsecret.txt",
            "/sub/%2e%2e%2f%2e%2e%2fsecret.txt",
            "//../secret.txt",
            "/escape.txt",
            "/sub/",
            "/sub",
            "/missing.js",
            "/index.js%00.png",
        ]:
            with self.subTest(path=path):
                answer = self.raw(f"GET {path} HTTP/1.1\r\nHost: x\r\n"
                                  "Connection: close\r\n\r\n".encode())
                status = int(answer.split(b" ", 2)[1])
                self.assertIn(status, (403, 404))
                self.assertNotIn(SECRET, answer)
                self.assertNotIn(b"note.txt", answer)

    def test_head_sends_the_headers_and_no_body(self):
        answer = self.raw(b"HEAD /index.wasm HTTP/1.1\r\nHost: x\r\n"
                          b"Accept-Encoding: gzip\r\nConnection: close\r\n\r\n")
        head, _, rest = answer.partition(b"\r\n\r\n")
        self.assertEqual(rest, b"")
        self.assertRegex(head, rb"^HTTP/1\.1 200 ")
        _, body = self.get("/index.wasm", headers={"Accept-Encoding": "gzip"})
        self.assertIn(f"Content-Length: {len(body)}".encode(), head)


if __name__ == "__main__":
    unittest.main()
