import hashlib
import os
import subprocess

from harness import step, step_until
from wire import Client, ConnectedTestCase, container, entry, item, numbered, packet


def numbers(*values):
    return [{'n': value} for value in values]


class ConnectingTest(ConnectedTestCase):
    def test_the_first_send_connects_to_the_last_remote(self):
        self.client = self.add(Client())
        self.take_log()
        self.assertIs(self.client.send({}), False)
        self.assertEqual(self.take_log(), [])
        self.client.set_remote('localhost', self.server.port)
        self.assertRaises(ValueError, self.client.set_remote, 'h' * 256, 1)
        self.assertIs(self.client.alive(), False)
        self.connect()
        self.assertIs(self.client.alive(), True)
        log = self.take_log()
        self.assertRegexpMatches(log.pop(3), r'^reconnect wait for suscess\.\.\. \d+$')
        self.assertEqual(log, ['set remote target: localhost:%d!' % self.server.port, 'inet_addr: localhost',
                               'nslookup hostname: localhost...', 'reconnect request create suscess!'])

    def test_a_failed_attempt_is_never_alive(self):
        self.server.do('stop_listening')
        for host, accepted in [('127.0.0.1', True), ('no such host', False)]:
            self.client.set_remote(host, self.server.port)
            self.assertIs(self.client.send({}), accepted)
            step_until(lambda: self.client.alive() or 'connect has error' in ''.join(self.take_log()))
            self.assertFalse(self.client.alive())

    def test_descriptors_above_1023(self):
        subprocess.check_call(['prlimit', '--pid', str(os.getpid()), '--nofile=2048:'])
        self.client.close()
        for _ in range(1030):
            self.addCleanup(os.close, os.dup(1))
        self.connect()

    def test_destroying_the_object_hangs_up(self):
        self.client.removeFromParent()
        step()
        self.assertEqual(self.server.do('await_close'), '')
        self.assertEqual((self.client.send({}), self.client.alive(), self.client.close()), (False, False, None))


class TrafficTest(ConnectedTestCase):
    def test_30_megabytes_wait_for_a_server_that_stalls(self):
        expected = hashlib.sha256()
        for index in range(300):
            text = os.urandom(100) * 1000
            self.assertTrue(self.client.send({index: text}))
            expected.update(container(7, [entry(index, 12, text)]))
            if index % 10 == 0:
                step()
        self.assertTrue(self.client.alive())
        self.assertEqual(self.server.do_while_stepping('digest', 300), expected.hexdigest())

    def test_packets_split_at_every_byte(self):
        stream = numbered(1) + numbered(2)
        for cut in range(1, len(stream)):
            self.serve(stream[:cut])
            step(2)
            self.assertLessEqual(len(self.client.packets), cut // len(numbered(1)))
            self.serve(stream[cut:])
            self.assertEqual(self.await_packets(2), numbers(1, 2))

    def test_one_packet_a_frame_and_only_in_the_running_scene(self):
        self.client.retain()
        self.addCleanup(self.client.release)
        self.client.removeFromParentAndCleanup(False)
        self.serve(''.join(map(numbered, range(3))))
        step(3)
        self.assertEqual(self.client.packets, [])
        self.add(self.client)
        self.assertEqual(self.await_packets(1), numbers(0))
        step()
        self.assertEqual(self.client.packets, numbers(1))

    def test_payloads_without_entries_go_to_a_file(self):
        for payload in (container(8, [item(12, 'list')]), container(7, []), '\7', ''):
            self.serve(packet(payload) + numbered(1))
            self.assertEqual(self.await_packets(1), numbers(1))
            with open('d:\\nullpacket.data', 'rb') as dump:
                self.assertEqual(dump.read(), payload)


class EndingTest(ConnectedTestCase):
    def say_and_hang_up(self, data, reset=False):
        self.serve(data)
        self.server.do('close', reset)

    def test_last_words_are_delivered(self):
        for reset, still_sending in [(False, False), (False, True), (True, False), (True, True)]:
            self.say_and_hang_up(''.join(map(numbered, range(5))), reset)
            if still_sending:
                self.client.send({})
            step_until(lambda: not self.client.alive())
            self.assertLess(len(self.client.packets), 5)
            self.assertEqual(self.await_packets(5), numbers(*range(5)))
            self.connect()

    def test_a_broken_last_packet_does_not_spoil_the_next_connection(self):
        self.say_and_hang_up(numbered(1) * 50 + numbered(2)[:20])
        step_until(lambda: not self.client.alive())
        self.connect()
        self.serve(numbered(3))
        self.assertEqual(self.await_packets(51), numbers(1) * 50 + numbers(3))

    def test_the_script_drops_what_is_buffered(self):
        for end in (self.client.close, lambda: self.client.set_remote('127.0.0.1', self.server.port)):
            self.serve(numbered(1) * 5)
            self.await_packets(1)
            self.client.send({'never': 'written'})
            end()
            step(3)
            self.assertEqual((self.client.alive(), self.client.packets), (False, []))
            self.assertEqual(self.server.do('await_close'), '')
            self.connect()

    def test_an_impossible_length_ends_the_connection(self):
        for total in (0, 15, 2 ** 26 + 1, 2 ** 32 - 1):
            self.serve(numbered(1) + packet('', total) + numbered(2))
            step_until(lambda: not self.client.alive())
            step(3)
            self.assertEqual(self.await_packets(1), numbers(1))
            self.assertIn('length %d' % total, ''.join(self.take_log()))
            self.connect()


class HandlerTest(ConnectedTestCase):
    def react(self, reaction):
        self.client.reaction = reaction
        self.serve(numbered(1) + numbered(2))
        step_until(lambda: self.client.packets)
        self.client.reaction = lambda: None
        step(3)
        return self.await_packets(1)

    def test_it_may_raise_or_send(self):
        with self.assertPrintsError('ZeroDivisionError'):
            self.assertEqual(self.react(lambda: 1 / 0), numbers(1, 2))
        self.assertEqual(self.react(lambda: self.client.send([])), numbers(1, 2))
        self.assertEqual(self.next_payload(), container(8, []))

    def test_it_may_reconnect_or_destroy_its_object(self):
        self.assertEqual(self.react(lambda: (self.client.close(), self.client.send([]))), numbers(1))
        self.server.do('accept')
        self.assertEqual(self.next_payload(), container(8, []))
        self.assertEqual(self.react(self.client.removeFromParent), numbers(1))
        self.assertEqual(self.server.do('await_close'), '')
