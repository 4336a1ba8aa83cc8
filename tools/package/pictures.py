"""NAME.svg becomes NAME.png, at the size that the drawing states."""

import programs


def render(source, target, _options=None):
    programs.run("rsvg-convert", "--output", f"{target}.png", source)
