"""The title screen, which is a screen file with a timeline: assets/ui/title.screen."""
from vantor2d import Director, Scene, transition, ui
from VantorSonara import AudioEngine

import heroes
import online
import save


class TitleScene(Scene):
    def __init__(self):
        screen = ui.VSLoader.createNode('ui/title.cbor')
        self.addChild(screen)
        self.name_field, start, record, self.news = [
            ui.Helper.seekWidgetByName(screen, name) for name in ('name', 'start', 'record', 'news')]
        self.name_field.Text = save.name()
        start.addReleaseEvent(lambda sender: self.start())
        if save.victories():
            record.Text = 'Victories so far: %d' % save.victories()

        timeline = ui.VSLoader.createTimeline('ui/title.cbor')
        screen.runAction(timeline)
        timeline.play('intro', False)

    def onEnter(self):
        AudioEngine.playBackground('audio/new_music/City_mainmusic.mp3')
        online.ask('news', self.show_news)

    def show_news(self, answer):
        # The scene may be gone by now. That is harmless: a widget without its engine object ignores everything.
        self.news.Text = answer['text']

    def start(self):
        save.set_name(self.name_field.Text.strip() or 'Stranger')
        Director.replaceScene(transition.TransitionSlideInR(0.4, heroes.HeroScene()))
