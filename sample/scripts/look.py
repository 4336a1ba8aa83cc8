"""The game's style: each function makes a widget, places it and adds it to a parent."""
from vantor2d import Color3B, Color4B, Size, Vec2, ui

FONT = 'fonts/Font.ttf'
CREAM, LILAC, GREEN, ORANGE = (255, 233, 184), (200, 186, 235), (120, 220, 110), (249, 165, 69)


def place(parent, node, x, y):
    node.Position = Vec2(x, y)
    parent.addChild(node)
    return node


def text(parent, content, size, x, y, color=CREAM, anchor=0.5):
    label = ui.Text(content, FONT, size)
    label.TextColor = Color4B(*color + (255,))
    label.AnchorPoint = Vec2(anchor, 0.5)
    label.enableOutline(Color4B(43, 33, 56, 255), 2)
    return place(parent, label, x, y)


def panel(parent, width, height, x, y):
    image = ui.ImageView('panel.png', ui.PLIST)
    image.Scale9Enabled = True
    image.ContentSize = Size(width, height)
    return place(parent, image, x, y)


def button(parent, title, x, y, on_click):
    widget = ui.Button('button.png', ui.PLIST)
    widget.Scale9Enabled = True
    widget.ContentSize = Size(190, 68)
    widget.TitleText, widget.TitleFontName, widget.TitleFontSize = title, FONT, 26
    widget.addReleaseEvent(lambda sender: on_click())
    return place(parent, widget, x, y)


def bar(parent, color, percent, x, y):
    track = place(parent, ui.ImageView('bar.png', ui.PLIST), x, y)
    track.Color, track.ScaleX, track.ScaleY = Color3B(16, 12, 36), 1.05, 1.4
    filling = ui.LoadingBar('bar.png', ui.PLIST)
    filling.Color, filling.Percent = Color3B(*color), percent
    return place(parent, filling, x, y)
