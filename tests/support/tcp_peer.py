#!/usr/bin/env python3
"""A game server on loopback, for tests. It shares no code with the library.

It prints its port, then reads one command a line, a JSON list of a method of `Server` and its arguments, and answers
each with one line of JSON. Bytes travel as hexadecimal. It ends when its standard input closes.
"""
import binascii
import hashlib
import json
import socket
import struct
import sys


class Server:
    def __init__(self):
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.connection = self.input = None

    def accept(self):
        self.connection, _ = self.listener.accept()
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        self.input = self.connection.makefile("rb")

    def send(self, data, times=1):
        self.connection.sendall(bytes.fromhex(data) * times)

    def receive(self):
        """The next packet's payload."""
        return self._read_payload().hex()

    def digest(self, count):
        """The SHA-256 of the next packets' payloads."""
        return hashlib.sha256(b"".join(self._read_payload() for _ in range(count))).hexdigest()

    def await_close(self):
        """What the client still sent."""
        try:
            return self.input.read().hex()
        except ConnectionResetError:
            return ""

    def close(self, reset=False):
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", reset, 0))
        self.input.close()
        self.connection.close()

    def stop_listening(self):
        self.listener.close()

    def _read_payload(self):
        word, length, total, checksum = struct.unpack("<4sIII", self.input.read(16))
        payload = self.input.read(length)
        assert (word, total, checksum) == (b"\0\0\4\0", length + 16, binascii.crc32(payload)), "bad header"
        return payload


if __name__ == "__main__":
    socket.setdefaulttimeout(60)
    server = Server()
    print(server.listener.getsockname()[1], flush=True)
    for line in sys.stdin:
        name, *arguments = json.loads(line)
        print(json.dumps(getattr(server, name)(*arguments)), flush=True)
