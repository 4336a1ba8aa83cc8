"""One small file of each kind that the engine reads."""
import json
import struct

from harness import write_file, write_png


def write_all():
    """Their paths, by kind."""
    picture = write_png('picture.png', 16, 16, (200, 100, 50, 128))
    samples = struct.pack('<h', 999) * 2000
    frame = '<key>name</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>'
    return {
        'picture': picture,
        'sound': write_file('sound.wav', 'RIFF%sWAVEfmt %sdata%s%s' % (
            struct.pack('<I', 36 + len(samples)), struct.pack('<IHHIIHH', 16, 1, 1, 22050, 44100, 2, 16),
            struct.pack('<I', len(samples)), samples)),
        'sheet': write_file('picture.plist', '<plist><dict><key>frames</key><dict>%s</dict></dict></plist>' % frame),
        'particles': write_file('particles.plist', '<plist><dict><key>TotalParticles</key><real>9</real></dict></plist>'),
        'table': write_file('table.csv', 'id,name\n1,a\n2,b\n'),
        'map': write_file('map.tmx', '''
            <map orientation="isometric" width="2" height="2" tilewidth="8" tileheight="8">
              <tileset firstgid="1" tilewidth="8" tileheight="8"><image source="picture.png"/></tileset>
              <layer name="name"><data encoding="csv">1,2,3,4</data></layer>
              <objectgroup name="name"><object name="name"/></objectgroup></map>'''),
        'screen': write_file('menu.screen', json.dumps({
            'screen': 1,
            'root': {'type': 'ListView', 'size': [900, 600], 'children': [
                {'type': 'Button', 'name': 'name', 'image': picture, 'size': [500, 400]}, {'type': 'Sprite', 'tag': 1}]},
            'timeline': {'duration': 9, 'animations': {'name': [0, 9]}, 'tracks': [
                {'node': 'name', 'property': 'scale', 'keys': [{'frame': 0, 'value': 1}, {'frame': 9, 'value': 2}]}]}})),
    }
