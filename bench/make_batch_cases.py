#!/usr/bin/env python3
"""Writes a deterministic CSV of varied rating cases for `ovrel-cli rate --batch`.

    bench/make_batch_cases.py [N] > cases.csv      (N cases, 1000000 by default)

The cases vary the maker, the coil (height, width, rows, fins, circuits), the refrigerant,
the entering air, the face velocity and the evaporating temperature; consecutive lines
alternate makers and refrigerants, as a sweep over a design space does.
"""
import sys

MAKERS = ["Typical", "Dorvane", "ZQ"]
REFRIGERANTS = ["R22", "R134a", "R410A", "R407C", "R717"]
AIRS = ["27/19", "24/17", "30/22", "26/18.5", "22/15", "32/23.5", "25"]
COILS = [(544, 920, 4, 12, 7), (305, 610, 2, 8, 2), (1000, 2000, 6, 14, 20),
         (600, 900, 4, 10, 8), (800, 1500, 3, 12, 10), (450, 700, 8, 10, 6)]


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    out = sys.stdout
    out.write("maker,model,refrigerant,air-on,velocity,evap\n")
    lines = []
    for i in range(n):
        h, w, r, f, c = COILS[(i // 15) % len(COILS)]
        rows = 1 + (r + i // 90) % 8
        model = f"{h} {w} {rows}r {f}f {c}c"
        velocity = 1.5 + 0.1 * (i % 21)
        evap = -5 + (i * 7) % 17 * 0.5
        lines.append(f"{MAKERS[i % 3]},{model},{REFRIGERANTS[i % 5]},{AIRS[(i // 3) % 7]},"
                     f"{velocity:.1f},{evap:g}\n")
        if len(lines) >= 65536:
            out.write("".join(lines))
            lines.clear()
    out.write("".join(lines))


if __name__ == "__main__":
    main()
