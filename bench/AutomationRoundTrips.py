#!/usr/bin/env python3
"""Round trips per second between a Python client (python3-dbus) and the coil automation
object: a property read, a property write and Solve, each a blocking call answered before the
next is made; and for comparison the bus's own ping of the server's connection, which no code
of ours answers.

    dbus-run-session -- /usr/bin/python3 bench/AutomationRoundTrips.py \\
        --host build/tests/automation/AutomationTestHost

--host starts that server on the session bus first; without it the program already on the
bus (a running ovrel) is measured, and its coil is changed by the write and the solves.
"""

import argparse
import subprocess
import sys
import time

import dbus

SERVICE = "org.pellucor.Ovrel"
PATH = "/org/pellucor/Ovrel/DxCoil"
INTERFACE = "org.pellucor.Ovrel.DxCoil"


def rate(call, seconds):
    """Calls per second of `call` over about `seconds`, after a short warm-up."""
    for _ in range(50):
        call()
    count, start = 0, time.perf_counter()
    while True:
        for _ in range(50):
            call()
        count += 50
        elapsed = time.perf_counter() - start
        if elapsed >= seconds:
            return count / elapsed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", help="server program to start on the session bus first")
    parser.add_argument("--seconds", type=float, default=2.0, help="time per measurement")
    args = parser.parse_args()

    host = subprocess.Popen([args.host]) if args.host else None
    try:
        bus = dbus.SessionBus()
        deadline = time.monotonic() + 10
        while not bus.name_has_owner(SERVICE):
            if time.monotonic() > deadline or (host and host.poll() is not None):
                sys.exit(f"no {SERVICE} on the session bus")
            time.sleep(0.02)
        obj = bus.get_object(SERVICE, PATH)
        props = dbus.Interface(obj, "org.freedesktop.DBus.Properties")
        coil = dbus.Interface(obj, INTERFACE)

        te = dbus.Double(float(props.Get(INTERFACE, "EvapTemp")))
        peer = dbus.Interface(obj, "org.freedesktop.DBus.Peer")
        figures = [
            ("Peer.Ping (the bus alone)", lambda: peer.Ping()),
            ("property read (Get Qt)", lambda: props.Get(INTERFACE, "Qt")),
            ("property write (Set EvapTemp)", lambda: props.Set(INTERFACE, "EvapTemp", te)),
            ("Solve", lambda: coil.Solve()),
        ]
        for name, call in figures:
            per_second = rate(call, args.seconds)
            print(f"{name:32s} {per_second:8.0f} round trips/s  {1e6 / per_second:7.1f} us each")
    finally:
        if host:
            host.terminate()
            host.wait(10)


if __name__ == "__main__":
    main()
