import sys

import harness
import vantor2d


def parse(text, **options):
    return vantor2d.ext.SmartCSV().parse('', data=text, fs=len(text), **options)


class CsvTest(harness.TestCase):
    def test_fields(self):
        for line, fields in [
            (' 1 , 2 ,3,extra', [' 1 ', ' 2 ', '3']), ('1,2', ['1', '2']), (',,', ['', '', '']), ('1,2\r\r', ['1', '2']),
            ('1,"x,y",\'"\'', ['1', 'x,y', '"']), ('"1",2', ['"1"', '2']), ('1,"open,end', ['1', 'open,end']),
            ('1,"x"', ['1', 'x']), ('1,"x",', ['1', 'x', '']), ('1,"x"yz', ['1', 'x', 'z']), ('1,"', ['1', '']),
            ('x' * 300 + ',' + 'y' * 9000, ['x' * 300, 'y' * 9000]), ('\xe4\xb8\xad,\xff', ['\xe4\xb8\xad', '\xff']),
        ]:
            self.assertEqual(parse('a,b,c\n%s\n4,5' % line), [dict(zip('abc', fields)), {'a': '4', 'b': '5'}], line)

    def test_long_lines_and_many_rows(self):
        # Separators at every offset of a line and far along it; a column of distinct cells beside one that repeats.
        lines = [','.join('x' * ((row * 7 + column * 3) % 29) for column in range(5)) for row in range(40)]
        lines += ['%d,%s,%s,"q%s,"' % (row, 'k' * (row % 3), 'n%d' % row * 3, 'w' * (row % 17)) for row in range(3000)]
        rows = parse('a,b,c,d,e\n' + '\n'.join(lines))
        self.assertEqual([[row.get(key) for key in 'abcde'] for row in rows[:40]], [line.split(',') for line in lines[:40]])
        self.assertEqual(rows[-1], {'a': '2999', 'b': 'kk', 'c': 'n2999n2999n2999', 'd': 'q' + 'w' * 7 + ','})
        self.assertIs(rows[-1]['b'], rows[48]['b'])

    def test_lines(self):
        row = {'a': '1', 'b': '2'}
        for text, options, rows in [
            ('# note\n\n \t\r\na,b\r\n#1,x\n1,2\r\n', {}, [row]),
            ('a,b\n1,2\n3\n4,5', {}, [row]), ('a,b\n1,2\n# \n4,5', {}, [row]), ('a\n1\n2', {}, []), ('a,b', {}, []),
            ('a,b\n//x,y\n#1,2', {'comment': '//'}, [{'a': '#1', 'b': '2'}]),
            ('a\tb\n1\t\n1\t2', {'delim': '\t'}, [{'a': '1', 'b': ''}, row]),
            ('a;b\n1|2|;\n1|2', {'delim': '|;'}, [row]),
            ('a,b,a\n1,2,3\n4,5', {}, [{'a': '3', 'b': '2'}, {'a': '4', 'b': '5'}]),
        ]:
            self.assertEqual(parse(text, **options), rows, text)

    def test_headers_are_cut_and_counted(self):
        self.assertEqual(parse('h' * 300 + ',b\n1,2')[0].keys().count('h' * 254), 1)
        line = ','.join(map(str, range(300)))
        self.assertEqual(len(parse(line + '\n' + line)[0]), 255)

    def test_rows_of_any_width_are_whole_dicts(self):
        # A row that lacks the repeated last header is filled key by key: a full row must match it in order too.
        for width in (3, 12, 40, 254):
            headers = ['k%d' % column for column in range(width)]
            line = ','.join('v%d' % column for column in range(width))
            rows = parse(','.join(headers) + '\n' + '\n'.join([line] * 3))
            filled = parse(','.join(headers + ['k0']) + '\n' + line)[0]
            self.assertEqual(rows[0].items(), filled.items(), width)
            self.assertEqual(rows[2], dict(('k%d' % column, 'v%d' % column) for column in range(width)))

            key = rows[0].keys()[0]
            held = sys.getrefcount(key)
            row = rows.pop()
            del rows[:]
            self.assertEqual(held - sys.getrefcount(key), 2)

            row.update((column, column) for column in range(100))
            del row['k1']
            row['k2'] = 'new'
            self.assertEqual((len(row), row['k0'], row['k2'], row.get('k1'), row[99]), (width + 99, 'v0', 'new', None, 99))

    def test_files_plain_and_masked(self):
        text = 'a,b\n1,2\0003\n'
        csv = vantor2d.ext.SmartCSV()
        plain = harness.write_file('plain.csv', text)
        masked = harness.write_file('masked.csv', ''.join(chr(ord(letter) ^ 0xA5) for letter in text))
        self.assertEqual(csv.parse(plain), [{'a': '1', 'b': '2'}])
        self.assertEqual(csv.parse(masked, zip_make=0x1A5), [{'a': '1', 'b': '23'}])
        self.assertEqual(csv.parse(plain, 'x,y\n8,9', 3), [{'a': '1', 'b': '2'}])
        self.assertIsNone(csv.parse('missing.csv'))
        self.assertIsNone(csv.parse(harness.write_file('empty.csv', '')))
        self.assertRaises(TypeError, csv.parse, data='a,b')
