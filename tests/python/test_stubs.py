"""The signatures, the type stubs and help of the module: the stubs name the parameters and
defaults of the functions the module has, and mypy accepts a typed client with them."""

import ast
import inspect
import os
import pathlib
import pydoc
import shutil
import subprocess
import sys

import pytest

import ovrel

STUB = pathlib.Path(ovrel.__file__).with_name("__init__.pyi")
CLIENT = pathlib.Path(__file__).parent / "typed" / "client.py"


def stub_functions():
    """name -> [(parameter, kind, default)] of the stub's functions and Document's methods."""
    tree = ast.parse(STUB.read_text())
    found = {}

    def params(f):
        a = f.args
        out = []
        positional = a.posonlyargs + a.args
        defaults = [None] * (len(positional) - len(a.defaults)) + a.defaults
        for p, d in zip(positional, defaults):
            out.append((p.arg, "POSITIONAL_OR_KEYWORD", ast.literal_eval(d) if d else inspect.Parameter.empty))
        if a.vararg:
            out.append((a.vararg.arg, "VAR_POSITIONAL", inspect.Parameter.empty))
        for p, d in zip(a.kwonlyargs, a.kw_defaults):
            out.append((p.arg, "KEYWORD_ONLY", ast.literal_eval(d) if d else inspect.Parameter.empty))
        if a.kwarg:
            out.append((a.kwarg.arg, "VAR_KEYWORD", inspect.Parameter.empty))
        return out

    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            found[node.name] = params(node)
        elif isinstance(node, ast.ClassDef) and node.name == "Document":
            for m in node.body:
                if isinstance(m, ast.FunctionDef) and not any(
                        isinstance(d, ast.Name) and d.id == "property" for d in m.decorator_list):
                    found["Document." + m.name] = params(m)
    return found


def runtime_params(function):
    return [(p.name, p.kind.name, p.default) for p in inspect.signature(function).parameters.values()]


def test_the_stubs_name_the_parameters_and_defaults_of_every_function():
    stubs = stub_functions()
    public = {n for n in ovrel.__all__ if callable(getattr(ovrel, n)) and not isinstance(getattr(ovrel, n), type)}
    methods = {"Document." + n for n, v in vars(ovrel.Document).items()
               if callable(v) and (not n.startswith("_") or n in ("__init__", "__deepcopy__", "__copy__"))}
    methods.add("Document.open")
    assert set(stubs) == public | methods
    for name, params in stubs.items():
        obj = ovrel
        for part in name.split("."):
            obj = getattr(obj, part)
        if name == "Document.open":
            params = params[1:]  # cls
        assert runtime_params(obj) == params, name


def test_the_rate_inputs_are_the_input_tables_with_their_defaults():
    params = inspect.signature(ovrel.rate).parameters
    table = ovrel.inputs()
    assert [p.replace("_", "-") for p in params] == list(table)
    for name, info in table.items():
        assert params[name.replace("-", "_")].default == info["default"], name
    assert params["barometer"].default == 101.325 and params["air_on"].default == "25/17"
    assert params["factors"].default == (1.0,) * 5 and params["volume"].default is None
    # size sizes at the design face velocity: neither airflow is an input.
    assert "velocity" not in inspect.signature(ovrel.size).parameters
    assert list(inspect.signature(ovrel.Document).parameters) == list(params)


def test_help_shows_the_signature_the_inputs_with_units_and_ranges_and_the_errors():
    text = pydoc.render_doc(ovrel.rate, renderer=pydoc.plaintext)
    assert "rate(*, model: str = '544 920 4r 12f 7c'" in text and "**inputs" not in text
    for line in ("barometric pressure, kPa (default 101.325; 70...120 kPa)",
                 "evaporating temperature, degC (default 6;", "Qt and Qs kW", "ValueError",
                 "ovrel.Error", "OSError"):
        assert line in text, line
    # Its example of a refused input is the message the module gives.
    with pytest.raises(ValueError) as refused:
        ovrel.rate(evap=99)
    assert f'"{refused.value}"' in " ".join(text.split())
    size = pydoc.render_doc(ovrel.size, renderer=pydoc.plaintext)
    assert "size(duty: float | str, by: str = 'face'" in size and "keep_airflow" in size
    doc = pydoc.render_doc(ovrel.Document, renderer=pydoc.plaintext)
    assert "Document(*, model: str" in doc and "pickled" in doc


def test_the_signature_leaves_the_calls_as_they_were():
    # Options by their command-line names still go, unknown ones are refused with the list.
    assert ovrel.rate(**{"air-on": "27/19"})["Qt"] == ovrel.rate(air_on="27/19")["Qt"]
    assert ovrel.rate(barometer=None)["Qt"] == ovrel.rate()["Qt"]
    with pytest.raises(ValueError, match="^unknown input 'speed': give model, maker"):
        ovrel.rate(speed=2)
    with pytest.raises(TypeError):
        ovrel.rate(2.5)  # keyword arguments only
    # The defaults of the signature are the defaults: giving them changes nothing.
    defaults = {p.name: p.default for p in inspect.signature(ovrel.rate).parameters.values()
                if p.default is not None and p.name != "velocity"}
    assert ovrel.rate(**defaults) == ovrel.rate()


def test_mypy_accepts_a_typed_client_with_the_stubs(tmp_path):
    pytest.importorskip("mypy")
    # The module mypy checks against is the one imported here (PEP 561: its stubs and py.typed).
    env = dict(os.environ, MYPY_CACHE_DIR=str(tmp_path / "cache"),
               MYPYPATH=str(pathlib.Path(ovrel.__file__).parents[1]))
    run = subprocess.run([sys.executable, "-m", "mypy", "--strict", str(CLIENT)],
                         capture_output=True, text=True, env=env, cwd=tmp_path)
    assert run.returncode == 0, run.stdout + run.stderr
    # The stubs are checked: a wrong type in the client is found.
    bad = tmp_path / "bad.py"
    bad.write_text("import ovrel\nqt: str = ovrel.rate(evap=[4])['Qt']\novrel.Document().set_calc_mode('1')\n")
    run = subprocess.run([sys.executable, "-m", "mypy", "--strict", str(bad)],
                         capture_output=True, text=True, env=env, cwd=tmp_path)
    assert run.returncode == 1 and "bad.py:2" in run.stdout and "bad.py:3" in run.stdout, run.stdout
    # The client runs.
    env["PYTHONPATH"] = env["MYPYPATH"]
    run = subprocess.run([sys.executable, str(CLIENT)], capture_output=True, text=True, env=env, cwd=tmp_path)
    assert run.returncode == 0, run.stderr


def test_the_stubs_and_the_typed_mark_are_in_the_package():
    assert STUB.is_file() and STUB.with_name("py.typed").is_file()
