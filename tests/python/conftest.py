import os
import pathlib
import sys

import pytest

SOURCE = pathlib.Path(__file__).resolve().parents[2]


@pytest.fixture(scope="session")
def cli():
    """The ovrel-cli of the build tree the module comes from."""
    path = os.environ.get("OVREL_CLI")
    if not path:
        pytest.skip("OVREL_CLI names no ovrel-cli")
    return path


@pytest.fixture(scope="session")
def example():
    """The Dask sweep example as a module."""
    sys.path.insert(0, str(SOURCE / "examples"))
    try:
        import sweep_dask
    finally:
        sys.path.pop(0)
    return sweep_dask
