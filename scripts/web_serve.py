#!/usr/bin/env python3
"""Serves the browser build (build-web/site) on a loopback port, with the headers the page needs.

- .wasm as application/wasm, so the browser compiles it while it downloads;
- a gzip copy (file.gz, made by scripts/web.sh) when the browser accepts gzip;
- Cache-Control: no-cache with Last-Modified: a second visit revalidates and gets 304s, so the
  browser's cached copy is used until the build changes.

Usage: web_serve.py SITE_DIR [PORT]  (PORT 0 or absent: a free one). Prints the address.
"""
import functools
import http.server
import os
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".html": "text/html; charset=utf-8",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        gz = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if accepts and os.path.isfile(path) and os.path.isfile(gz) and os.path.getmtime(gz) >= os.path.getmtime(path):
            return self._send_gzip(path, gz)
        return super().send_head()

    def _send_gzip(self, path, gz):
        stat = os.stat(gz)
        since = self.headers.get("If-Modified-Since")
        modified = self.date_time_string(int(stat.st_mtime))
        if since == modified:
            self.send_response(304)
            self.end_headers()
            return None
        f = open(gz, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", modified)
        self.end_headers()
        return f

    def log_message(self, format, *args):
        if os.environ.get("FB_SERVE_QUIET") != "1":
            super().log_message(format, *args)


def main():
    site = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    handler = functools.partial(SiteHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    print(f"serving {site} at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
