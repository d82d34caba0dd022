#!/usr/bin/env python3
"""Speed of the Python module: the time of one ovrel.rate call (and of its parts and of the
other calls), and the cases per second of ovrel.rate_many on one core and on all cores, from
NumPy columns and from columns of texts.

    PYTHONPATH=build/python /usr/bin/python3 bench/bench_python.py [--cases 1000000]

Times per call are medians of --repeats runs of --calls calls each.
"""

import argparse
import os
import statistics
import time
import timeit

import numpy as np

import ovrel


def per_call(call, calls, repeats):
    """The median time of one call, in microseconds."""
    runs = timeit.Timer(call).repeat(repeat=repeats, number=calls)
    return statistics.median(runs) / calls * 1e6


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cases", type=int, default=1_000_000)
    parser.add_argument("--calls", type=int, default=20000)
    parser.add_argument("--repeats", type=int, default=7)
    args = parser.parse_args()

    def time_of(call):
        return per_call(call, args.calls, args.repeats)

    print(f"ovrel.rate: {time_of(lambda: ovrel.rate(velocity=2.7, evap=5.5)):.2f} us per call (median)")
    # Its parts, as a document does them one by one.
    doc = ovrel.Document(velocity=2.7, evap=5.5)
    doc.solve()
    parts = {
        "ovrel.Document(...)": lambda: ovrel.Document(velocity=2.7, evap=5.5),
        "Document.solve after an edit": lambda: (doc.set_evap_temp(5.5), doc.solve()),
        "Document.results": doc.results,
        "ovrel.rate(air_on=..., refrigerant=...)":
            lambda: ovrel.rate(air_on="27/19", refrigerant="R410A", evap=4),
        "ovrel.psychro": lambda: ovrel.psychro(0, 25, 17),
        "ovrel.barometer": lambda: ovrel.barometer(altitude=1650),
        "ovrel.refrigerant": lambda: ovrel.refrigerant("R134a", -10, superheat=5),
        "ovrel.refrigerants": ovrel.refrigerants,
        "ovrel.geometry": lambda: ovrel.geometry("544 920 4r 12f 7c"),
        "ovrel.locations(search=...)": lambda: ovrel.locations(search="denver"),
    }
    for name, call in parts.items():
        print(f"  {name}: {time_of(call):.2f} us per call")

    i = np.arange(args.cases)
    numeric = {"velocity": 1.5 + (i % 31) * 0.05, "evap": 2.0 + (i % 17) * 0.5}
    texts = dict(numeric)
    texts["air-on"] = [("27/19", "25/17", "30/22", "26/18.5")[k % 4] for k in range(args.cases)]
    texts["refrigerant"] = [("R22", "R410A", "R134a")[k % 3] for k in range(args.cases)]
    for label, cases in (("NumPy columns", numeric), ("with air-on and refrigerant texts", texts)):
        for jobs in (1, os.cpu_count()):
            start = time.perf_counter()
            ovrel.rate_many(cases, jobs=jobs)
            seconds = time.perf_counter() - start
            print(f"rate_many, {args.cases} cases, {label}, jobs={jobs}: {seconds:.2f} s, "
                  f"{args.cases / seconds:,.0f} cases/s")


if __name__ == "__main__":
    main()
