#!/usr/bin/env python3
"""The client examples against the test host on the session bus of dbus-run-session: the
Python client and the gdbus script print the duties the object reports, and a refused value
reaches a Python client as a D-Bus error with the program's own message.

ClientExamplesTest.py TEST_HOST EXAMPLES_FOLDER   (exit status 77: skipped)
"""

import os
import subprocess
import sys
import time
import unittest

try:
    import dbus
except ImportError:
    print("skipped: this Python has no D-Bus module (Debian's python3-dbus; scripts/setup "
          "installs it)")
    sys.exit(77)

SERVICE = "org.pellucor.Ovrel"
PATH = "/org/pellucor/Ovrel/DxCoil"
INTERFACE = "org.pellucor.Ovrel.DxCoil"
HOST = EXAMPLES = ""
CASE = ["600 x 900 4r 10f 8c", "27", "19", "1.2", "4"]  # model, db, wb, airflow, evap


def fields(output):
    """The example's lines as {label: value}: "Total duty      29.329 kW" -> "29.329 kW"."""
    return {line[:16].strip(): line[16:].strip() for line in output.splitlines()}


class ClientExamples(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.host = subprocess.Popen([HOST])
        bus = dbus.SessionBus()
        deadline = time.monotonic() + 10
        while not bus.name_has_owner(SERVICE):
            if cls.host.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("the test host did not come up on the bus")
            time.sleep(0.02)
        cls.props = dbus.Interface(bus.get_object(SERVICE, PATH), "org.freedesktop.DBus.Properties")

    @classmethod
    def tearDownClass(cls):
        cls.host.terminate()
        cls.host.wait(10)

    def number(self, name):
        return float(self.props.Get(INTERFACE, name))

    def run_example(self, args, status=0):
        done = subprocess.run(args, capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, status, done.stderr)
        return done

    def test_python_client_prints_the_duties(self):
        model, db, wb, airflow, evap = CASE
        out = fields(self.run_example(
            [sys.executable, os.path.join(EXAMPLES, "dxcoil_client.py"), "--model", model,
             "--air-on", f"{db}/{wb}", "--airflow", airflow, "--evap", evap]).stdout)
        self.assertEqual(out["Model"], "600 x 900  4r  10f  8c")
        self.assertEqual(out["Entering air"], "27.00/19.00 degC")
        self.assertEqual(out["Total duty"], f"{self.number('Qt'):.3f} kW")
        self.assertEqual(out["Sensible duty"], f"{self.number('Qs'):.3f} kW")
        self.assertEqual(out["CalcState"], "0 (None)")
        self.assertAlmostEqual(self.number("InletAirflow"), 1.2)
        self.assertAlmostEqual(self.number("EvapTemp"), 4)

    def test_shell_client_prints_the_same_duties(self):
        out = fields(self.run_example([os.path.join(EXAMPLES, "dxcoil_client.sh")] + CASE).stdout)
        duty = float(out["Total duty"].split()[0])
        self.assertEqual(duty, self.number("Qt"))
        self.assertEqual(float(out["Sensible duty"].split()[0]), self.number("Qs"))
        db, wb = (float(v) for v in out["Entering air"].split()[0].split("/"))
        self.assertAlmostEqual(db, 27, places=5)
        self.assertAlmostEqual(wb, 19, places=5)
        self.assertEqual(out["CalcState"], "0")
        # The same case through the Python client gives the same duty.
        python = fields(self.run_example(
            [sys.executable, os.path.join(EXAMPLES, "dxcoil_client.py"), "--model", CASE[0],
             "--air-on", "27/19", "--airflow", CASE[3], "--evap", CASE[4]]).stdout)
        self.assertEqual(python["Total duty"], f"{duty:.3f} kW")

    def test_refused_value_is_an_error_with_its_message(self):
        with self.assertRaises(dbus.exceptions.DBusException) as caught:
            self.props.Set(INTERFACE, "EvapTemp", dbus.Double(20))
        self.assertEqual(caught.exception.get_dbus_name(), "org.pellucor.Ovrel.Error.Input")
        self.assertEqual(caught.exception.get_dbus_message(),
                         "evaporating temperature 20 is outside -40...15 degC")
        done = self.run_example(
            [sys.executable, os.path.join(EXAMPLES, "dxcoil_client.py"), "--air-on", "50/20"],
            status=1)
        self.assertIn("entering dry bulb 50 is outside -30...45 degC", done.stderr)


if __name__ == "__main__":
    HOST, EXAMPLES = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1], verbosity=2)
