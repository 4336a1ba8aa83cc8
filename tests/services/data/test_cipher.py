import harness
from vantor2d import Xxt


class CipherTest(harness.TestCase):
    def test_texts_come_back(self):
        for text, digits in [('12345', 16), ('12345678', 16), ('123456789', 24), ('\xe4\xb8\xad' * 1000, 6000)]:
            secret = Xxt.encrypt(text)
            self.assertRegexpMatches(secret, '^[0-9A-F]{%d}$' % digits)
            self.assertEqual((Xxt.decrypt(secret), Xxt.decrypt(secret.lower())), (text, text))

    def test_short_and_ragged_input(self):
        self.assertEqual((Xxt.encrypt('1234'), Xxt.decrypt('41424344')), ('', ''))
        self.assertEqual(Xxt.decrypt('41424344454'), 'ABCDE')
        self.assertEqual(Xxt.decrypt(Xxt.encrypt('12345678') + '41424'), '12345678AB')
        self.assertEqual(Xxt.decrypt('4142zz4344'), 'AB')
        self.assertRaises(TypeError, Xxt.encrypt, 'zero\0byte')
