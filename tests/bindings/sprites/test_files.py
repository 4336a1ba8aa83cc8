import os
import subprocess

import harness
import testhost
from harness import WRITABLE, write_file, write_png
from vantor2d import FileUtils, vx

WRITE_ZIP = r'''
import zipfile
with zipfile.ZipFile('a.zip', 'w') as archive:
    archive.writestr('dir/big', 'a\0' * 50000, zipfile.ZIP_DEFLATED)
    archive.writestr('stored', 'intact')
'''


class FileUtilsTest(harness.TestCase):
    def setUp(self):
        harness.TestCase.setUp(self)
        FileUtils.destroyInstance()
        [self.package] = FileUtils.getSearchPaths()

    def test_lookup_follows_paths_then_orders_and_is_never_stale(self):
        FileUtils.setSearchPaths([WRITABLE + '/first'])
        FileUtils.addSearchPath(WRITABLE + '/second/')
        FileUtils.setSearchResolutionsOrder(('hd',))
        FileUtils.addSearchResolutionsOrder('sd')
        self.assertEqual((FileUtils.isFileExist('ui/a'), FileUtils.fullPathForFilename('ui/a')), (False, ''))
        for place in 'second/ui/a', 'second/ui/hd/a', 'first/ui/a', 'first/ui/sd/a', 'first/ui/hd/a':
            path = write_file(place, place)
            self.assertEqual((FileUtils.fullPathForFilename('ui/a'), FileUtils.getDataFromFile('ui/a')), (path, place))
        self.assertEqual(FileUtils.fullPathForFilename('bin/game.ppk'), self.package + 'bin/game.ppk')

    def test_lists_change_as_a_whole_or_not_at_all(self):
        FileUtils.setSearchPaths(['/a', 'b/'])
        FileUtils.setSearchPaths(7)
        self.assertRaises(TypeError, FileUtils.setSearchPaths, ['/c', 7])
        self.assertEqual(FileUtils.getSearchPaths(), ('/a/', self.package + 'b/'))
        self.assertEqual(FileUtils.getSearchResolutionsOrder(), ())

    def test_reads_exact_bytes_and_only_from_regular_files(self):
        os.mkfifo('pipe')
        for path, data in [(write_file('bytes', 'a\0\xff'), 'a\0\xff'), (write_file('empty', ''), ''), ('', None),
                           ('missing', None), (WRITABLE, None), ('/dev/zero', None), (WRITABLE + '/pipe', None)]:
            self.assertEqual(FileUtils.getDataFromFile(path), data)

    def test_a_failed_copy_leaves_nothing(self):
        source = write_file('copies/source', 'a\0b')
        folder = FileUtils.getWritablePath() + 'copies/'
        os.mkdir(folder + 'taken')
        self.assertEqual([FileUtils.writeDataToFile(*paths) for paths in
                          (source, folder + 'copy'), ('missing', folder + 'none'), (source, folder + 'taken')],
                         [True, False, False])
        self.assertEqual(sorted(os.listdir(folder)), ['copy', 'source', 'taken'])
        self.assertEqual(FileUtils.getDataFromFile(FileUtils.fullPathFromRelativeFile('copy', source)), 'a\0b')

    def test_what_a_script_writes_by_a_relative_path_lies_in_the_writable_folder(self):
        source = write_png('source.png', 2, 2, (10, 20, 30, 255))
        image = vx.Image()
        image.initWithImageFile(source)
        os.mkdir('elsewhere')
        os.chdir('elsewhere')
        self.addCleanup(os.chdir, WRITABLE)
        for write in [lambda path: FileUtils.writeDataToFile(source, path), lambda path: image.saveToFile(path),
                      lambda path: vx.RenderTexture(2, 2).saveToFile(path)]:
            self.assertEqual([write('written.png'), write(WRITABLE + '/elsewhere/absolute.png')], [True, True])
            self.assertEqual([sorted(os.listdir('.')), os.path.getsize(WRITABLE + '/written.png') > 0],
                             [['absolute.png'], True])
            for name in WRITABLE + '/written.png', 'absolute.png':
                os.remove(name)

    def test_zip_members(self):
        path = WRITABLE + '/a.zip'
        subprocess.check_call([testhost.python3, '-c', WRITE_ZIP])
        self.assertEqual([FileUtils.getFileDataFromZip(path, name) for name in 'dir/big', 'big'], ['a\0' * 50000, None])
        good = FileUtils.getDataFromFile(path)
        for data in good[:-30], good.replace('intact', 'broken'):
            self.assertIsNone(FileUtils.getFileDataFromZip(write_file('bad.zip', data), 'stored'))
            [line] = self.take_log()
            self.assertIn('bad.zip', line)

    def test_popup_notify_logs_missing_files(self):
        for flag, lines in (True, 1), (1, 0):
            FileUtils.setPopupNotify(flag)
            FileUtils.fullPathForFilename('missing')
            self.assertEqual((FileUtils.isPopupNotify(), len(self.take_log())), (lines == 1, lines))
