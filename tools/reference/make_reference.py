"""Writes docs/reference, one page a module, from the binding tables of the library it runs in.

Run it with scripts/reference. Every fact on the pages comes from the tables: the modules, bases and doc strings of the
types, the types of each member's arguments and result, and whether a property can be read and set. Only the lines in
descriptions.txt, keyed by Type.member, are written by hand.
"""
import os
import re

import testhost

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUTPUT = os.path.join(ROOT, 'docs', 'reference')
DESCRIPTIONS = os.path.join(HERE, 'descriptions.txt')
NO_MODULE = 'no-module'

# The interpreter's format units, as the pages name them.
UNITS = {'O': 'object', 's': 'str', 'z': 'str or None', 'i': 'int', 'I': 'int', 'l': 'int', 'k': 'int', 'h': 'int',
         'H': 'int', 'b': 'int (0 to 255)', 'B': 'int', 'f': 'float', 'd': 'float'}


def read_descriptions(path=DESCRIPTIONS):
    """{key: line} from lines of the form `Type.member  what it does`; # starts a comment."""
    descriptions = {}
    with open(path) as source:
        for line in source:
            line = line.split(' #', 1)[0].rstrip() if not line.startswith('#') else ''
            if line:
                key, text = line.split(None, 1)
                assert key not in descriptions, 'described twice: ' + key
                descriptions[key] = text.strip()
    return descriptions


