#!/usr/bin/env python3
"""The data files in an installed layout: ovrel-cli and the Python module copied into a fresh
prefix (far from the build tree, whose marker file would make them programs of the build tree)
with the data in <prefix>/share/ovrel/. With every file there they rate as the build tree does;
a missing refrigerant database, makers database or units file (or a folder in its place) stops
the command or the call with the path it looked in, never a fallback with other numbers.

    check_data_files.py <ovrel-cli> <build python folder> <source data> <build data>
"""

import os
import shutil
import subprocess
import sys
import tempfile

UNITS = "Coils/units.ini"
REFRIG = "Common Files/RefLib8.rdf"
MAKERS = "Common Files/CoilMakers.xml"


def main(cli, python_dir, source_data, build_data):
    failures = []
    with tempfile.TemporaryDirectory(prefix="ovrel-prefix-") as prefix:
        data = os.path.join(prefix, "share/ovrel")
        shutil.copytree(source_data, data, ignore=shutil.ignore_patterns("sources"))
        shutil.copytree(build_data, data, dirs_exist_ok=True)
        os.makedirs(os.path.join(prefix, "bin"))
        program = os.path.join(prefix, "bin/ovrel-cli")
        shutil.copy2(cli, program)
        site = os.path.join(prefix, "lib/python3/dist-packages")
        shutil.copytree(os.path.join(python_dir, "ovrel"), os.path.join(site, "ovrel"))
        home = os.path.join(prefix, "home")
        os.makedirs(home)
        env = dict(os.environ, HOME=home, PYTHONPATH=site)
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DOCUMENTS_DIR"):
            env.pop(name, None)
        user = os.path.join(home, ".local/share/Pellucor")

        def cli_run(*args):
            return subprocess.run([program, *args], capture_output=True, text=True, env=env, cwd=prefix)

        def py_run():
            return subprocess.run([sys.executable, "-c", "import ovrel; print('%.3f' % ovrel.rate()['Qt'])"],
                                  capture_output=True, text=True, env=env, cwd=prefix)

        rated = cli_run("rate")
        if rated.returncode != 0 or "Total duty Qt           22.880 kW" not in rated.stdout:
            failures.append(f"the installed ovrel-cli rates: {rated.returncode} {rated.stdout[:200]} {rated.stderr}")
        py = py_run()
        if py.returncode != 0 or py.stdout.strip() != "22.880":
            failures.append(f"the installed module rates: {py.stdout} {py.stderr}")

        refrig = os.path.join(data, REFRIG)
        makers_text = ("No coil makers database can be read (looked in \"%s\" and \"%s\"): the coils of \"Typical\" "
                       "cannot be looked up." % (os.path.join(user, MAKERS), os.path.join(data, MAKERS)))
        units_path = os.path.join(data, UNITS)
        texts = {
            (REFRIG, "missing"): "The refrigerant database \"%s\" cannot be read: No such file or directory" % refrig,
            (REFRIG, "folder"): "The refrigerant database \"%s\" cannot be read: it is a folder" % refrig,
            (MAKERS, "missing"): makers_text,
            (MAKERS, "folder"): makers_text,
            (UNITS, "missing"): "The units file \"%s\" cannot be read: No such file or directory" % units_path,
            (UNITS, "folder"): "The units file \"%s\" cannot be read: it is a folder" % units_path,
        }
        # What reads each file: rate and the module read the two databases; the report reads
        # the units file too (the module's and rate's results are in fixed units).
        runs = {
            REFRIG: [("ovrel-cli rate", lambda: cli_run("rate")), ("ovrel-cli report", lambda: cli_run("report")),
                     ("python ovrel.rate()", py_run)],
            MAKERS: [("ovrel-cli rate", lambda: cli_run("rate")), ("ovrel-cli report", lambda: cli_run("report")),
                     ("python ovrel.rate()", py_run)],
            UNITS: [("ovrel-cli report", lambda: cli_run("report"))],
        }
        for (relative, how), text in texts.items():
            path = os.path.join(data, relative)
            os.rename(path, path + ".away")
            if how == "folder":
                os.mkdir(path)
            for what, run in runs[relative]:
                result = run()
                if result.returncode == 0 or text not in result.stderr:
                    failures.append(f"{relative} {how}: {what} exits {result.returncode}, says {result.stderr!r}, "
                                    f"prints {result.stdout[:120]!r}")
            if how == "folder":
                os.rmdir(path)
            os.rename(path + ".away", path)
        if os.listdir(home):
            failures.append(f"the commands wrote into HOME: {os.listdir(home)}")
    if failures:
        print("\n".join(failures), file=sys.stderr)
        return 1
    print("every data file is needed, and named when missing")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:5]))
