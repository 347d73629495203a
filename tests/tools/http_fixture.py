#!/usr/bin/env python3
"""A small HTTP server for the import tool's tests, on 127.0.0.1 only.

    http_fixture.py ZIP

Listens on a free port of 127.0.0.1 and prints "port <n>" first, then one
line "request <path> agent=<User-Agent> accept=<Accept>" for each request. It
ends when its standard input closes. GET /<case>/update/music/default.zip
answers by case:

    ok        200, the ZIP with its Content-Length
    chunked   200, the ZIP in chunks
    redirect  302 to /ok/...
    notfound  404 with an HTML page
    error     500
    notzip    200 with an HTML page
    truncate  the ZIP's Content-Length, half its bytes, then the connection closes
    stall     headers and 10 bytes, then silence
    flaky     500 the first time, then as ok
    trickle   the ZIP's Content-Length, then its bytes one every quarter second
    endless   200, chunked, bytes without end
    large     200 with a Content-Length of 1 GiB, then bytes without end
"""
import http.server
import itertools
import sys
import threading
import time

ARCHIVE_PATH = "/update/music/default.zip"
HTML = b"<html><body><h1>Not here</h1></body></html>"
BLOCK = bytes(64 * 1024)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    archive = b""
    flaky_failed = False
    stalled = []

    def log_message(self, *args):
        pass

    def do_GET(self):
        print("request %s agent=%s accept=%s" % (self.path, self.headers.get("User-Agent", ""),
                                                 self.headers.get("Accept", "")), flush=True)
        case, _, rest = self.path.lstrip("/").partition("/")
        if "/" + rest != ARCHIVE_PATH:
            return self.answer(404, HTML, "text/html")
        getattr(self, "case_" + case, self.case_unknown)()

    def answer(self, status, body, kind="application/zip"):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def case_unknown(self):
        self.answer(404, HTML, "text/html")

    def case_ok(self):
        self.answer(200, self.archive)

    def case_chunked(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/zip")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        step = max(1, len(self.archive) // 3)
        for at in range(0, len(self.archive), step):
            piece = self.archive[at:at + step]
            self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
        self.wfile.write(b"0\r\n\r\n")

    def case_redirect(self):
        self.send_response(302)
        self.send_header("Location", "/ok" + ARCHIVE_PATH)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def case_notfound(self):
        self.answer(404, HTML, "text/html")

    def case_error(self):
        self.answer(500, b"Internal error", "text/plain")

    def case_notzip(self):
        self.answer(200, HTML, "text/html")

    def case_truncate(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/zip")
        self.send_header("Content-Length", str(len(self.archive)))
        self.end_headers()
        self.wfile.write(self.archive[:len(self.archive) // 2])
        self.wfile.flush()
        self.close_connection = True

    def case_stall(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/zip")
        self.send_header("Content-Length", str(len(self.archive)))
        self.end_headers()
        self.wfile.write(self.archive[:10])
        self.wfile.flush()
        # Silence until the client gives up or the fixture ends.
        self.rfile.read()
        self.close_connection = True

    def case_trickle(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/zip")
        self.send_header("Content-Length", str(len(self.archive)))
        self.end_headers()
        self.stream(self.archive[at:at + 1] for at in range(len(self.archive)))

    def case_endless(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/zip")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        self.stream(itertools.repeat(b"%x\r\n%s\r\n" % (len(BLOCK), BLOCK)))

    def case_large(self):
        self.send_response(200)
        self.send_header("Content-Type", "application/zip")
        self.send_header("Content-Length", str(1 << 30))
        self.end_headers()
        self.stream(itertools.repeat(BLOCK))

    def stream(self, pieces):
        """Sends the pieces (a trickle when they are single bytes) until they end or the client leaves."""
        try:
            for piece in pieces:
                self.wfile.write(piece)
                self.wfile.flush()
                if len(piece) == 1:
                    time.sleep(0.25)
        except OSError:
            pass
        self.close_connection = True

    def case_flaky(self):
        if not Handler.flaky_failed:
            Handler.flaky_failed = True
            return self.answer(500, b"Try again", "text/plain")
        self.case_ok()


def main():
    if len(sys.argv) != 2:
        sys.stderr.write("usage: http_fixture.py ZIP\n")
        return 2
    with open(sys.argv[1], "rb") as f:
        Handler.archive = f.read()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("port %d" % server.server_address[1], flush=True)
    sys.stdin.read()
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
