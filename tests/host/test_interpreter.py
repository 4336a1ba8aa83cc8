# coding: utf-8
import os
import sys

import harness
import vantor2d


class LibraryTest(harness.TestCase):
    def test_the_library_comes_from_the_system_archive_alone(self):
        archives = [os.path.join(harness.WRITABLE, 'bin', name) for name in ('system.ppk', 'game.ppk')]
        self.assertEqual(sys.path[:3], [archives[0], harness.WRITABLE, archives[1]])
        self.assertNotIn('site', sys.modules)

        import collections, datetime, hashlib, json, random, re, socket
        for module in (collections, hashlib, json, random, re, socket):
            self.assertTrue(module.__file__.startswith(archives[0]))
        self.assertEqual(json.loads('{"a": ["\\u4e2d"]}')['a'][0].encode('utf-16-be'), '\x4e\x2d')
        self.assertEqual(hashlib.sha256('abc').hexdigest()[:8], 'ba7816bf')
        self.assertEqual(datetime.date(2000, 3, 1) - datetime.date(2000, 2, 28), datetime.timedelta(2))


class OutputTest(harness.TestCase):
    def test_print_gives_one_whole_entry_a_line(self):
        print 'x' * 100000
        print
        sys.stdout.write('')
        vantor2d.Output().write('mine\0cut')
        self.assertEqual(self.take_log(), ['[python] >>> ' + 'x' * 100000, 'python >>> mine'])
        self.assertRaises(TypeError, sys.stdout.write, 5)

    def test_the_level_filters_log_and_err(self):
        log, err = ' <<={python log}=>> a', ' <<={python err}=>> b'
        for level, expected in [(2, [err]), (0, []), (3, []), (1, [log, err])]:
            vantor2d.Output.setTag(level)
            vantor2d.Output.log('a')
            sys.stdout.err('b')
            self.assertEqual(self.take_log(), expected)
