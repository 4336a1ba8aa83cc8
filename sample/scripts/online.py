"""The talk with the game server. Without a server no answer comes, and the game goes on."""
from vantor2d import Director, ext

_connection = None


class Connection(ext.VXNetwork):
    def __init__(self, port):
        self.handlers = {}
        self.set_remote('127.0.0.1', port)

    def on_packet_in(self, message):
        handler = self.handlers.pop(message['cmd'], None)
        if handler:
            handler(message)


def connect(port):
    global _connection
    if port:
        _connection = Connection(int(port))
        # A connection works only while it runs in a scene. The notification node runs through all of them.
        Director.setNotificationNode(_connection)


def ask(command, on_answer, **fields):
    if _connection:
        _connection.handlers[command] = on_answer
        _connection.send(dict(fields, cmd=command))
