"""Run by Python 2.7: compile_python2.py ROOT ARCHIVE MODULE... writes the compiled modules into a zip archive.

Times are fixed and names are relative to ROOT, so that unchanged sources give an unchanged archive.
"""

import imp
import marshal
import os
import sys
import zipfile

NO_TIMESTAMP = b"\0\0\0\0"


def main(root, output, *modules):
    with zipfile.ZipFile(output, "w") as archive:
        for module in modules:
            with open(os.path.join(root, module), "U") as source:
                code = compile(source.read(), module, "exec", dont_inherit=True)
            entry = zipfile.ZipInfo(module + "c")
            entry.external_attr = 0o644 << 16
            archive.writestr(entry, imp.get_magic() + NO_TIMESTAMP + marshal.dumps(code), zipfile.ZIP_DEFLATED)


if __name__ == "__main__":
    try:
        main(*sys.argv[1:])
    except SyntaxError as error:
        sys.exit("%s:%s: %s" % (error.filename, error.lineno, error.msg))
