#!/usr/bin/env python3
"""Builds the Debian package of a build folder with cpack and checks its contents and control
fields with dpkg-deb.

    check_deb.py <build folder> <work folder>
"""

import glob
import os
import platform
import shutil
import subprocess
import sys
import tempfile

# Paths the package holds. "later" marks the parts other work adds; they are reported when
# missing, and checked like the others once the mark is taken off.
EXPECTED = [
    ("usr/bin/ovrel-cli", "now"),
    ("usr/share/ovrel/Common Files/RefLib8.rdf", "now"),
    ("usr/share/ovrel/Common Files/CoilMakers.xml", "now"),
    ("usr/lib/python3/dist-packages/ovrel/__init__.py", "now"),
    ("usr/lib/python3/dist-packages/ovrel/_ovrel.*.so", "now"),
    ("usr/lib/python3/dist-packages/ovrel/__init__.pyi", "now"),
    ("usr/lib/python3/dist-packages/ovrel/py.typed", "now"),
    ("usr/share/man/man1/ovrel-cli.1.gz", "now"),
    ("usr/share/bash-completion/completions/ovrel-cli", "now"),
    ("usr/share/doc/ovrel/examples/sweep_dask.py", "now"),
    ("usr/share/ovrel/Common Files/ovrel-python.htm", "now"),
    # The world locations database and the program that builds it.
    ("usr/bin/ovrel-locations", "now"),
    ("usr/share/man/man1/ovrel-locations.1.gz", "now"),
    ("usr/share/ovrel/Common Files/Regions.idx", "now"),
    ("usr/share/ovrel/Common Files/+All.wdb", "now"),
    ("usr/share/ovrel/Common Files/United States.wdb", "now"),
    ("usr/share/ovrel/Common Files/WorldLocations.txt", "now"),
    # The desktop program and its desktop files.
    ("usr/bin/ovrel", "now"),
    ("usr/share/man/man1/ovrel.1.gz", "now"),
    ("usr/share/applications/ovrel.desktop", "now"),
    ("usr/share/mime/packages/ovrel.xml", "now"),
    ("usr/share/icons/hicolor/scalable/apps/ovrel.svg", "now"),
    ("usr/share/icons/hicolor/scalable/mimetypes/application-x-ovrel-document.svg", "now"),
    ("usr/share/ovrel/Common Files/Coils.htm", "now"),
    ("usr/share/ovrel/Common Files/ovrel-cli.htm", "now"),
    # The chart program.
    ("usr/bin/tarnell", "now"),
    ("usr/share/man/man1/tarnell.1.gz", "now"),
    # The automation service.
    ("usr/share/dbus-1/services/org.pellucor.Ovrel.service", "now"),
    ("usr/share/icons/hicolor/scalable/apps/tarnell.svg", "now"),
    # What Debian's policy asks of every package.
    ("usr/share/doc/ovrel/copyright", "now"),
    ("usr/share/doc/ovrel/changelog.gz", "now"),
]

# Paths the package never holds: the circuit pictures are drawn when asked.
ABSENT = ["usr/share/ovrel/CoilCirc*"]
# What the package takes installed, in KiB (dpkg-deb's Installed-Size): about 8 100 without the
# 1 152 circuit pictures, which took 5 000 more.
MAX_INSTALLED_KIB = 9000

# Packages the Depends line must name: the C++ runtime and the module's Python, and for the
# desktop program Qt's widgets and the SVG icon engine its icons need.
DEPENDS = ["libc6", "libstdc++6", "python3", "python3-numpy"]
DESKTOP_DEPENDS = ["libqt6widgets6", "libqt6svg6"]


def run(*args, **kw):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kw).stdout


def lintian_findings(deb):
    """lintian's errors and warnings on the package (the informational tags are not counted)."""
    if not shutil.which("lintian"):
        return ["lintian is not installed (scripts/setup installs it)"]
    out = subprocess.run(["lintian", "--fail-on", "none", deb], capture_output=True, text=True).stdout
    return [f"lintian: {line}" for line in out.splitlines() if line.startswith(("E:", "W:"))]


def hardening_findings(deb, work):
    """hardening-check on every program and the module: PIE, stack protector, FORTIFY, RELRO
    and BIND_NOW. Control-flow protection is not asked for: the C runtime start files of this
    Debian release carry no IBT marks, so no program linked with them has one."""
    if not shutil.which("hardening-check"):
        return ["hardening-check is not installed (scripts/setup installs devscripts)"]
    root = os.path.join(work, "hardening")
    shutil.rmtree(root, ignore_errors=True)
    run("dpkg-deb", "-x", deb, root)
    elves = sorted(glob.glob(os.path.join(root, "usr/bin/*")) +
                   glob.glob(os.path.join(root, "usr/lib/python3/dist-packages/ovrel/*.so")))
    result = subprocess.run(["hardening-check", "--nocfprotection", "--quiet", *elves],
                            capture_output=True, text=True)
    if result.returncode != 0:
        return [f"hardening-check: {line.strip()}" for line in result.stdout.splitlines() if line.strip()]
    return []


