"""Payloads and packets put together by hand, and a test case with a connected client."""

import struct

import harness
import peers
import vantor2d


def container(tag, parts, count=None):
    return struct.pack('<Bi', tag, len(parts) if count is None else count) + ''.join(parts)


def item(tag, value, length=None):
    return struct.pack('<Bi', tag, len(value) if length is None else length) + value


def raw_entry(key_tag, key, tag, value, key_length=None, length=None):
    return item(key_tag, key, key_length)[:5] + item(tag, value, length)[:5] + key + value


def entry(key, tag, value, **lengths):
    key_tag, key = (3, key + '\0') if isinstance(key, str) else (1, int32(key))
    return raw_entry(key_tag, key, tag, value, **lengths)


def int32(number):
    return struct.pack('<i', number)


def packet(payload, total=None):
    """Only the total length is right: a receiver looks at nothing else."""
    return struct.pack('<4I', 0xBAD, 0xBAD, len(payload) + 16 if total is None else total, 0xBAD) + payload


def numbered(number):
    return packet(container(7, [entry('n', 1, int32(number))]))


class Client(vantor2d.ext.VXNetwork):
    def __init__(self):
        self.packets = []
        self.reaction = lambda: None

    def on_packet_in(self, message):
        self.packets.append(message)
        self.reaction()


class ConnectedTestCase(harness.SceneTestCase):
    def setUp(self):
        harness.SceneTestCase.setUp(self)
        self.server = peers.TcpPeer()
        self.addCleanup(self.server.stop)
        self.client = self.add(Client())
        self.client.set_remote('127.0.0.1', self.server.port)
        self.connect()

    def connect(self):
        self.assertIs(self.client.send({}), True)
        self.server.do('accept')
        self.assertEqual(self.next_payload(), container(7, []))

    def next_payload(self):
        return str(self.server.do_while_stepping('receive')).decode('hex')

    def serve(self, data):
        self.server.do('send', data.encode('hex'))

    def await_packets(self, count):
        harness.step_until(lambda: len(self.client.packets) >= count)
        packets, self.client.packets = self.client.packets, []
        return packets