class Reference(object):
    def __init__(self, rows):
        self.rows = [row for row in rows if row['bound'] and row['name'] != 'ClassBase']
        self.by_record = dict((row['record'], row) for row in self.rows)
        names = [row['name'] for row in self.rows]
        for row in self.rows:
            row['module'] = row['module'] or NO_MODULE
            row['key'] = row['name'] if names.count(row['name']) == 1 else row['module'] + '.' + row['name']
        # An engine class is shown as the first type that acts on it; the table lists bases before what derives.
        self.by_engine = {}
        for row in self.rows:
            if row['engine'] and row['module'] != NO_MODULE:
                self.by_engine.setdefault(row['engine'], row)

    def modules(self):
        return sorted(set(row['module'] for row in self.rows), key=lambda name: (name == NO_MODULE, name))

    def keys(self):
        """Every key that descriptions.txt may use."""
        keys = set()
        for row in self.rows:
            keys.add(row['key'])
            keys.update(row['key'] + '.' + member['name'] for member in row['members'])
        return keys

    def link(self, row, page):
        anchor = '#' + re.sub(r'[^a-z0-9_-]', '', row['name'].lower())
        target = anchor if row['module'] == page else row['module'] + '.md' + anchor
        return '[%s](%s)' % (row['name'], target)

    def type_text(self, text, page):
        if text.startswith('engine:'):
            engine = text[len('engine:'):]
            row = self.by_engine.get(engine)
            return self.link(row, page) if row else engine.split('::')[-1]
        for row in self.rows:
            if row['name'] == text and row['module'] != NO_MODULE:
                return self.link(row, page)
        return text

    def arguments(self, member, page):
        if member['form']:
            return self.form_arguments(member['form'], member['keywords'])
        texts = [self.type_text(text, page) for text in member['parameters']]
        names = member['keywords']
        if names:
            texts = ['%s: %s' % (name, text) for name, text in zip(names, texts)]
        required, optional = texts[:member['required']], texts[member['required']:]
        return ', '.join(required + (['[' + ', '.join(optional) + ']'] if optional else []))

    @staticmethod
    def form_arguments(form, names):
        required, optional = [], []
        into = required
        units = re.findall(r'\||[A-Za-z]#?', form)
        for unit in units:
            if unit == '|':
                into = optional
                continue
            text = UNITS.get(unit.rstrip('#'), unit)
            if names:
                text = '%s: %s' % (names[len(required) + len(optional)], text)
            into.append(text)
        return ', '.join(required + (['[' + ', '.join(optional) + ']'] if optional else []))

    def shown(self, row, member, page, descriptions):
        """What a reader sees of a member in a row's section."""
        return (member['kind'], self.arguments(member, page), self.type_text(member['result'], page),
                member['readable'], member['writable'], descriptions.get(row['key'] + '.' + member['name'], ''))

    def inherited_alike(self, row, member, page, descriptions):
        """Whether the first base that has the member, in the order that Python looks, shows it the same."""
        for base in self.ancestors(row):
            for other in base['members']:
                if other['name'] == member['name']:
                    return self.shown(base, other, page, descriptions) == self.shown(row, member, page, descriptions)
        return False

    def ancestors(self, row):
        """The bases in lookup order: depth first, left to right, each once and after all that derive from it."""
        order = []

        def visit(current):
            for record in current['bases']:
                base = self.by_record.get(record)
                if base is not None:
                    order[:] = [other for other in order if other is not base]
                    order.append(base)
                    visit(base)

        visit(row)
        return order

    def page(self, module, descriptions):
        rows = [row for row in self.rows if row['module'] == module]
        if module == NO_MODULE:
            lines = ['# Types in no module', '',
                     'No module holds these types, so a script cannot name them; it meets their objects only as results '
                     'of other members, and some of them not at all.', '']
        else:
            lines = ['# %s' % module, '', '`import %s`' % module, '']
        lines += ['Generated from the binding tables by `scripts/reference`; do not edit. '
                  '[All modules](README.md).', '']
        for row in rows:
            lines += self.section(row, module, descriptions)
        return '\n'.join(lines).rstrip() + '\n'

    def section(self, row, page, descriptions):
        lines = ['## %s' % row['name'], '']
        facts = ['module `%s`' % row['module']] if row['module'] != NO_MODULE else []
        bases = [self.by_record[base] for base in row['bases'] if base in self.by_record]
        facts.append('bases: ' + (', '.join(self.link(base, page) for base in bases) if bases else 'none'))
        facts.append('doc "%s"' % row['doc'])
        lines += ['; '.join(facts) + '.', '']
        if row['key'] in descriptions:
            lines += [descriptions[row['key']], '']

        members = row['members']
        constructor = [member for member in members if member['kind'] == 'constructor']
        if not row['instantiable']:
            lines += ['Calling the type gives None: its members are used on the type itself.', '']
        elif constructor and self.arguments(constructor[0], page):
            text = '`%s(%s)`' % (row['name'], self.arguments(constructor[0], page))
            note = descriptions.get(row['key'] + '.__init__')
            lines += ['Constructor: %s%s' % (text, ': ' + note if note else '.'), '']
        else:
            # A member without parameters ignores any arguments, a constructor as a method does.
            note = descriptions.get(row['key'] + '.__init__') if constructor else None
            lines += ['Constructor: `%s()`, which takes any arguments and ignores them%s' % (
                row['name'], '; ' + note if note else '.'), '']

        # A member that the type defines again as a base already shows it is left to the base's section.
        members = [member for member in members
                   if member['kind'] == 'constructor' or not self.inherited_alike(row, member, page, descriptions)]
        methods = [member for member in members if member['kind'] in ('method', 'static method')]
        if methods:
            lines += ['| Method | Arguments | Result | What it does |', '|---|---|---|---|']
            for member in methods:
                name = '`%s`' % member['name'] + (' (static)' if member['kind'] == 'static method' else '')
                lines.append('| %s | %s | %s | %s |' % (
                    name, self.arguments(member, page) or 'none', self.type_text(member['result'], page),
                    descriptions.get(row['key'] + '.' + member['name'], '')))
            lines.append('')
        properties = [member for member in members if member['kind'] == 'property']
        if properties:
            lines += ['| Property | Type | Access | What it holds |', '|---|---|---|---|']
            for member in properties:
                access = {(True, True): 'get, set', (True, False): 'get', (False, True): 'set only'}[
                    (member['readable'], member['writable'])]
                lines.append('| `%s` | %s | %s | %s |' % (
                    member['name'], self.type_text(member['result'], page), access,
                    descriptions.get(row['key'] + '.' + member['name'], '')))
            lines.append('')
        if bases:
            lines += ['And all that %s %s.' % (' and '.join(self.link(base, page) for base in bases),
                                               'has' if len(bases) == 1 else 'have'), '']
        return lines

    def index(self):
        lines = ['# Reference', '',
                 'Every type that scripts can use, one page a module, generated from the binding tables by '
                 '`scripts/reference`; do not edit. Each member shows the types of its arguments (those in brackets '
                 'may be left out) and of its result, and each property whether it can be read and set. A member whose '
                 'arguments are none takes any and ignores them. A value of the wrong type for an argument of a bound '
                 'type, such as a Size where a Vec2 is asked for, makes the call do nothing; '
                 '[the guide](../guide/README.md) says more. A type lists only the members that it adds or shows '
                 'otherwise than its bases do; the rest are in its bases\' sections.', '']
        for module in self.modules():
            rows = [row for row in self.rows if row['module'] == module]
            title = 'Types in no module' if module == NO_MODULE else '`%s`' % module
            lines.append('- [%s](%s.md): %s' % (title, module, ', '.join(self.link(row, None) for row in rows)))
        return '\n'.join(lines) + '\n'


def pages(rows=None, descriptions=None):
    """{file name: text} of every page."""
    reference = Reference(rows if rows is not None else testhost.binding_reference())
    descriptions = read_descriptions() if descriptions is None else descriptions
    result = dict((module + '.md', reference.page(module, descriptions)) for module in reference.modules())
    result['README.md'] = reference.index()
    return result


def main():
    written = pages()
    if not os.path.isdir(OUTPUT):
        os.makedirs(OUTPUT)
    for name in os.listdir(OUTPUT):
        if name.endswith('.md') and name not in written:
            os.remove(os.path.join(OUTPUT, name))
    for name, text in sorted(written.items()):
        with open(os.path.join(OUTPUT, name), 'w') as page:
            page.write(text)
