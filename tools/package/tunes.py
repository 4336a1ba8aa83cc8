"""NAME.mp3.tune (or .ogg.tune, .wav.tune) is a score, played into NAME.mp3.

Its first line is "tempo BEATS_A_MINUTE". Each further line is a voice: notes such as "C4", "F#3:2" (two beats) and
"-:0.5" (a rest). "|" may mark the bars, and a line that starts with "#" is a comment.
"""

import ctypes
import functools
import itertools
import math
import re
from array import array

from errors import PackageError

RATE = 22050
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
NOTE = re.compile(r"(?:-|([A-G])(#?)([0-8]))(?::([0-9]*\.?[0-9]+))?")

# libsndfile's container and encoding numbers.
FORMATS = {".mp3": 0x230000 | 0x82, ".ogg": 0x200000 | 0x60, ".wav": 0x10000 | 0x2}
OPEN_TO_WRITE = 0x20


class SoundInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64)] + [
        (name, ctypes.c_int) for name in ("samplerate", "channels", "format", "sections", "seekable")]


def play(source, target, _options):
    lines = [line.replace("|", " ").split() for line in source.read_text().splitlines() if not line.startswith("#")]
    try:
        (_, tempo), *voices = filter(None, lines)
        played = [_play_voice(voice, 60 / float(tempo)) for voice in voices]
        encoding = FORMATS[target.suffix]
    except (ValueError, KeyError, ZeroDivisionError) as error:
        raise PackageError(f"{source}: cannot play this score ({error})") from error
    mix = (sum(samples) / len(played) for samples in itertools.zip_longest(*played, fillvalue=0))
    _encode(array("f", mix), encoding, target)


def _play_voice(notes, beat_seconds):
    samples = []
    for note in notes:
        match = NOTE.fullmatch(note)
        if not match:
            raise ValueError(f"{note} is no note")
        letter, sharp, octave, beats = match.groups()
        hertz = 440 * 2 ** (int(octave) - 4 + (SEMITONES[letter] + len(sharp) - 9) / 12) if letter else 0
        samples += _pluck(hertz, round(float(beats or 1) * beat_seconds * RATE))
    return samples


@functools.cache
def _pluck(hertz, length):
    step = 2 * math.pi * hertz / RATE
    ramp = RATE / 200
    return [0.5 * min(1, at / ramp, (length - at) / ramp) * math.exp(-2.5 * at / length)
            * (math.sin(step * at) + 0.3 * math.sin(2 * step * at)) for at in range(length)]


def _encode(samples, encoding, target):
    library = ctypes.CDLL("libsndfile.so.1")
    library.sf_open.restype = ctypes.c_void_p
    library.sf_write_float.restype = ctypes.c_int64
    info = SoundInfo(samplerate=RATE, channels=1, format=encoding)
    sound = ctypes.c_void_p(library.sf_open(bytes(target), OPEN_TO_WRITE, ctypes.byref(info)))
    written = sound and library.sf_write_float(sound, samples.tobytes(), ctypes.c_int64(len(samples)))
    if not sound or library.sf_close(sound) != 0 or written != len(samples):
        raise PackageError(f"cannot write {target}")
