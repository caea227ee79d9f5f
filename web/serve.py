#!/usr/bin/env python3
"""Serves the built page (build/web) on the loopback address only.

    web/serve.py FOLDER [--port N]

Prints the page's address once it listens. Only the page's own files are
served, not the rest of the build folder. Files are sent gzip-compressed
when the browser accepts it (the program and its content shrink to a third),
and never cached, so a rebuilt page is the one loaded.
"""
import argparse
import functools
import gzip
import http.server
import os
import sys

COMPRESSED = {".js", ".wasm", ".data", ".html", ".css"}
# The page's files; the build folder's others (the build system's) are not served.
PAGE_FILES = {"", "index.html", "page.css", "loader.js", "data-link.js", "homeward.js", "homeward.wasm", "homeward.data"}


_gzipped = {}  # path -> (mtime, compressed bytes)


def compressed(path):
    mtime = os.stat(path).st_mtime
    cached = _gzipped.get(path)
    if cached and cached[0] == mtime:
        return cached[1]
    with open(path, "rb") as f:
        body = gzip.compress(f.read(), compresslevel=6)
    _gzipped[path] = (mtime, body)
    return body


class PageHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".js": "text/javascript",
    }
    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def send_head(self):
        name = self.path.split("?", 1)[0].lstrip("/")
        if name not in PAGE_FILES:
            self.send_error(404, "not part of the page")
            return None
        path = self.translate_path(self.path)
        ext = os.path.splitext(path)[1]
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (accepts and ext in COMPRESSED and os.path.isfile(path)):
            return super().send_head()
        body = compressed(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)
        return None

    def log_message(self, format, *args):
        pass  # a quiet server: the page's own console says what went wrong


def main():
    parser = argparse.ArgumentParser(description="Serve the built page on 127.0.0.1")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8026)
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.folder, "index.html")):
        sys.exit(f"serve: {args.folder} holds no built page (run scripts/web)")
    # Compressed before the first visitor, so the first load is not slowed by it.
    for name in os.listdir(args.folder):
        path = os.path.join(args.folder, name)
        if os.path.splitext(name)[1] in COMPRESSED and os.path.isfile(path):
            compressed(path)
    handler = functools.partial(PageHandler, directory=args.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"Homeward is at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
