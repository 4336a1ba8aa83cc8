"""The random driver's own rule: a seed that runs past its time limit fails, and names itself."""
import unittest

import test_random_calls


class TimeLimitTest(unittest.TestCase):
    def test_a_seed_past_its_time_limit_fails(self):
        driver = test_random_calls.Driver(7, False, 0)
        with self.assertRaisesRegexp(AssertionError, '^seed 7 ran past its time limit of 0 s after [1-9]'):
            driver.run(10000)
        self.assertLess(driver.calls, 100)