def build_paths(build):
    """The build folder and the source folder of a build folder (from its CMake cache)."""
    source = ""
    with open(os.path.join(build, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_HOME_DIRECTORY:"):
                source = line.split("=", 1)[1].strip()
    return [p for p in (os.path.realpath(build), os.path.realpath(source) if source else "") if p]


def strings_findings(root, forbidden):
    """Every program and the module of the extracted package: no path of the build machine's
    trees and no /usr/local (the package installs below /usr and finds its data relative to
    itself)."""
    findings = []
    elves = sorted(glob.glob(os.path.join(root, "usr/bin/*")) +
                   glob.glob(os.path.join(root, "usr/lib/python3/dist-packages/ovrel/*.so")))
    if not elves:
        return ["strings: no programs in the package"]
    for elf in elves:
        text = run("strings", "-a", elf)
        for word in forbidden:
            hits = sorted({line for line in text.splitlines() if word in line})
            if hits:
                findings.append(f"strings {os.path.relpath(elf, root)}: holds {word!r}: {hits[:3]}")
    return findings


def rate_qt(python_path, cwd):
    env = dict(os.environ, PYTHONPATH=python_path)
    return run(sys.executable, "-c", "import ovrel; print('%.3f' % ovrel.rate()['Qt'])",
               env=env, cwd=cwd).strip()


def main(build, work):
    os.makedirs(work, exist_ok=True)
    for old in glob.glob(os.path.join(work, "*.deb")):
        os.remove(old)
    run("cpack", "-G", "DEB", "-B", work, "--config", os.path.join(build, "CPackConfig.cmake"))
    arch = run("dpkg", "--print-architecture").strip()
    debs = glob.glob(os.path.join(work, "ovrel_*_%s.deb" % arch))
    failures = []
    if len(debs) != 1:
        sys.exit(f"expected one ovrel_<version>_{arch}.deb in {work}, found {debs}")
    deb = debs[0]

    fields = {f: run("dpkg-deb", "-f", deb, f).strip()
              for f in ("Package", "Version", "Architecture", "Depends", "Installed-Size")}
    version = os.path.basename(deb).split("_")[1]
    if fields["Package"] != "ovrel" or fields["Version"] != version or fields["Architecture"] != arch:
        failures.append(f"control fields {fields} do not match {os.path.basename(deb)}")
    listing = run("dpkg-deb", "-c", deb).splitlines()
    paths = []
    for line in listing:
        path = line.split(None, 5)[5].split(" -> ")[0]
        paths.append(path[2:] if path.startswith("./") else path)

    named = {d.strip().split(" ")[0] for d in fields["Depends"].replace("|", ",").split(",")}
    depends = DEPENDS + (DESKTOP_DEPENDS if "usr/bin/ovrel" in paths else [])
    failures += [f"Depends does not name {p}: {fields['Depends']}" for p in depends if p not in named]
    import fnmatch
    later_missing = []
    for pattern, when in EXPECTED:
        if not any(fnmatch.fnmatchcase(p, pattern) for p in paths):
            (later_missing if when == "later" else failures).append(pattern)
    failures += [f"the package holds {p}" for p in paths if any(fnmatch.fnmatchcase(p, a) for a in ABSENT)]
    if int(fields["Installed-Size"]) > MAX_INSTALLED_KIB:
        failures.append(f"Installed-Size {fields['Installed-Size']} KiB is above {MAX_INSTALLED_KIB}")
    if any(p.startswith(("usr/local", "home", "root")) for p in paths):
        failures.append("paths outside /usr")

    depends_names = [d.strip().split(" ")[0] for d in fields["Depends"].split(",")]
    for name in set(depends_names):
        # One package may carry two version bounds ("python3 (>= 3.11), python3 (<< 3.12)").
        versions = [d.strip() for d in fields["Depends"].split(",") if d.strip().split(" ")[0] == name]
        if len(versions) != len(set(versions)) or (len(versions) > 1 and any("(" not in v for v in versions)):
            failures.append(f"Depends names {name} twice: {fields['Depends']}")

    failures += lintian_findings(deb)
    failures += hardening_findings(deb, work)

    # The programs and the module carry no path of the build machine and no other prefix.
    root = os.path.join(work, "root")
    shutil.rmtree(root, ignore_errors=True)
    run("dpkg-deb", "-x", deb, root)
    failures += strings_findings(root, build_paths(build) + ["/usr/local"])

    # The module of the package, extracted far from the build tree (whose marker file would
    # otherwise make it a module of the build tree), reads the package's own data and rates as
    # the build tree's module does: 22.880 kW for the default coil.
    with tempfile.TemporaryDirectory(prefix="ovrel-deb-") as far:
        run("dpkg-deb", "-x", deb, far)
        qt = rate_qt(os.path.join(far, "usr/lib/python3/dist-packages"), far)
        shutil.rmtree(os.path.join(far, "usr/share/ovrel/Common Files"))
        missing = subprocess.run([sys.executable, "-c", "import ovrel; ovrel.rate()"], capture_output=True,
                                 text=True, cwd=far,
                                 env=dict(os.environ, PYTHONPATH=os.path.join(far, "usr/lib/python3/dist-packages")))
    built = rate_qt(os.path.join(build, "python"), work)
    if qt != built or qt != "22.880":
        failures.append(f"the packaged module rates Qt {qt} kW, the build tree's {built} kW")
    # Without its data the packaged module fails, naming where it looked.
    if missing.returncode == 0 or os.path.join(far, "usr/share/ovrel/Common Files") not in missing.stderr:
        failures.append(f"the packaged module without its data: {missing.returncode} {missing.stderr[-300:]}")

    for p in later_missing:
        print(f"not yet in the package (expected later): {p}")
    if failures:
        print("\n".join(failures), file=sys.stderr)
        return 1
    print(f"{os.path.basename(deb)}: {len(paths)} paths, Installed-Size {fields['Installed-Size']} KiB; "
          f"Depends: {fields['Depends']}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
