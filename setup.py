"""Builds the Python module with CMake: the module's target and the world locations database
only (no desktop program, tests, benchmarks or tools), then puts the module and the data
files it reads into the package as ovrel/data/, so that the installed package needs nothing
else of the project. The version is the program's own, written once in core/Version.cpp.

The build runs on all cores (CMAKE_BUILD_PARALLEL_LEVEL sets another number) in a CMake
build folder of its own below setuptools' build folder; a C++ compiler launcher such as
ccache is taken from CMAKE_CXX_COMPILER_LAUNCHER when that is set.
"""

import os
import pathlib
import re
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

SOURCE = pathlib.Path(__file__).resolve().parent

# The data files the module reads, below the data folder (the source tree's data/, or the
# build's for the locations database).
SOURCE_DATA = ["Common Files/RefLib8.rdf", "Common Files/CoilMakers.xml", "Coils/units.ini",
               "Common Files/WorldLocations.txt"]
BUILD_DATA_PATTERNS = ["Common Files/*.wdb", "Common Files/Regions.idx"]


def program_version():
    text = (SOURCE / "core" / "Version.cpp").read_text(encoding="utf-8")
    found = re.search(r'ProgramVersion\(\)\s*\{\s*return\s*"([0-9.]+)"', text)
    if not found:
        raise RuntimeError("core/Version.cpp: no version found")
    return found.group(1)


class CMakeBuild(build_ext):
    """Builds the native part _ovrel with CMake instead of setuptools' compiler."""

    def build_extension(self, ext):
        out = pathlib.Path(self.get_ext_fullpath(ext.name)).resolve()
        package = out.parent  # <build lib>/ovrel
        tree = pathlib.Path(self.build_temp).resolve() / "cmake"
        tree.mkdir(parents=True, exist_ok=True)
        configure = [
            "cmake", "-S", str(SOURCE), "-B", str(tree),
            "-DCMAKE_BUILD_TYPE=Release",
            f"-DPython3_EXECUTABLE={sys.executable}",
            "-DOVREL_GUI=OFF", "-DOVREL_TESTS=OFF", "-DOVREL_BENCH=OFF", "-DOVREL_TOOLS=OFF",
            "-DOVREL_FUZZ=OFF", "-DOVREL_PYTHON=ON",
        ]
        if shutil.which("ninja"):
            configure += ["-G", "Ninja"]
        subprocess.run(configure, check=True)
        jobs = os.environ.get("CMAKE_BUILD_PARALLEL_LEVEL") or str(os.cpu_count() or 1)
        subprocess.run(["cmake", "--build", str(tree), "--target", "ovrel_python",
                        "ovrel-locations-db", "-j", jobs], check=True)

        built = tree / "python" / "ovrel"
        modules = sorted(built.glob("_ovrel*.so"))
        if len(modules) != 1:
            raise RuntimeError(f"the build made {len(modules)} native modules in {built}")
        package.mkdir(parents=True, exist_ok=True)
        shutil.copy2(modules[0], out)
        data = package / "data"
        if data.exists():
            shutil.rmtree(data)
        for name in SOURCE_DATA:
            (data / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(SOURCE / "data" / name, data / name)
        found = []
        for pattern in BUILD_DATA_PATTERNS:
            for f in sorted((tree / "data").glob(pattern)):
                target = data / f.relative_to(tree / "data")
                target.parent.mkdir(parents=True, exist_ok=True)
                shutil.copy2(f, target)
                found.append(f)
        if not found:
            raise RuntimeError(f"the build made no locations database in {tree / 'data'}")


setup(
    version=program_version(),
    packages=["ovrel"],
    package_dir={"": "python"},
    package_data={"ovrel": ["py.typed", "*.pyi"]},
    ext_modules=[Extension("ovrel._ovrel", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    zip_safe=False,
    # setuptools' folders beside, not inside, a CMake build folder named "build".
    options={"build": {"build_base": "build-python"}, "egg_info": {"egg_base": "build-python"}},
)
