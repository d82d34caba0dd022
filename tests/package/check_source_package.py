#!/usr/bin/env python3
"""Builds the Debian package from a clean tree of the committed sources with
dpkg-buildpackage (debhelper, dh with cmake) and checks that it holds the same files and
control fields as the package cpack builds from the build folder, and that lintian and
hardening-check find nothing.

    check_source_package.py <source folder> <work folder> <folder of the cpack package>
"""

import glob
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_deb import hardening_findings, lintian_findings  # noqa: E402


def run(*args, **kw):
    return subprocess.run(args, check=True, capture_output=True, text=True, **kw).stdout


def contents(deb):
    """The paths of a package and the kind of each (file, folder, link)."""
    listing = run("dpkg-deb", "-c", deb).splitlines()
    paths = ((line.split(None, 5)[5].split(" -> ")[0].removeprefix("./"), line[0]) for line in listing)
    return sorted((path, kind) for path, kind in paths if path)  # the archive's root left out


def main(source, work, cpack_folder):
    arch = run("dpkg", "--print-architecture").strip()
    cpack_debs = glob.glob(os.path.join(cpack_folder, f"ovrel_*_{arch}.deb"))
    if len(cpack_debs) != 1:
        sys.exit(f"expected the cpack package in {cpack_folder}, found {cpack_debs}")
    shutil.rmtree(work, ignore_errors=True)
    tree = os.path.join(work, "ovrel")
    os.makedirs(tree)
    # A clean tree: what is committed, nothing of the build folders.
    archive = subprocess.run(["git", "-C", source, "archive", "HEAD"], check=True,
                             capture_output=True).stdout
    subprocess.run(["tar", "-x", "-C", tree], input=archive, check=True)
    env = dict(os.environ, DEB_BUILD_OPTIONS=f"parallel={os.cpu_count() or 2}")
    build = subprocess.run(["dpkg-buildpackage", "-us", "-uc", "-b"], cwd=tree, env=env,
                           capture_output=True, text=True)
    if build.returncode != 0:
        print(build.stdout[-4000:], build.stderr[-4000:], sep="\n", file=sys.stderr)
        return 1
    debs = glob.glob(os.path.join(work, f"ovrel_*_{arch}.deb"))
    if len(debs) != 1:
        sys.exit(f"dpkg-buildpackage made {debs}")
    deb, cpack_deb = debs[0], cpack_debs[0]

    failures = []
    if os.path.basename(deb) != os.path.basename(cpack_deb):
        failures.append(f"{os.path.basename(deb)} is named otherwise than {os.path.basename(cpack_deb)}")
    ours, theirs = contents(deb), contents(cpack_deb)
    if ours != theirs:
        only_dh = sorted(set(ours) - set(theirs))
        only_cpack = sorted(set(theirs) - set(ours))
        failures.append(f"contents differ: only from dpkg-buildpackage {only_dh[:10]}, "
                        f"only from cpack {only_cpack[:10]}")
    for field in ("Package", "Version", "Architecture", "Section", "Priority", "Description",
                  "Recommends", "Suggests"):
        a, b = run("dpkg-deb", "-f", deb, field), run("dpkg-deb", "-f", cpack_deb, field)
        if a != b:
            failures.append(f"{field} differs: {a!r} against {b!r}")
    a = sorted(d.strip() for d in run("dpkg-deb", "-f", deb, "Depends").split(","))
    b = sorted(d.strip() for d in run("dpkg-deb", "-f", cpack_deb, "Depends").split(","))
    if a != b:
        failures.append(f"Depends differs: {a} against {b}")
    failures += lintian_findings(deb)
    failures += hardening_findings(deb, work)
    if failures:
        print("\n".join(failures), file=sys.stderr)
        return 1
    print(f"{os.path.basename(deb)} from dpkg-buildpackage: {len(ours)} paths, as cpack's")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
