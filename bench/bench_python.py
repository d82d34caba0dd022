#!/usr/bin/env python3
"""Speed of the Python module: the time of one ovrel.rate call and the cases per second of
ovrel.rate_many on one core and on all cores.

    PYTHONPATH=build/python /usr/bin/python3 bench/bench_python.py [--cases 1000000]
"""

import argparse
import os
import time
import timeit

import numpy as np

import ovrel


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cases", type=int, default=1_000_000)
    parser.add_argument("--calls", type=int, default=20000)
    args = parser.parse_args()

    timer = timeit.Timer(lambda: ovrel.rate(velocity=2.7, evap=5.5))
    per_call = min(timer.repeat(repeat=3, number=args.calls)) / args.calls
    print(f"ovrel.rate: {per_call * 1e6:.1f} us per call")

    i = np.arange(args.cases)
    cases = {"velocity": 1.5 + (i % 31) * 0.05, "evap": 2.0 + (i % 17) * 0.5}
    for jobs in (1, os.cpu_count()):
        start = time.perf_counter()
        ovrel.rate_many(cases, jobs=jobs)
        seconds = time.perf_counter() - start
        print(f"rate_many, {args.cases} cases, jobs={jobs}: {seconds:.2f} s, "
              f"{args.cases / seconds:,.0f} cases/s")


if __name__ == "__main__":
    main()
