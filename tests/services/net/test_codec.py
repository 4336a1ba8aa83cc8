import os
import re
import struct
import sys

from wire import ConnectedTestCase, container, entry, int32, item, packet, raw_entry


def nested_lists(levels):
    return reduce(lambda inner, _: [inner], range(levels - 1), [])


class Sequence(object):
    def __init__(self, get):
        self.get = get

    def __len__(self):
        return 2

    def __getitem__(self, index):
        return self.get(index)


class EncodingTest(ConnectedTestCase):
    def encode(self, value):
        self.assertIs(self.client.send(value), True)
        return self.next_payload()

    def test_known_bytes(self):
        for value, expected in [
            ({'a': 1}, '07 01000000 03 02000000 01 04000000 6100 01000000'),
            ({1: 7}, '07 01000000 01 04000000 01 04000000 01000000 07000000'),
            ([True, 2.5, 'x'], '08 03000000 05 01000000 01 06 08000000 0000000000000440 0c 01000000 78'),
        ]:
            self.assertEqual(self.encode(value).encode('hex'), expected.replace(' ', ''))

    def test_the_examples_of_the_formats_page(self):
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), '../../../docs/formats.md')) as page:
            text = page.read()
        examples = re.findall(r"`(\{.*?\})` is `([0-9a-f ]+)`", text)
        blocks = re.findall(r"`(\{.*?\})` is (\d+) bytes, one container to a line:\n\n((?:    .*\n)+)", text)
        self.assertEqual([int(size) for _, size, block in blocks], [len(''.join(block.split())) / 2 for _, _, block in blocks])
        examples += [(value, ' '.join(block.split())) for value, _, block in blocks]
        values = [eval(value) for value, _ in examples]
        self.assertTrue(any(isinstance(inner, dict) and isinstance(inner.values()[0], list)
                            for value in values for inner in value.values()), 'a nested dictionary and list')
        for value, expected in examples:
            self.assertEqual(self.encode(eval(value)).encode('hex'), expected.replace(' ', ''), value)

    def test_each_kind_as_item_and_as_value(self):
        class Float(float):
            pass

        for value, tag, data in [
            (False, 5, '\0'), (2 ** 31 - 1, 1, '\xff\xff\xff\x7f'), (-2 ** 31, 1, '\0\0\0\x80'), (-1L, 1, int32(-1)),
            (2 ** 31, 2, struct.pack('<q', 2 ** 31)), (long(-2 ** 63), 2, struct.pack('<q', -2 ** 63)),
            (Float(1.5), 6, struct.pack('<d', 1.5)), ('a\0b' * 3000, 12, 'a\0b' * 3000),
            (u'\u4e2d\U0001f600', 12, '\xe4\xb8\xad\xf0\x9f\x98\x80'), ({}, 7, container(7, [])),
            ((1, 'x' * 5000), 8, container(8, [item(1, int32(1)), item(12, 'x' * 5000)])),
            (xrange(1), 8, container(8, [item(1, int32(0))])),
        ]:
            self.assertEqual(self.encode([value]), container(8, [item(tag, data)]))
            self.assertEqual(self.encode({'k': value}), container(7, [entry('k', tag, data)]))

    def test_what_has_no_tag_is_left_out(self):
        self.assertEqual(self.encode([None, object(), {1}, 1]), container(8, [item(1, int32(1))]))
        self.assertEqual(self.encode({5L: 1, u'u': 1, 1.5: 1, None: 1, 'none': None, True: 2}),
                         container(7, [entry(1, 1, int32(2))]))
        self.assertEqual(self.encode({2 ** 32 + 5: ''}), container(7, [entry(5, 12, '')]))

    def test_what_cannot_be_encoded_queues_nothing(self):
        loop = {}
        loop['self'] = [loop, loop]
        for value in (5, None, loop, nested_lists(201), [1, 2 ** 63], {'a': -2 ** 70}, [Sequence(lambda i: 1 / 0)]):
            self.assertIs(self.client.send(value), False)
        self.assertEqual(len(self.encode(nested_lists(200))), 200 * 10 - 5)

    def test_a_sequence_may_send_and_empty_the_dict_that_holds_it(self):
        def meddle(index):
            message.clear()
            self.client.send([index])
            return 'x'

        message = {'s': Sequence(meddle)}
        self.assertEqual([self.encode(message), self.next_payload(), self.next_payload()],
                         [container(8, [item(1, int32(0))]), container(8, [item(1, int32(1))]),
                          container(7, [entry('s', 8, container(8, [item(12, 'x')] * 2))])])


