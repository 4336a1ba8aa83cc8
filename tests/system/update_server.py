"""A web server on loopback over an update folder, which can be told to misbehave."""

import http.server
import threading
import time
import urllib.parse


class UpdateServer:
    def __init__(self, folder, tls=None):
        self.folder = folder
        self.requests = []  # (time, path)
        self.handlers = {}  # End of a path -> function(request), in place of the file.
        self._tls = tls
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), self._make_handler(), bind_and_activate=False)
        self._server.handle_error = lambda *_: None  # A client that hangs up is part of the tests.
        self._server.request_queue_size = 64
        self._server.server_bind()
        self._thread = threading.Thread(target=self._server.serve_forever, args=[0.02])
        self.address = f"{'https' if tls else 'http'}://127.0.0.1:{self._server.server_port}/"

    def listen(self):
        """Until this is called the port refuses connections."""
        if self._tls:
            self._server.socket = self._tls.wrap_socket(self._server.socket, server_side=True)
        self._server.server_activate()
        self._thread.start()

    def close(self):
        if self._thread.is_alive():
            self._server.shutdown()
        self._server.server_close()

    def downloads(self):
        """The files asked for, without their version's folder."""
        return sorted(path.split("/", 1)[1] for _, path in self.requests if "/" in path)

    def _make_handler(self):
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *arguments):
                super().__init__(*arguments, directory=server.folder)

            def do_GET(self):
                path = urllib.parse.unquote(self.path[1:])
                server.requests.append((time.monotonic(), path))
                special = [handler for end, handler in list(server.handlers.items()) if path.endswith(end)]
                special[0](self) if special else self.send_file()

            def send_file(self):
                super().do_GET()

            def begin(self, status=200, **headers):
                self.send_response(status)
                for name, value in headers.items():
                    self.send_header(name, value)
                self.end_headers()

            def log_message(self, *_):
                pass

        return Handler
