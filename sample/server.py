#!/usr/bin/env python3
"""A stand-in for the sample's game server: `server.py COMMAND...` serves on loopback for as long as the command runs,
and tells it the port in KESTAR_SAMPLE_PORT. docs/formats.md describes the packets."""

import os
import socketserver
import struct
import subprocess
import sys
import threading
import zlib

FORMAT_WORD = 0x00040000
INTEGER, KEY, DICTIONARY, TEXT = 1, 3, 7, 12
HEADER = struct.Struct("<4I")
ENTRY = struct.Struct("<BiBi")


def decode(payload):
    """A dictionary of integers and texts, which is all that the sample sends."""
    message, at = {}, 5
    while at < len(payload):
        _, key_size, tag, size = ENTRY.unpack_from(payload, at)
        key_at = at + ENTRY.size
        at = key_at + key_size + size
        key, value = payload[key_at:key_at + key_size - 1], payload[key_at + key_size:at]
        message[key.decode()] = int.from_bytes(value, "little", signed=True) if tag == INTEGER else value.decode()
    return message


def encode(texts):
    payload = struct.pack("<Bi", DICTIONARY, len(texts))
    for key, value in texts.items():
        key, value = key.encode() + b"\0", value.encode()
        payload += ENTRY.pack(KEY, len(key), TEXT, len(value)) + key + value
    return HEADER.pack(FORMAT_WORD, len(payload), len(payload) + HEADER.size, zlib.crc32(payload)) + payload


def answer(message):
    if message["cmd"] == "victory":
        return f"The bards sing of {message['name']}, verse {message['victories']}."
    return "News from the server: slimes have taken the glade!"


class Player(socketserver.StreamRequestHandler):
    def handle(self):
        while len(header := self.rfile.read(HEADER.size)) == HEADER.size:
            message = decode(self.rfile.read(HEADER.unpack(header)[1]))
            self.wfile.write(encode({"cmd": message["cmd"], "text": answer(message)}))


if __name__ == "__main__":
    server = socketserver.TCPServer(("127.0.0.1", 0), Player)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        sys.exit(subprocess.call(sys.argv[1:], env={**os.environ, "KESTAR_SAMPLE_PORT": str(server.server_address[1])}))
    except KeyboardInterrupt:
        sys.exit(130)
