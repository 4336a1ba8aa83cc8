"""Starts the Python 3 peers for a test that runs inside the library."""

import json
import os
import select
import subprocess

import testhost
from harness import step_until


class Peer(object):
    def __init__(self, program, *options):
        self.process = subprocess.Popen([testhost.python3, '-B', os.path.join(testhost.support_dir, program)] +
                                        list(options), stdin=subprocess.PIPE, stdout=subprocess.PIPE, bufsize=-1,
                                        close_fds=True)
        self.greeting = self.process.stdout.readline().strip()

    def stop(self):
        self.process.kill()
        self.process.communicate()


class HttpPeer(Peer):
    """http_peer.py lists the options and the routes."""

    def __init__(self, *options):
        Peer.__init__(self, 'http_peer.py', *options)
        self.url = self.greeting


class TcpPeer(Peer):
    """tcp_peer.py lists the commands."""

    def __init__(self):
        Peer.__init__(self, 'tcp_peer.py')
        self.port = int(self.greeting)

    def do(self, *command):
        """Runs no frame while it waits for the answer."""
        self._ask(command)
        return json.loads(self.process.stdout.readline())

    def do_while_stepping(self, *command):
        self._ask(command)
        step_until(lambda: select.select([self.process.stdout], [], [], 0)[0], seconds=120)
        return json.loads(self.process.stdout.readline())

    def _ask(self, command):
        self.process.stdin.write(json.dumps(command) + '\n')
        self.process.stdin.flush()
