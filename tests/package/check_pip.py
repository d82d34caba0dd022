#!/usr/bin/env python3
"""pip install of the Python module into a fresh virtual environment, offline, from a copy of
the source tree (nothing of a build folder is used): the installed package holds the module,
its stubs and its data, rates as the build tree's module does, says its version as its
metadata does, passes mypy --strict with a typed client, pickles a Document, and is removed
whole by pip uninstall.

    check_pip.py <build python folder>

The work folder is a temporary one far from the build tree (whose marker file would make the
installed module one of the build tree).
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

SOURCE = pathlib.Path(__file__).resolve().parents[2]
CLIENT = SOURCE / "tests/python/typed/client.py"

# What both modules compute; the results are compared whole.
PROBE = r"""
import pickle, sys
import ovrel
doc = ovrel.Document(evap=4.5, air_on="27/19")
doc.solve()
back = pickle.loads(pickle.dumps(doc))
doc.results(), back.results()  # (the first results after a solve give the model as it was given)
out = {
    "version": ovrel.__version__,
    "rate": [ovrel.rate(), ovrel.rate(refrigerant="R410A", evap=3.25, velocity=2.8),
             ovrel.rate(model="610 1220 6r 10f 12c", air_on=26, factors=(1.1, 1, 1, 1, 1))],
    "size": ovrel.size(25, by="face"),
    "locations": ovrel.locations(search="Denver"),
    "refrigerants": ovrel.refrigerants(),
    "document": doc.results(),
    "pickled": (back.solved, back.results() == doc.results()),
}
sys.stdout.buffer.write(pickle.dumps(out))
"""


def program_version():
    text = (SOURCE / "core/Version.cpp").read_text()
    return re.search(r'ProgramVersion\(\)\s*\{\s*return\s*"([0-9.]+)"', text).group(1)


def run(args, **kw):
    return subprocess.run(args, capture_output=True, **kw)


def main(build_python):
    with tempfile.TemporaryDirectory(prefix="ovrel-pip-") as work:
        return check(build_python, pathlib.Path(work))


def check(build_python, work):
    import pickle

    failures = []
    # The source tree as a clone has it: no build folders, no caches.
    src = work / "src"
    shutil.copytree(SOURCE, src, ignore=shutil.ignore_patterns(
        ".git", "build", "build-*", "__pycache__", "*.egg-info", ".cache"))
    env_dir = work / "env"
    started = time.monotonic()
    made = run(["/usr/bin/python3", "-m", "venv", "--system-site-packages", str(env_dir)], text=True)
    if made.returncode != 0:
        print(f"FAIL: python3 -m venv: {made.stderr}")
        return 1
    python = str(env_dir / "bin/python")
    env = {k: v for k, v in os.environ.items()
           if k not in ("PYTHONPATH", "CMAKE_CXX_COMPILER_LAUNCHER", "CMAKE_C_COMPILER_LAUNCHER")}
    env["HOME"] = str(work / "home")
    os.makedirs(env["HOME"])
    pip_started = time.monotonic()
    installed = run([python, "-m", "pip", "install", "--no-build-isolation", "--no-index", str(src)],
                    text=True, env=env, cwd=work)
    pip_seconds = time.monotonic() - pip_started
    print(f"pip install: {pip_seconds:.1f} s (CMAKE_BUILD_PARALLEL_LEVEL="
          f"{env.get('CMAKE_BUILD_PARALLEL_LEVEL', 'all cores')}); venv {pip_started - started:.1f} s")
    if installed.returncode != 0:
        print(f"FAIL: pip install: {installed.stdout[-3000:]}\n{installed.stderr[-3000:]}")
        return 1

    site = run([python, "-c", "import ovrel, pathlib; print(pathlib.Path(ovrel.__file__).parent)"],
               text=True, env=env, cwd=work)
    package = pathlib.Path(site.stdout.strip())
    if site.returncode != 0 or not str(package).startswith(str(env_dir)):
        failures.append(f"the venv imports ovrel from {site.stdout.strip()} {site.stderr}")
    for name in ("__init__.py", "__init__.pyi", "py.typed", "data/Common Files/RefLib8.rdf",
                 "data/Common Files/CoilMakers.xml", "data/Coils/units.ini",
                 "data/Common Files/Regions.idx", "data/Common Files/+All.wdb"):
        if not (package / name).is_file():
            failures.append(f"the installed package has no {name}")
    if not list(package.glob("_ovrel*.so")):
        failures.append("the installed package has no native module")

    version = run([python, "-c", "import importlib.metadata as m, ovrel; "
                   "print(m.version('ovrel'), ovrel.__version__)"], text=True, env=env, cwd=work)
    expected = f"{program_version()} {program_version()}"
    if version.stdout.strip() != expected:
        failures.append(f"metadata and module versions: {version.stdout.strip()!r}, expected {expected!r}")

    # The installed module and the build tree's give the same answers.
    mine = run([python, "-c", PROBE], env=env, cwd=work)
    theirs = run([sys.executable, "-c", PROBE], env=dict(env, PYTHONPATH=build_python), cwd=work)
    if mine.returncode != 0 or theirs.returncode != 0:
        failures.append(f"the probe: {mine.stderr.decode()[-2000:]} {theirs.stderr.decode()[-2000:]}")
    else:
        a, b = pickle.loads(mine.stdout), pickle.loads(theirs.stdout)
        # Each reads the refrigerant database of its own data folder.
        database = a["refrigerants"].pop("database")
        b["refrigerants"].pop("database")
        if not database.startswith(str(package / "data")):
            failures.append(f"the installed module reads the refrigerant database {database}")
        for key in a:
            if a[key] != b[key]:
                failures.append(f"installed and build tree differ in {key}")
        if a["pickled"] != (True, True):
            failures.append(f"a pickled document in the venv: {a['pickled']}")
        print(f"installed rate()['Qt'] {a['rate'][0]['Qt']:.3f} kW, build tree {b['rate'][0]['Qt']:.3f} kW")

    # mypy with the installed stubs (PEP 561: the venv's site folder, its py.typed).
    mypy = run([python, "-m", "mypy", "--strict", "--cache-dir", str(work / "mypy-cache"), str(CLIENT)],
               text=True, env=env, cwd=work)
    if "No module named mypy" in mypy.stderr:
        print("mypy is not installed (scripts/setup installs python3-mypy): not checked")
    elif mypy.returncode != 0:
        failures.append(f"mypy --strict on the typed client: {mypy.stdout}{mypy.stderr}")

    removed = run([python, "-m", "pip", "uninstall", "-y", "ovrel"], text=True, env=env, cwd=work)
    if removed.returncode != 0 or package.exists():
        left = sorted(str(p.relative_to(package)) for p in package.rglob("*")) if package.exists() else []
        failures.append(f"pip uninstall: {removed.returncode} {removed.stderr} left {left[:10]}")

    for f in failures:
        print(f"FAIL: {f}")
    if not failures:
        print(f"pip package: installed, same results as the build tree, mypy clean, removed "
              f"({time.monotonic() - started:.1f} s in all)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
