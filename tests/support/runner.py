"""What the test host runs: a file's main() if it has one, or else its unittest cases."""
import imp
import os
import sys
import unittest

import testhost


def __GameMain__():
    sys.argv = testhost.arguments
    path, names = sys.argv[0], sys.argv[1:]
    sys.path.append(os.path.dirname(path))
    module = imp.load_source(os.path.splitext(os.path.basename(path))[0], path)
    if hasattr(module, 'main'):
        module.main()
        return

    loader = unittest.defaultTestLoader
    suite = loader.loadTestsFromNames(names, module) if names else loader.loadTestsFromModule(module)
    result = unittest.TextTestRunner(stream=sys.__stderr__, verbosity=2).run(suite)
    if not result.testsRun or not result.wasSuccessful():
        raise AssertionError('%s failed' % os.path.basename(path))
