#!/usr/bin/env python3
"""An HTTP or HTTPS server on loopback, for tests.

As a program it prints its address and serves until its standard input closes. Python 3 tests can use `HttpPeer`.

    /echo            the request as JSON: method, headers, body in hexadecimal
    /bytes/N         N bytes, counting up from 0 modulo 251
    /status/N        that status, with a short page
    /redirect?to=U   302 to U; /redirect/N?to=U answers with that status
    /silent          never answers
    /stall/N         promises N bytes, sends half and goes silent
    /cut/N           promises N bytes, sends half and hangs up
    /endless         a body that never ends
    /requests        the paths asked for so far, one a line
    anything else    the file of that name under --root, or 404
"""
import argparse
import http.server
import json
import pathlib
import ssl
import subprocess
import sys
import threading
import urllib.parse


def pattern(size):
    return (bytes(range(251)) * (size // 251 + 1))[:size]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def do_GET(self):
        self.body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        url = urllib.parse.urlsplit(self.path)
        path = urllib.parse.unquote(url.path)
        self.query = dict(urllib.parse.parse_qsl(url.query))
        self.server.requests.append(path)
        name, *numbers = path.strip("/").split("/")
        route = getattr(self, "route_" + name, None)
        if route:
            route(*map(int, numbers))
        elif self.server.root and (file := self.server.root / path.lstrip("/")).is_file():
            self.answer(file.read_bytes())
        else:
            self.route_status(404)

    do_POST = do_PUT = do_DELETE = do_GET

    def answer(self, body, status=200, promised=None, **headers):
        self.send_response(status)
        for name, value in {"Content-Length": promised or len(body), **headers}.items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def route_echo(self):
        self.answer(json.dumps({"method": self.command, "headers": dict(self.headers), "body": self.body.hex()}).encode())

    def route_bytes(self, size):
        self.answer(pattern(size))

    def route_status(self, status):
        self.answer(b"status %d" % status, status)

    def route_redirect(self, status=302):
        self.answer(b"", status, Location=self.query["to"])

    def route_silent(self):
        self.server.closing.wait()

    def route_stall(self, size):
        self.route_cut(size)
        self.route_silent()

    def route_cut(self, size):
        self.answer(pattern(size // 2), promised=size)
        self.close_connection = True

    def route_endless(self):
        self.answer(b"", promised=1 << 60)
        while not self.server.closing.is_set():
            self.wfile.write(pattern(1 << 16))

    def route_requests(self):
        self.answer("\n".join(self.server.requests[:-1]).encode())

    def log_message(self, *_):
        pass


class HttpPeer(http.server.ThreadingHTTPServer):
    """Serves while it is entered as a context. With `certificate` it speaks TLS, and writes its certificate there."""

    request_queue_size = 128

    def __init__(self, root=None, certificate=None, port=0, handler=Handler):
        super().__init__(("127.0.0.1", port), handler)
        self.root = root and pathlib.Path(root)
        self.requests = []
        self.closing = threading.Event()
        self.url = "%s://127.0.0.1:%d" % ("https" if certificate else "http", self.server_address[1])
        if certificate:
            key = f"{certificate}.key"
            subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                            "-subj", "/CN=Test peer", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key,
                            "-out", certificate], check=True, capture_output=True)
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            context.load_cert_chain(certificate, key)
            self.socket = context.wrap_socket(self.socket, server_side=True, do_handshake_on_connect=False)

    def __enter__(self):
        threading.Thread(target=self.serve_forever, args=(0.02,), daemon=True).start()
        return self

    def __exit__(self, *_):
        self.closing.set()
        self.shutdown()
        self.server_close()

    def handle_error(self, *args):
        if not isinstance(sys.exc_info()[1], OSError):  # clients hang up on purpose
            super().handle_error(*args)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root")
    parser.add_argument("--certificate")
    with HttpPeer(**vars(parser.parse_args())) as peer:
        print(peer.url, flush=True)
        sys.stdin.read()
