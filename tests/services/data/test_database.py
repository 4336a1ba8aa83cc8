import os
import signal
import subprocess

import harness
from vantor2d import ZQSqlite as db


def read(name):
    with open(name, 'rb') as stored:
        return stored.read()


class DatabaseTest(harness.TestCase):
    def setUp(self):
        harness.TestCase.setUp(self)
        self.name = self.id() + '.db'
        db.Connection(self.name)
        self.addCleanup(db.Close)
        self.assertIs(db.createTable('create table heroes (id integer primary key, name text)', 'heroes'), True)

    def assertLogged(self, *starts):
        log = self.take_log()
        self.assertEqual([entry[:len(start)] for entry, start in zip(log, starts)] + log[len(starts):], list(starts))

    def test_rows_come_back_as_dicts_of_texts(self):
        self.assertIsNone(db.getDataInfo('select * from heroes'))
        self.assertIs(db.insertData("insert into heroes values (1, 'a'), (2, 'b'); insert into heroes values (3, null)"), True)
        self.assertIs(db.updateData("update heroes set name = 'c' where id = 1"), True)
        self.assertIs(db.deleteData('delete from heroes where id = 2'), True)
        self.assertEqual(db.getDataInfo('select * from heroes'), [{'id': '1', 'name': 'c'}, {'id': '3', 'name': None}])
        self.assertEqual(db.getDataInfo('select 1 as x, 2.5 as x'), [{'x': '2.5'}])

    def test_get_data_count_counts_columns_and_never_reopens(self):
        for sql, count in [('select count(*) from heroes', 1), ('select * from heroes', 0), ('select 1, 2, 3', 3),
                           ('select 1; nonsense', 0), ('', 0)]:
            self.assertEqual(db.getDataCount(sql), count, sql)
        db.Close()
        self.assertEqual(db.getDataCount('select 1'), 0)
        self.assertTrue(db.insertData('insert into heroes values (1, 1)'))
        self.assertEqual(db.getDataCount('select * from heroes'), 2)

    def test_failures_are_logged_but_empty_texts_and_existing_tables_are_not(self):
        self.assertIs(db.createTable('nonsense', 'heroes'), False)
        self.assertIsNone(db.getDataInfo('nonsense'))
        for operation in (db.insertData, db.updateData, db.deleteData, db.deleteTable, lambda sql: db.createTable(sql, 't')):
            self.assertEqual((operation(''), operation('nonsense')), (False, False))
        self.assertLogged('insert code:1, error:near "nonsense"', 'update code:1,', 'del code:1,', 'del table code:0,',
                          'create table code:1,')

    def test_a_table_name_is_never_sql(self):
        name = '''x'"; drop table heroes; --'''
        self.assertFalse(db.deleteTable("' or '1' = '1"))
        self.assertTrue(db.createTable('create table [%s] (a)' % name, name))
        self.assertTrue(db.deleteTable(name))
        self.assertEqual(db.getDataInfo('select name from sqlite_master'), [{'name': 'heroes'}])

    def test_connection_closes_what_it_replaces(self):
        db.insertData('begin exclusive; insert into heroes values (1, 1)')
        db.Connection('missing/folder.db')
        self.assertEqual((db.getDataCount('select 1'), db.insertData('select 1')), (0, False))
        self.assertLogged('open code:14,', 'open code:14,', 'insert code:14,')
        db.Connection(self.name)
        self.assertTrue(db.insertData('insert into heroes values (1, 1)'))

    def test_the_file_holds_no_plain_text(self):
        db.insertData("insert into heroes values (1, 'Wellknown')")
        self.assertEqual([db.getDataInfo('pragma ' + name)[0].values() for name in ('cipher', 'kdf_iter', 'hmac_check')],
                         [['chacha20'], ['64007'], ['1']])
        db.Close()
        self.assertNotRegexpMatches(read(self.name), 'SQLite|heroes|Wellknown')
        self.assertEqual(db.getDataInfo('select name from heroes'), [{'name': 'Wellknown'}])

    def test_a_file_with_another_passphrase_stays_untouched(self):
        self.assertTrue(db.updateData("pragma rekey = 'another'"))
        db.Close()
        before = read(self.name)
        self.assertEqual([db.createTable('create table t (a)', 't'), db.insertData('insert into heroes values (1, 1)'),
                          db.deleteTable('heroes'), db.getDataInfo('select * from heroes')], [False, False, False, None])
        db.Close()
        self.assertEqual(read(self.name), before)

    def test_connection_says_whether_the_database_opened(self):
        self.assertTrue(db.updateData("pragma rekey = 'another'"))
        db.Close()
        harness.write_file('junk.db', 'not a database, but a file of words ' * 100)
        os.mkdir('folder.db')
        for name, opened in [('new.db', True), (self.name, False), ('junk.db', False), ('no/such/dir/x.db', False),
                             ('folder.db', False), ('', False), ('new.db', True)]:
            before = read(name) if os.path.isfile(name) else None
            self.assertIs(db.Connection(name), opened, name)
            self.assertEqual(db.getDataCount('select 1'), 1 if opened else 0, name)
            if before is not None and not opened:
                self.assertEqual(read(name), before, name)
        self.assertEqual([entry[:14] for entry in self.take_log() if entry.startswith('open')],
                         ['open code:26, ', 'open code:26, ', 'open code:14, ', 'open code:14, '])

    def test_another_program_reads_the_file_with_the_seven_character_passphrase(self):
        db.insertData("insert into heroes values (1, 'Ann'), (2, null)")
        db.Close()
        reader = os.path.join(os.path.dirname(os.readlink('/proc/self/exe')), 'kestar_database_reader')
        self.assertEqual(subprocess.check_output([reader, self.name, 'select * from heroes order by id']),
                         '1|Ann\n2|NULL\n')

    def test_a_killed_writer_loses_no_committed_row(self):
        for reports_before_kill in (1, 4, 9):
            db.Close()
            committed = self.write_until_killed(reports_before_kill)
            self.assertEqual(db.getDataInfo('pragma integrity_check'), [{'integrity_check': 'ok'}])
            rows = int(db.getDataInfo('select count(*) as n from heroes')[0]['n'])
            self.assertIn(rows, (committed * 2, committed * 2 + 2))
            db.deleteData('delete from heroes')

    def write_until_killed(self, reports_before_kill):
        """Gives the number of transactions, of two rows each, that a child process saw committed."""
        reports, reporter = os.pipe()
        child = os.fork()
        if not child:
            try:
                # So small a cache writes pages to the file long before their commit.
                db.updateData('pragma cache_size = 5')
                row = 'insert into heroes (name) values (hex(randomblob(50000)));'
                while db.insertData('begin;' + row) and os.write(reporter, 'h') and db.insertData(row + 'commit'):
                    os.write(reporter, 'c')
            finally:
                os._exit(1)
        os.close(reporter)
        with os.fdopen(reports) as pipe:
            seen = pipe.read(reports_before_kill)
            os.kill(child, signal.SIGKILL)
            self.assertEqual(os.waitpid(child, 0)[1], signal.SIGKILL)
            return (seen + pipe.read()).count('c')
