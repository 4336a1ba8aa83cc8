"""Compares the engine's frame with another renderer's picture of the same map, both over black.

picture_diff.py OURS.rgba WIDTH HEIGHT THEIRS.png DIFF.png prints the pixels that either draws and the pixels in which
they plainly differ, and writes their picture greyed with those pixels in red. OURS holds RGBA rows from the bottom.
"""
import sys

from PIL import Image, ImageChops

PLAINLY = 64  # in any channel


def largest_channel(picture):
    red, green, blue = picture.split()
    return ImageChops.lighter(ImageChops.lighter(red, green), blue)


def count(mask):
    return sum(mask.point(lambda value: 255 if value else 0).histogram()[255:])


def main(ours_path, width, height, theirs_path, diff_path):
    size = int(width), int(height)
    with open(ours_path, 'rb') as source:
        ours = Image.frombytes('RGBA', size, source.read()).transpose(Image.FLIP_TOP_BOTTOM).convert('RGB')
    theirs = Image.open(theirs_path).convert('RGBA')
    theirs = Image.alpha_composite(Image.new('RGBA', size, (0, 0, 0, 255)), theirs).convert('RGB')
    different = largest_channel(ImageChops.difference(ours, theirs)).point(lambda value: 255 * (value > PLAINLY))
    drawn = largest_channel(ImageChops.lighter(ours, theirs))
    marked = Image.blend(theirs.convert('L').convert('RGB'), Image.new('RGB', size), 0.5)
    marked.paste((255, 0, 0), mask=different)
    marked.save(diff_path)
    print('%d %d' % (count(drawn), count(different)))


if __name__ == '__main__':
    main(*sys.argv[1:])
