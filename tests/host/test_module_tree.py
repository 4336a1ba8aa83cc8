import sys

import harness
import VantorSonara
import vantor2d

TYPES_IN_MODULE = {
    'tolmar': 0, 'tolmar.sdk': 0, 'tolmar.sdk.PemuSDK': 0, 'tolmar.sdk.ZQMobileSDK': 0, 'vantor2d': 119, 'vantor2d.ac': 5,
    'vantor2d.ext': 2, 'vantor2d.transition': 37, 'vantor2d.ui': 21, 'vantor2d.vx': 35, 'vantor2d.vx.CameraFlag': 0,
    'vantor2d.vx.PlatformFlag': 0, 'vantor2d.vxs': 1, 'vantor2d.zq': 0, 'VantorSonara': 3, 'VantorSonara.AudioBgState': 0}


class ModuleTreeTest(harness.TestCase):
    def test_each_module_hangs_on_its_parent_and_holds_its_types(self):
        for name, count in TYPES_IN_MODULE.items():
            module = sys.modules[name]
            parent, _, attribute = name.rpartition('.')
            if parent:
                self.assertIs(getattr(sys.modules[parent], attribute), module)
            types = [value for value in vars(module).values() if isinstance(value, type)]
            self.assertEqual(len(types), count, name)
            for kind in types:
                # A record must have room for the fields that the members of its bases use.
                self.assertEqual(kind.__basicsize__, max(base.__basicsize__ for base in kind.__mro__), kind)
                type('Mine', (kind,), {})

    def test_the_oddities_that_scripts_see(self):
        self.assertIs(vantor2d.vantor2d, vantor2d)
        self.assertEqual(vantor2d.ui.Layer.__bases__, (vantor2d.Layer,))
        self.assertEqual((vantor2d.vx.CameraFlag.USER1, vantor2d.vx.CameraFlag.USER2), (1, 4))
        self.assertEqual((vantor2d.vx.PlatformFlag.VX_TARGET_PLATFORM, VantorSonara.AudioBgState.STOP), (2, 3))
        for kind in (vantor2d.Director, vantor2d.TextureCache, vantor2d.AnimationCache, vantor2d.SpriteFrameCache):
            self.assertIsNone(kind())
