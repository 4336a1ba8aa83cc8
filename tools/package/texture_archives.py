"""Texture archives (.pvr.ccz): a PVR version 3 texture, compressed and, with a key, encrypted. See docs/formats.md."""

import hmac
import re
import struct
import zlib

from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

from errors import PackageError

ENCRYPTED = 1
PVR_PREMULTIPLIED = 2


def read_key(path):
    """The key in a file of 32 hexadecimal digits; None without a file. A command line would show it to everyone."""
    if path is None:
        return None
    digits = path.read_bytes().strip()
    if not re.fullmatch(rb"[0-9a-fA-F]{32}", digits):
        raise PackageError(f"{path} must hold 32 hexadecimal digits")
    return bytes.fromhex(digits.decode())


def encode(picture, key):
    """The archive of an RGBA picture."""
    body = zlib.compress(_texture(picture), 9)
    if key is None:
        return b"KTA1" + struct.pack("<I16x", 0) + body
    # Made from the content, so that an unchanged picture gives an unchanged file and is no part of the next update.
    counter = hmac.digest(key, body, "sha256")[:16]
    encrypted = Cipher(algorithms.AES(key), modes.CTR(counter)).encryptor().update(body)
    return b"KTA1" + struct.pack("<I", ENCRYPTED) + counter + encrypted


def _texture(picture):
    if picture.getchannel("A").getextrema() == (255, 255):
        flags, layout, mode = 0, b"rgb\0\x08\x08\x08\0", "RGB"
    else:
        flags, layout, mode = PVR_PREMULTIPLIED, b"rgba\x08\x08\x08\x08", "RGBa"
    header = struct.pack("<4sI8s9I", b"PVR\x03", flags, layout, 0, 0, picture.height, picture.width, 1, 1, 1, 1, 0)
    return header + picture.convert(mode).tobytes()
