"""The audio types as scripts see them. What they sound like is checked in tests/engine/audio."""
import struct
import sys

import harness
from harness import step, step_until
from VantorSonara import AudioBgState, AudioEngine, FmodAudioEngine, SimpleAudioEngine


def write_wav(name):
    """A fifth of a second."""
    samples = '\0' * 3200
    chunks = 'WAVEfmt ' + struct.pack('<IHHIIHH', 16, 1, 1, 8000, 16000, 2, 16)
    chunks += 'data' + struct.pack('<I', len(samples)) + samples
    return harness.write_file(name, 'RIFF' + struct.pack('<I', len(chunks)) + chunks)


class Audio(harness.TestCase):
    def setUp(self):
        harness.TestCase.setUp(self)
        self.path = write_wav('beep.wav')
        self.finished = []
        AudioEngine.setPlayStatus(True)
        AudioEngine.stopAll()

    def watch(self, sound):
        AudioEngine.setFinishCallback(sound, lambda *report: self.finished.append(report))
        return sound

    def ends(self, sound):
        """Whether the sound, no longer looped, ends while two others play one after the other."""
        AudioEngine.setLoop(sound)
        playing = AudioEngine.getPlayStatus()
        AudioEngine.setPlayStatus(True)
        for _ in range(2):
            clock = self.watch(AudioEngine.play2d(self.path))
            step_until(lambda: clock in dict(self.finished))
        AudioEngine.setPlayStatus(playing)
        return sound in dict(self.finished)

    def test_finish_callback(self):
        AudioEngine.setFinishCallback(AudioEngine.play2d(self.path, loop=1, volume=0.5), None)
        sound = self.watch(AudioEngine.play2d(filePath=self.path, loop=True))
        with self.assertPrintsError('not callable'):
            self.assertTrue(self.ends(sound))
        report, = [report for report in self.finished if report[0] == sound]
        self.assertEqual((type(report[0]), report[1]), (long, self.path))

    def test_background_music(self):
        first = self.watch(AudioEngine.playBackground(self.path))
        second = self.watch(AudioEngine.playBackground(self.path, 7))
        self.assertEqual(AudioEngine.playBackground(stat=AudioBgState.PAUSED), second)
        self.assertFalse(self.ends(first))
        self.assertFalse(self.ends(second))
        self.assertEqual(AudioEngine.playBackground(stat=AudioBgState.RESUME), second)
        self.assertTrue(self.ends(second))
        self.assertEqual(AudioEngine.playBackground(stat=AudioBgState.STOP), -1)
        self.assertEqual(AudioEngine.playBackground('missing.mp3'), -1)
        self.assertEqual(len(self.take_log()), 1)

    def test_pause_all_switches_the_play_flag_off(self):
        music = self.watch(AudioEngine.playBackground(self.path))
        AudioEngine.pauseAll()
        AudioEngine.setPlayStatus(1)
        self.assertIs(AudioEngine.getPlayStatus(), False)
        AudioEngine.resumeAll()
        FmodAudioEngine.FmodStopAllSound()
        self.assertEqual((AudioEngine.play2d(self.path), AudioEngine.playBackground(stat=AudioBgState.STOP)), (0, music))
        self.assertFalse(self.ends(music))
        AudioEngine.setPlayStatus(True)
        AudioEngine.resumeAll()
        self.assertTrue(self.ends(music))
        FmodAudioEngine.FmodStopAllSound()
        self.assertEqual(AudioEngine.playBackground(stat=AudioBgState.PAUSED), -1)

    def test_preload_reports_in_a_later_frame(self):
        results = []
        for path in '', self.path, self.path, 'missing.ogg':
            AudioEngine.preload(path, results.append)
        AudioEngine.preload(self.path, None)
        self.assertEqual(results, [])
        step_until(lambda: len(results) == 3)
        self.assertEqual(results, [True, True, False])

    def test_fmod_calls_pass_the_play_flag_by(self):
        before = AudioEngine.play2d(self.path)
        AudioEngine.setPlayStatus(False)
        FmodAudioEngine.FmodPlayMusic(self.path)
        FmodAudioEngine().FmodPlaySound(self.path)
        self.assertTrue(self.ends(self.watch(before + 2)))

        AudioEngine.setPlayStatus(True)
        sound = self.watch(AudioEngine.play2d(self.path, True))
        FmodAudioEngine.FmodPauseMusic()
        FmodAudioEngine.FmodResumeMusic()
        self.assertEqual((self.ends(sound), AudioEngine.getPlayStatus()), (False, True))
        self.assertRaises(TypeError, FmodAudioEngine.FmodStopMusic, 'x')

    def test_an_fmod_object_is_held_until_the_frame_ends(self):
        config = FmodAudioEngine()
        references = sys.getrefcount(config)
        step()
        self.assertEqual(sys.getrefcount(config), references - 1)

    def test_the_simple_engine_answers_without_effect(self):
        SimpleAudioEngine.playBackgroundMusic(pszFilePath=self.path, bLoop=True)
        SimpleAudioEngine.setEffectsVolume(0.5)
        self.assertEqual([SimpleAudioEngine.isBackgroundMusicPlaying(), SimpleAudioEngine.getEffectsVolume(),
                          SimpleAudioEngine.playEffect(self.path)], [False, 0.0, 0])
        self.assertRaises(TypeError, SimpleAudioEngine.stopEffect, 'x')
