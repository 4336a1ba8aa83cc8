"""The sample game."""


def __GameMain__():
    print "The sample game is running."
