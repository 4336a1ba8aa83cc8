"""Packs a folder of pictures into a sheet: NAME.plist and NAME.pvr.ccz. See docs/formats.md."""

import plistlib
from dataclasses import dataclass
from pathlib import Path

from PIL import Image

import texture_archives
from errors import PackageError

SIDES = [2**power for power in range(3, 13)]
# Each frame's edge pixels are repeated once around it, so that filtering never blends in a neighbour.
BORDER = 1


@dataclass
class Frame:
    name: str
    source_size: tuple
    kept: tuple  # What trimming left: left, top, right, bottom.
    rotated: bool
    picture: Image.Image  # As it lies in the texture.


def pack(folder, target, key):
    """A frame is named by its picture's path within the folder."""
    sources = sorted(path for path in folder.rglob("[!.]*") if path.suffix.lower() in (".png", ".jpg", ".jpeg"))
    if not sources:
        raise PackageError(f"the sheet {target.name} has no pictures")
    frames = [_read_frame(source, source.relative_to(folder).as_posix()) for source in sources]
    frames.sort(key=lambda frame: -frame.picture.height)

    layouts = [layout for side in SIDES if (layout := _shelve(frames, side))]
    if not layouts:
        raise PackageError(f"the pictures of the sheet {target.name} do not fit in {SIDES[-1]} x {SIDES[-1]} pixels")
    size, places = min(layouts, key=lambda layout: layout[0][0] * layout[0][1])

    texture = Image.new("RGBA", size)
    for frame, place in zip(frames, places):
        _paste(texture, frame.picture, *place)
    archive = Path(f"{target}.pvr.ccz")
    archive.write_bytes(texture_archives.encode(texture, key))
    Path(f"{target}.plist").write_bytes(plistlib.dumps({
        "frames": {frame.name: _describe(frame, *place) for frame, place in zip(frames, places)},
        "metadata": {"textureFileName": archive.name},
    }))


def _read_frame(source, name):
    with Image.open(source) as opened:
        whole = opened.convert("RGBA")
    kept = whole.getchannel("A").getbbox() or (0, 0, 1, 1)
    picture = whole.crop(kept)
    # Shelves waste least when everything lies flat.
    rotated = picture.height > picture.width
    return Frame(name, whole.size, kept, rotated, picture.transpose(Image.ROTATE_270) if rotated else picture)


def _shelve(frames, side):
    """Lays the frames, tallest first, in rows no longer than side. Gives the size and their places, or None."""
    shelves = []  # Top and length in use.
    places = []
    bottom = 0
    for frame in frames:
        width, height = (length + 2 * BORDER for length in frame.picture.size)
        shelf = next((shelf for shelf in shelves if shelf[1] + width <= side), None)
        if shelf is None:
            shelves.append(shelf := [bottom, 0])
            bottom += height
        if width > side or bottom > SIDES[-1]:
            return None
        places.append((shelf[1] + BORDER, shelf[0] + BORDER))
        shelf[1] += width
    return (max(length for _, length in shelves), bottom), places


def _paste(texture, picture, x, y):
    # Later copies cover all of the earlier ones but their outermost pixels.
    for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1), (-1, 0), (1, 0), (0, -1), (0, 1), (0, 0)):
        texture.paste(picture, (x + dx * BORDER, y + dy * BORDER))


def _describe(frame, x, y):
    left, top, right, bottom = frame.kept
    width, height = frame.source_size
    return {
        "frame": "{{%d,%d},{%d,%d}}" % (x, y, right - left, bottom - top),
        "offset": "{%g,%g}" % ((left + right - width) / 2, (height - top - bottom) / 2),
        "rotated": frame.rotated,
        "sourceSize": "{%d,%d}" % frame.source_size,
    }