class DecodingTest(ConnectedTestCase):
    def decode(self, entries, count=None):
        self.serve(packet(container(7, entries, count)))
        return self.await_packets(1)[0]

    def test_each_tag_as_value_and_as_item(self):
        for tag, data, expected in [
            (0, '', None), (1, int32(-7), -7), (2, struct.pack('<q', 2 ** 40), 2 ** 40), (13, '\xff' * 8, -1),
            (14, '\xfe\xff', -2), (15, '\xfd', -3), (1, int32(9) + 'more', 9), (5, '\2', True), (5, '\0', False),
            (4, struct.pack('<f', 1.5), 1.5), (6, struct.pack('<d', 0.1), 0.1), (3, 'abc\0', 'abc\0'), (11, 'a', 'a'),
            (12, '', ''), (7, container(7, [entry(-1, 0, '')]), {-1: None}), (7, container(8, [item(0, '')]), {}),
            (8, '', []),
        ]:
            message = self.decode([entry('v', tag, data), entry('l', 8, container(8, [item(tag, data)]))])
            self.assertEqual(repr((message['v'], message['l'])), repr((expected, [expected])))

    def test_a_bad_entry_is_dropped_and_its_neighbours_are_kept(self):
        for bad in [
            entry('x', 9, 'unknown'), raw_entry(14, int32(1), 0, ''), entry('k' * 255, 0, ''),
            raw_entry(3, 'open', 0, ''), raw_entry(3, '', 0, ''), raw_entry(1, '\1\0', 0, ''),
            raw_entry(3, '', 0, '', key_length=-1), entry('a', 12, '', length=-1), entry('x', 12, '', length=999),
            entry('a', 1, '\1\0\0'), entry('x', 6, '\0' * 7), entry('x', 5, ''),
        ]:
            self.assertEqual(self.decode([entry('a', 12, 'A'), bad, entry('b', 12, 'B')]), {'a': 'A', 'b': 'B'}, repr(bad))
        items = [item(12, 'A'), item(9, '?'), item(2, '\0' * 7), item(12, '', length=-5), item(12, 'B')]
        self.assertEqual(self.decode([entry('k' * 254, 8, container(8, items, 2 ** 31 - 1))]), {'k' * 254: ['A', 'B']})

    def test_the_count_limits_and_the_last_of_equal_keys_wins(self):
        entries = [entry(1, 12, 'old'), entry('1', 12, 'text'), entry(1, 12, 'new'), entry('late', 0, '')]
        self.assertEqual(self.decode(entries, 3), {1: 'new', '1': 'text'})
        self.assertEqual(len(self.decode(entries, 9)), 3)
        # A later value that is kept but cannot be decoded takes the key with it; one too short to keep does not.
        for later, expected in (entry('k', 9, '?'), {'b': 'B'}), (entry('k', 1, '\1\0\0'), {'k': 'old', 'b': 'B'}):
            self.assertEqual(self.decode([entry('k', 12, 'old'), later, entry('b', 12, 'B')]), expected)

    def test_nesting_beyond_200_levels_is_dropped(self):
        deep = reduce(lambda inner, _: container(8, [item(8, inner)]), range(5000), container(8, []))
        self.assertEqual(self.decode([entry('deep', 8, deep)]), {'deep': nested_lists(199)})

    def test_counts_beyond_the_bytes_reserve_no_room(self):
        # Each level claims the largest count and holds only the next, so each would reserve room for all the bytes.
        deep = reduce(lambda inner, _: container(7, [entry('d', 7, inner)], 2 ** 31 - 1), range(150), container(7, []))
        message, reserved = self.decode([entry('d', 7, deep)]), 0
        while message:
            reserved, message = reserved + sys.getsizeof(message) - sys.getsizeof({}), message['d']
        self.assertLess(reserved, 10 * len(deep))

    def test_a_large_message_comes_back_unchanged(self):
        message = {'key%d' % i: {'id': i, 'tags': ['a', i * 0.5, {i: []}]} for i in range(3000)}
        self.client.send(message)
        self.serve(packet(self.next_payload()))
        self.assertEqual(self.await_packets(1), [message])
