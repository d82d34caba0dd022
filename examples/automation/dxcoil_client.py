#!/usr/bin/env python3
"""Rates a coil through the automation object of the running Ovrel: sets the coil model, the
entering air, the airflow and the evaporating temperature, solves and prints the duties.

The program must be running, or registered with "ovrel --regserver" so that this call starts
it. Values are in base units: degC, m3/s, kW. Needs python3-dbus.

    dxcoil_client.py --model "600 x 900 4r 10f 8c" --air-on 27/19 --airflow 1.2 --evap 4
"""

import argparse
import sys

import dbus

SERVICE = "org.pellucor.Ovrel"
PATH = "/org/pellucor/Ovrel/DxCoil"
INTERFACE = "org.pellucor.Ovrel.DxCoil"
CALC_STATES = ["None", "Iterating", "CountOut", "Aborted", "TimeOut", "DataError"]


class DxCoil:
    """The main window's coil: properties are read and written through
    org.freedesktop.DBus.Properties, Solve is a method of the coil's interface."""

    def __init__(self, bus):
        obj = bus.get_object(SERVICE, PATH)
        self._props = dbus.Interface(obj, "org.freedesktop.DBus.Properties")
        self._coil = dbus.Interface(obj, INTERFACE)

    def get(self, name):
        return self._props.Get(INTERFACE, name)

    def set(self, name, value):
        if isinstance(value, str):
            value = dbus.String(value)
        else:
            value = dbus.Double(value)
        self._props.Set(INTERFACE, name, value)

    def solve(self):
        return float(self._coil.Solve())

    def set_entering_air(self, db, wb, tolerance=1e-4, passes=30):
        """A wet bulb put keeps the relative humidity, so the dry bulb moves with it; putting
        both again brings the entering air to db/wb within the tolerance (K)."""
        for _ in range(passes):
            self.set("DBon", db)
            self.set("WBon", wb)
            if abs(float(self.get("DBon")) - db) <= tolerance:
                return


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--model", default="600 x 900 4r 10f 8c", help="coil designation")
    parser.add_argument("--air-on", default="27/19", help="entering dry bulb/wet bulb, degC")
    parser.add_argument("--airflow", type=float, default=1.2, help="air volume flow, m3/s")
    parser.add_argument("--evap", type=float, default=4.0, help="evaporating temperature, degC")
    args = parser.parse_args()
    try:
        db, wb = (float(v) for v in args.air_on.split("/"))
    except ValueError:
        parser.error("--air-on takes db/wb, e.g. 27/19")

    try:
        coil = DxCoil(dbus.SessionBus())
        coil.set("Model", args.model)
        coil.set_entering_air(db, wb)
        coil.set("InletAirflow", args.airflow)
        coil.set("EvapTemp", args.evap)
        duty = coil.solve()
        state = int(coil.get("CalcState"))
        print(f"Model           {coil.get('Model')}")
        print(f"Entering air    {float(coil.get('DBon')):.2f}/{float(coil.get('WBon')):.2f} degC")
        print(f"Total duty      {duty:.3f} kW")
        print(f"Sensible duty   {float(coil.get('Qs')):.3f} kW")
        print(f"Leaving air     {float(coil.get('DBo')):.2f}/{float(coil.get('WBo')):.2f} degC")
        print(f"CalcState       {state} ({CALC_STATES[state] if state < len(CALC_STATES) else '?'})")
    except dbus.exceptions.DBusException as e:
        # A refused value comes back with the program's own message.
        print(f"dxcoil_client: {e.get_dbus_message()} ({e.get_dbus_name()})", file=sys.stderr)
        return 1
    return 0 if state == 0 else 3


if __name__ == "__main__":
    sys.exit(main())
