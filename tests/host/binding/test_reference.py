"""docs/reference is what the binding tables say, and what scripts find on the types."""
import glob
import os
import re
import sys

import harness
import testhost

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '..')
sys.path.append(os.path.join(ROOT, 'tools', 'reference'))
import make_reference  # noqa: E402

KINDS = {'method': 'method_descriptor', 'static method': 'staticmethod', 'property': 'getset_descriptor'}


def module_named(name):
    module = __import__(name)
    for part in name.split('.')[1:]:
        module = getattr(module, part)
    return module


class ReferenceTest(harness.TestCase):
    def setUp(self):
        harness.TestCase.setUp(self)
        self.rows = testhost.binding_reference()
        self.reference = make_reference.Reference(self.rows)

    def test_the_pages_are_those_the_tables_make(self):
        expected = make_reference.pages(self.rows)
        folder = make_reference.OUTPUT
        present = sorted(name for name in os.listdir(folder) if name.endswith('.md'))
        self.assertEqual(present, sorted(expected), 'run scripts/reference')
        differing = [name for name in present if open(os.path.join(folder, name)).read() != expected[name]]
        self.assertEqual(differing, [], 'the tables have changed: run scripts/reference')

    def test_every_description_names_a_type_or_member_that_exists(self):
        self.assertEqual(sorted(set(make_reference.read_descriptions()) - self.reference.keys()), [])

    def test_nine_rows_in_ten_say_what_the_member_does(self):
        rows = [line for text in make_reference.pages(self.rows).values() for line in text.splitlines()
                if line.startswith('| `')]
        described = [line for line in rows if line.rsplit('|', 2)[1].strip()]
        self.assertGreaterEqual(len(described), 0.9 * len(rows), '%d of %d rows described' % (len(described), len(rows)))

    def test_the_facts_are_what_scripts_find_on_the_types(self):
        for row in self.reference.rows:
            if row['module'] == make_reference.NO_MODULE:
                continue
            cls = getattr(module_named(row['module']), row['name'])
            self.assertEqual((cls.__doc__, [base.__name__ for base in cls.__bases__]),
                             (row['doc'], [self.reference.by_record[base]['name'] for base in row['bases']] or
                              ['object']), row['name'])
            members = dict((member['name'], member) for member in row['members'] if member['kind'] != 'constructor')
            own = dict((name, type(value).__name__) for name, value in vars(cls).items() if not name.startswith('__'))
            self.assertEqual(own, dict((name, KINDS[member['kind']]) for name, member in members.items()), row['name'])

    def test_the_guide_names_only_members_that_the_types_have(self):
        types = {}
        for row in self.reference.rows:
            if row['module'] != make_reference.NO_MODULE:
                types.setdefault(row['name'], []).append(getattr(module_named(row['module']), row['name']))
        mention = re.compile(r'`(?:(?:vantor2d\.)?(?:ui|vx|ext|ac|transition|vxs)\.)?([A-Z]\w*)(?:\([^`]*?\))?\.(\w+)')
        missing, checked = [], 0
        for path in sorted(glob.glob(os.path.join(ROOT, 'docs', 'guide', '*.md'))) + [os.path.join(ROOT, 'README.md')]:
            with open(path) as page:
                for name, member in mention.findall(page.read()):
                    if name in types:
                        checked += 1
                        if not any(hasattr(cls, member) for cls in types[name]):
                            missing.append('%s: %s.%s' % (os.path.basename(path), name, member))
        self.assertEqual(missing, [])
        self.assertGreater(checked, 25)

    def test_a_type_shows_only_what_it_adds_or_shows_otherwise_than_its_bases(self):
        def member(name, kind='method', parameters=(), result='None', readable=False, writable=False):
            return {'name': name, 'kind': kind, 'parameters': list(parameters), 'required': len(parameters),
                    'keywords': [], 'form': '', 'result': result, 'readable': readable, 'writable': writable}

        def row(record, name, bases, members):
            return {'record': record, 'name': name, 'doc': 'Python %s Object' % name, 'module': 'm', 'bases': bases,
                    'bound': True, 'engine': None, 'instantiable': True, 'has_init': True, 'members': members}

        step, size = member('step', parameters=['float']), member('Size', 'property', result='int', readable=True,
                                                                  writable=True)
        rows = [row(1, 'Base', [], [step, size, member('pause'), member('reset')]),
                row(2, 'Middle', [1], [member('reset', parameters=['int'])]),
                row(3, 'Leaf', [2], [member('__init__', 'constructor'), step,
                                     member('Size', 'property', result='int', readable=True),
                                     member('pause'), member('reset'), member('own')])]
        page = make_reference.pages(rows, {'Leaf.pause': 'pauses the leaf'})['m.md']
        leaf = page[page.index('## Leaf'):]
        self.assertIn('Constructor: `Leaf()`, which takes any arguments and ignores them.', leaf)
        shown = re.findall(r'^\| `(\w+)`', leaf, re.M)
        # step is as on Base; Size can no longer be set; pause is described; reset takes no int, unlike Middle's.
        self.assertEqual(sorted(shown), ['Size', 'own', 'pause', 'reset'])

    def test_a_static_method_takes_the_arguments_that_its_facts_name(self):
        checked = 0
        for row in self.reference.rows:
            for member in row['members']:
                if member['kind'] != 'static method' or not member['parameters'] or row['module'] == 'no-module':
                    continue
                method = getattr(getattr(module_named(row['module']), row['name']), member['name'])
                too_many = [None] * (len(member['parameters']) + 1)
                too_few = [None] * (member['required'] - 1) if member['required'] else None
                for arguments in filter(lambda given: given is not None, (too_few, too_many)):
                    try:
                        method(*arguments)
                        self.fail('%s.%s took %d arguments' % (row['name'], member['name'], len(arguments)))
                    except TypeError:
                        pass
                checked += 1
        self.assertGreater(checked, 50)
