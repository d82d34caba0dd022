#!/usr/bin/env python3
"""Sizes coils by the detailed method over a table of tubes, settings, duties and air, and says
which sizings fail or miss their target (by more than 1e-3 of it), with the time they took.

    python3 bench/detailed_sizing_scan.py build/cli/ovrel-cli
"""
import itertools
import json
import subprocess
import sys
import time


def cases():
    for tube, seg, friction, sat, bends, duty, air in itertools.product(
            ["3", "4"], ["4", "10"], ["muller-steinhagen-heck", "lockhart-martinelli"],
            ["follows", "fixed"], ["on", "off"], ["8", "15", "25", "40"], ["25/17", "27/19.5"]):
        yield ["size", "--duty", duty, "--method", "detailed", "--tube", tube, "--air-on", air,
               "--detail", "segments=" + seg, "--detail", "friction=" + friction,
               "--detail", "saturation=" + sat, "--detail", "bends=" + bends, "--json"]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    program = sys.argv[1]
    failed = total = 0
    start = time.perf_counter()
    for args in cases():
        total += 1
        run = subprocess.run([program] + args, capture_output=True, text=True)
        duty = float(args[2])
        try:
            result = json.loads(run.stdout)
            met = result.get("SizingState") == 0 and abs(result["Qt"] - duty) < 1e-3 * duty
            what = "%s %.6f kW" % (result.get("Designation") or result.get("Model"), result["Qt"])
        except (ValueError, KeyError):
            met, what = False, run.stderr.strip()
        if not met:
            failed += 1
            print(" ".join(args[2:17:2]), "|", what)
    print("%d of %d sizings failed or missed, %.1f s" % (failed, total, time.perf_counter() - start))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
