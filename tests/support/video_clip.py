"""A video made on the spot, in Python 2 and 3 alike."""
import struct


def make(colors, tone):
    """An uncompressed AVI of 16 x 8 pixels: each colour for a quarter second, and a constant sound."""
    def chunk(kind, *parts):
        data = b''.join(parts)
        return kind + struct.pack('<I', len(data)) + data

    def stream(kind, rate, length, sample_size, form):
        header = struct.pack('<4s4x12x5I4xI8x', kind, 1, rate, 0, length, 0, sample_size)
        return chunk(b'LIST', b'strl', chunk(b'strh', header), chunk(b'strf', form))

    frames = [chunk(b'00db', struct.pack('3B', *color[::-1]) * 128) + chunk(b'01wb', struct.pack('<h', tone) * 24000)
              for color in colors]
    return chunk(b'RIFF', b'AVI ', chunk(
        b'LIST', b'hdrl', chunk(b'avih', struct.pack('<10I16x', 250000, 0, 0, 0, len(frames), 0, 2, 0, 16, 8)),
        stream(b'vids', 4, len(frames), 0, struct.pack('<IiiHH24x', 40, 16, 8, 1, 24)),
        stream(b'auds', 48000, 12000 * len(frames), 4, struct.pack('<HHIIHH', 1, 2, 48000, 192000, 4, 16))),
        chunk(b'LIST', b'movi', *frames))
