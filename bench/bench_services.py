# Run with: GALLIUM_NOOP=1
import csv
import random
import struct
import time

import harness
import measure
import peers
import vantor2d


def repeating_table():
    # Like a game's table of settings: an id and a name of its own in each row, then numbers from ranges of 3 to 1,000
    # values, so that most cells repeat.
    draw = random.Random(1).randrange
    ranges = (3, 5, 10, 10, 50, 100, 100, 100, 500, 1000)
    rows = [['column%d' % column for column in range(12)]]
    rows += [[str(100000 + row), 'name %d' % row] + [str(draw(size)) for size in ranges] for row in range(20000)]
    return ''.join(','.join(row) + '\n' for row in rows)


def distinct_table():
    # Like a table of units: few cells repeat, and ten rows have a quoted text with a separator and a doubled quote.
    # The reader keeps what lies between the first pair of quotes, so those rows are not held to csv's reading.
    chance = random.Random(2)
    lines = ['id,name,kind,health,attack,armour,speed,range,critical,dodge,picture,text']
    for row in range(20000):
        numbers = [str(chance.randrange(1, 100000)) for _ in range(4)]
        numbers += ['%.3f' % chance.uniform(0, 100) for _ in range(3)]
        text = '"Guards the gate, or so they say: ""never again"""' if row % 2000 == 7 else 'Unit %d of the %s' % (
            row, chance.choice(('north', 'south', 'west')))
        lines.append(','.join(['%d' % (500000 + row), 'unit_%05d' % row, chance.choice(('melee', 'ranged', 'magic'))]
                              + numbers + ['units/unit_%05d.png' % row, text]))
    return ''.join(line + '\n' for line in lines), set(range(7, 20000, 2000))


def read_a_table(title, name, text, quoted=()):
    path = harness.write_file(name, text)

    def own():
        return vantor2d.ext.SmartCSV().parse(path)

    def reference():
        with open(path, 'rb') as table:
            return list(csv.DictReader(table))

    mine, theirs = own(), reference()
    assert len(mine) == len(theirs)
    assert all(a == b for row, (a, b) in enumerate(zip(mine, theirs)) if row not in quoted)
    measure.compare(title, own, 'csv.DictReader', reference, at_most=1 / 3.0)


class Counter(vantor2d.ext.VXNetwork):
    received = 0

    def on_packet_in(self, message):
        self.received += 1


def drain_a_burst():
    scene, client, server = vantor2d.Scene(), Counter(), peers.TcpPeer()
    scene.addChild(client)
    vantor2d.Director.runWithScene(scene)
    client.set_remote('127.0.0.1', server.port)
    client.send({'n': 1})
    server.do('accept')
    payload = str(server.do_while_stepping('receive')).decode('hex')
    packet = struct.pack('<4I', 0, 0, len(payload) + 16, 0) + payload

    def seconds_a_packet(count):
        server.do_while_stepping('send', packet.encode('hex'), count)
        start, left = time.time(), count - client.received
        while client.received < count:
            harness.step(count - client.received)
        client.received = 0
        return (time.time() - start) / left

    small, large = map(min, zip(*[(seconds_a_packet(5000), seconds_a_packet(100000)) for _ in range(3)]))
    server.stop()
    measure.report('a frame that delivers one of 100,000 buffered packets', large, 's', 1.5, 'one of 5,000', small)


def main():
    read_a_table('SmartCSV on 20,000 rows of 12 columns whose cells repeat', 'table.csv', repeating_table())
    read_a_table('SmartCSV on 20,000 rows of mostly distinct cells', 'units.csv', *distinct_table())
    drain_a_burst()
