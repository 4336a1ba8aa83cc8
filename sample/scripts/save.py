"""The player's name and victories, in the encrypted database."""
from vantor2d import ZQSqlite


def open_database():
    ZQSqlite.Connection('save.db')
    if ZQSqlite.createTable('CREATE TABLE player (name TEXT, victories INTEGER)', 'player'):
        ZQSqlite.insertData("INSERT INTO player VALUES ('', 0)")


def name():
    return _player()['name']


def set_name(text):
    # Statements run as they are given, so what the player typed must be quoted.
    ZQSqlite.updateData("UPDATE player SET name = '%s'" % text.replace("'", "''"))


def victories():
    return int(_player()['victories'])


def add_victory():
    ZQSqlite.updateData('UPDATE player SET victories = victories + 1')


def _player():
    return ZQSqlite.getDataInfo('SELECT * FROM player')[0]
