class PackageError(Exception):
    """A fault in a game's sources or in the command line. It is reported in one line, without a traceback."""
