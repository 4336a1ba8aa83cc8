"""Kestar Tales, the sample game. The library imports this module and calls __GameMain__ once it is up to date."""
import os

from vantor2d import Director, SpriteFrameCache

import online
import save
import title


def __GameMain__():
    for sheet in 'ui/game.plist', 'images/actors.plist':
        SpriteFrameCache.addSpriteFramesWithFile(sheet)
    save.open_database()
    online.connect(os.environ.get('KESTAR_SAMPLE_PORT'))
    Director.replaceScene(title.TitleScene())

    if 'KESTAR_SAMPLE_SCREENSHOTS' in os.environ:
        import autoplay
        autoplay.start(os.environ['KESTAR_SAMPLE_SCREENSHOTS'])
