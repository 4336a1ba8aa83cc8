"""Timing and reporting for benchmarks, in Python 2.7 and 3."""

import json
import sys
import time

ROUNDS = 15
ROUND_SECONDS = 0.02


def report(title, value, unit, at_most, reference_name="", reference=None):
    """Hands scripts/bench one figure. `at_most` bounds its ratio to the reference or, without one, the figure."""
    figure = dict(title=title, value=value, unit=unit, at_most=at_most, reference_name=reference_name,
                  reference=reference)
    sys.stdout.write("FIGURE %s\n" % json.dumps(figure))


def best_times(*functions):
    """The seconds that one call of each function takes at best. They take turns, so that noise hits them alike."""
    counts = [_calls_per_round(function) for function in functions]
    rounds = [[_time(function, count) / count for function, count in zip(functions, counts)] for _ in range(ROUNDS)]
    return [min(times) for times in zip(*rounds)]


def compare(title, subject, reference_name, reference, at_most, operations=1):
    """Times two functions, each of which does `operations` operations a call, and reports the time of one."""
    own, other = best_times(subject, reference)
    report(title, own / operations, "s", at_most, reference_name, other / operations)


def _calls_per_round(function):
    count = 1
    while _time(function, count) < ROUND_SECONDS:
        count *= 2
    return count


def _time(function, count):
    calls = [None] * count
    start = time.time()
    for _ in calls:
        function()
    return time.time() - start
