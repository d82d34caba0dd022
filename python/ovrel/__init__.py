"""Rating and sizing of direct-expansion evaporator coils.

The functions take the options of the command-line program ``ovrel-cli`` as keyword
arguments (``air_on`` for ``--air-on``) and return what its ``--json`` output holds, as
Python values in base units. A bad input raises ``ValueError`` with the command line's
message; a calculation that cannot be done raises ``ovrel.Error`` (a ``RuntimeError``); a
file that cannot be read or written raises ``OSError``.

    >>> import ovrel
    >>> ovrel.rate(air_on="27/19", refrigerant="R410A", evap=4)["Qt"]
    >>> ovrel.rate_many({"velocity": [2.0, 2.5, 3.0], "evap": [4, 6, 8]})["Qt"]
"""

import inspect as _inspect
import math as _math
import os as _os
import tempfile as _tempfile
import warnings as _warnings
from collections.abc import Mapping as _Mapping
from collections.abc import Sequence as _Sequence
from typing import Any as _Any

from . import _ovrel
from ._ovrel import Error

__version__ = _ovrel.__version__
__all__ = [
    "Document", "Error", "barometer", "geometry", "inputs", "locations", "psychro", "rate",
    "rate_many", "refrigerant", "refrigerants", "result_keys", "simulate", "size",
]

_INPUTS = _ovrel.rate_inputs()
_MAX_JOBS = _ovrel.MAX_JOBS  # as ovrel-cli --jobs

# ---------------------------------------------------------------------------------------
# Signatures and help of the functions that take the rate inputs, from the input table of the
# core (the names, defaults, units and ranges that 'ovrel-cli rate --help' shows). The
# functions take the inputs as **inputs (an input not given keeps the default; None counts as
# not given; "air-on" is taken for air_on); their signatures name each input with its default.

_KIND_TYPES = {
    "number": float | str,
    "air": str | float,
    "text": str,
    "factors": str | _Sequence[float],
    "method": str,
    "tube": int | str,
    "set": _Mapping[str, float | int | str | bool],
    "detail": _Mapping[str, int | str | bool],
}


def _input_parameters(leave_out=()):
    params = []
    for name, info in _INPUTS.items():
        if name in leave_out:
            continue
        annotation = _KIND_TYPES[info["kind"]]
        if info["default"] is None:
            annotation = annotation | None
        params.append(_inspect.Parameter(name.replace("-", "_"), _inspect.Parameter.KEYWORD_ONLY,
                                         default=info["default"], annotation=annotation))
    return params


def _inputs_help(leave_out=()):
    """The lines of the inputs for a docstring, as the command line's help gives them."""
    names = [n for n in _INPUTS if n not in leave_out]
    width = max(len(n) for n in names) + 2
    return "\n".join(f"    {n.replace('-', '_'):<{width}}{_INPUTS[n]['help']}" for n in names)


_ERRORS = """Errors:
    ValueError   an input that is refused, with the command line's message ("bad value for
                 '--evap': 99 is outside -40...15 degC", "unknown input 'speed'")
    ovrel.Error  a calculation that cannot be done (a RuntimeError)
    OSError      a data file of the module that cannot be read, naming its path"""

_RATE_RESULTS = """Returns the dict of 'ovrel-cli rate --json', values in base units: the inputs
    (Barometer kPa, Model, Maker, RNumber, te and tc degC, sh and sc K, the factors,
    DesignDuty kW, CalcMode) and the rating: CalcState (0 when solved) and CalcStateName,
    Qt and Qs kW, SHR, AirOn and AirOff (dicts of the air states: db, wb degC ...), ADP degC,
    BypassFactor, CondensateRate and IceRate kg/s, AirDP Pa, FluidPressureDrop kPa, Vr m/s,
    mr kg/s, ho, hi, Uo and Ui W/m2K, Ntu, e, Qmax kW, AirMassflow kg/s, InletAirflow m3/s,
    AirFaceVelocity m/s, Warnings (a list of texts) and AirSideDiagnostics."""


def _with_inputs(function, summary, results, leave_out=(), first=""):
    """Gives function the signature of its own leading parameters (described by `first`),
    then the rate inputs as keyword-only parameters, and a docstring of the summary, the
    inputs, the results and the errors."""
    own = [p for p in _inspect.signature(function).parameters.values()
           if p.kind is not _inspect.Parameter.VAR_KEYWORD]
    function.__signature__ = _inspect.Signature(
        own + _input_parameters(leave_out), return_annotation=function.__annotations__.get("return"))
    parts = [summary]
    if first:
        parts.append(first)
    parts += ["Inputs (keyword arguments; one not given keeps its default):\n" + _inputs_help(leave_out),
              results, _ERRORS]
    function.__doc__ = "\n\n".join(parts)
    return function


def inputs():
    """The rate inputs by name ("air-on"): help text, JSON key, unit, range and default."""
    return {name: dict(info) for name, info in _INPUTS.items()}


def result_keys():
    """The keys of the columns rate_many returns besides "Warnings"."""
    return list(_ovrel.result_keys())


def _text(value):
    """A value as the command line would be given it; numbers read back to the same double."""
    if isinstance(value, bool):
        raise ValueError(f"{value!r} is not a number or a text")
    if isinstance(value, str):
        return value
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        return repr(value) if _math.isfinite(value) else str(value)
    if hasattr(value, "dtype") and getattr(value, "shape", None) == ():  # a NumPy scalar
        return _text(value.item())
    if isinstance(value, (list, tuple)):
        return ",".join(_text(v) for v in value)
    raise ValueError(f"{value!r} is not a number or a text")


def _option(name):
    """The option name of a keyword: air_on -> air-on."""
    return name.replace("_", "-")


def rate(**inputs) -> dict[str, _Any]:
    return _ovrel.rate(inputs)


_with_inputs(rate, "Rates the default coil with the inputs changed, as 'ovrel-cli rate' does.",
             _RATE_RESULTS)


def size(duty: float | str, by: str = "face", keep_airflow: float | str | None = None,
         **inputs) -> dict[str, _Any]:
    return _ovrel.size(duty, by, keep_airflow, inputs)


_with_inputs(size, "Sizes the coil for a design duty, as 'ovrel-cli size' does.", """Returns the dict of
    'ovrel-cli size --json': the rating of the sized coil as rate() gives it (its
    designation in Designation), with TargetDuty kW, SizeBy, KeepAirflow m3/s, SizingState and
    SizingStateName, TargetReached and DutyPerAirflow. A sizing that misses its target raises
    ovrel.Error with the reason.""", leave_out=("velocity", "volume"), first="""    duty          design duty, kW (0.1...500 kW)
    by            what is sized: "face" (the default), "height", "length", "rows", "fins"
                  or "rows-fins"
    keep_airflow  an air volume flow to keep, m3/s, instead of the design face velocity
                  (velocity and volume are refused, as 'ovrel-cli size' refuses them)""")


def simulate(**inputs) -> dict[str, _Any]:
    return _ovrel.simulate(inputs)


_with_inputs(simulate, "Rates the coil, then marches its sections, as 'ovrel-cli simulate' does.",
             """Returns the dict of 'ovrel-cli simulate --json': the rating as rate() gives it,
    the sums over the sections in "Total" and the section table in "SectionTable" (a row per section: the air and refrigerant
    states along the coil).""")


def psychro(pair, x, y, pa=101.325):
    """The moist-air state from the two values that the pair code names (0: dry bulb and
    wet bulb, degC; the codes as 'ovrel-cli psychro --help' lists them) at the pressure pa,
    kPa. Returns the dict of 'ovrel-cli psychro --json' (db, wb, dp degC, rh, wa kg/kg, h
    kJ/kg ...). A value refused raises ValueError, a state that is not moist air in range
    ovrel.Error."""
    return _ovrel.psychro(pair, x, y, pa)


def refrigerant(name, t, superheat=0):
    """One refrigerant's identity, limits and properties at t, degC, with superheat, K (the
    dict of 'ovrel-cli refrigerant --json'). An unknown name or a temperature outside its
    range raises ValueError."""
    return _ovrel.refrigerant(name, t, superheat if superheat else None)


def refrigerants():
    """The refrigerants of the database (the dict of 'ovrel-cli refrigerants --json'); a
    database that cannot be read raises OSError naming its path."""
    return _ovrel.refrigerants()


def geometry(model, maker=None, tube=None, code=None, **fields):
    """The fin-and-tube geometry of a designation; fields set model record fields
    (FIELD=VALUE of 'ovrel-cli geometry --set') before it is worked out. Returns the dict
    of 'ovrel-cli geometry --json' (lengths m, areas m2); a designation or field refused
    raises ValueError."""
    return _ovrel.geometry(model, maker, tube, code, fields)


def barometer(altitude=None, pressure=None):
    """The barometric pressure (kPa) of a site at its altitude (m), or the altitude of a
    pressure, in the standard atmosphere; give one of the two. "held" says that the value
    given was held to the calculator's range. A value refused raises ValueError."""
    return _ovrel.barometer(altitude, pressure)


def locations(database=None, region=None, search=None):
    """Places of the world locations database with their climatic design data: all of them,
    those of a database (a country, or "+All") and region, or those whose name holds search.
    Returns the dict of 'ovrel-cli locations --json'; a database that cannot be read raises
    OSError."""
    return _ovrel.locations(database, region, search)


def _columns_of(cases):
    """The input columns of cases: a mapping or a DataFrame of equal-length sequences."""
    if not isinstance(cases, _Mapping) and not hasattr(cases, "columns"):
        raise ValueError("give the cases as a mapping of input names to sequences, or a DataFrame")
    columns = []
    for key in cases.keys():
        name = _option(str(key))
        if name not in _INPUTS and not name.lower().startswith(("set.", "detail.")):
            raise ValueError(f"unknown input '{key}': give {', '.join(_INPUTS)}")
        values = cases[key]
        if hasattr(values, "to_numpy"):  # a pandas column
            values = values.to_numpy()
        if name == "factors" and not hasattr(values, "dtype"):
            values = [_text(v) for v in values]
        columns.append((name, values))
    return columns


def rate_many(cases, jobs=None, errors="raise"):
    """Rates every case; cases maps input names to equal-length sequences or NumPy arrays (or
    is a pandas DataFrame). The cases are computed on `jobs` threads (all cores by default)
    without the interpreter lock, each from the same start, so the results equal rate() case
    by case whatever `jobs` is. Returns a dict of NumPy arrays under the keys of
    result_keys() and "Warnings" (a DataFrame with the same columns when given one).

    errors="raise" (the default): a bad input raises ValueError naming the first bad case
    ("case 12: ..."); the cases after the chunk it is in are not computed. errors="skip":
    every case is computed; a failing case gets NaN results and its message in the column
    "Error" (empty for the cases rated), as the error column of 'ovrel-cli rate --batch'
    holds it; the whole-number columns (CalcState, PipeConnection) are then floats, to hold
    NaN.

    Ctrl+C (SIGINT) raises KeyboardInterrupt within a fraction of a second: the cases go in
    chunks, and the interrupt is looked for between them.

    Memory grows in proportion to the number of cases: the results take about 240 bytes a case
    (25 numbers and a warning slot), held until the call returns, and a column given as a list
    is copied as texts (about 40 bytes a case and column); 10 million cases take about 2.4 GB
    beside the inputs. Split a larger sweep into calls of fewer cases."""
    if jobs is not None and (isinstance(jobs, bool) or not isinstance(jobs, int)
                             or not 1 <= jobs <= _MAX_JOBS):
        raise ValueError(f"jobs must be a whole number in 1...{_MAX_JOBS}, not {jobs!r}")
    if errors not in ("raise", "skip"):
        raise ValueError(f'errors must be "raise" or "skip", not {errors!r}')
    result = _ovrel.rate_many(_columns_of(cases), jobs, errors)
    if hasattr(cases, "columns") and hasattr(cases, "index"):
        import pandas
        return pandas.DataFrame(result, index=cases.index)
    return result


class Document:
    """A coil document: the inputs changed by its edit operations, solved by solve(), read
    by open() and written by save(); results() gives the dict of 'ovrel-cli rate --json'.

    A document can be pickled and copied (copy.deepcopy): it travels to other processes, such
    as Dask workers, with its inputs and settings, and one that was solved is solved again
    when it is loaded (from the same inputs the same numbers; a different module or data set
    on the other side could give others, and a solve that no longer succeeds there raises
    ovrel.Error). The pickle holds the inputs the document was made from (or the bytes of the
    file it was opened from) and its edit operations and solves since, in their order."""

    def __init__(self, **inputs):
        self._doc = _ovrel.Document(inputs)
        self._origin = ("inputs", dict(inputs))
        self._edits = []

    @classmethod
    def open(cls, path):
        """The document of a data file (XML or the older binary form), not solved. A file that
        cannot be read raises OSError, one that is not a coil document ValueError."""
        doc = cls.__new__(cls)
        doc._doc = _ovrel.Document.open(str(path))
        with open(path, "rb") as f:
            doc._origin = ("file", f.read())
        doc._edits = []
        return doc

    def save(self, path):
        """Writes the document as an XML data file (replaced atomically); a file that cannot
        be written raises OSError. The file keeps no correction factors: when any differs
        from 1, a UserWarning says so."""
        warning = self._doc.save(str(path))
        self._edits.append(("saved",))
        if warning:
            _warnings.warn(warning, stacklevel=2)

    def solve(self):
        """Solves the coil (in "Coil Size" mode sizes it first); returns the state, 0 when done.

        The result depends only on the inputs: solving again, or after other inputs were
        solved, gives the same numbers as rate() and size() give for those inputs. Rating sets
        the design duty to the duty found; sizing keeps the design duty as it was set.
        Inputs that cannot be solved raise ValueError, a solve that fails ovrel.Error."""
        state = self._doc.solve()
        self._edits.append(("solve",))
        return state

    def results(self):
        """The inputs and the results as they stand (the dict of rate())."""
        return self._doc.results()

    def report(self, kind="report", units=None, html=False):
        """The report as text: kind report, diagnostics, data-text or manufacturing; units
        "metric" or "imperial" (the user's units when None); html for an HTML page. A
        document not solved is solved first, as 'ovrel-cli report' does."""
        return self._doc.report(kind, units or "", html)

    def _edit(self, name, *args):
        getattr(self._doc, name)(*args)
        self._edits.append((name, *args))

    # Edit operations: each marks the document modified and not solved. A value outside its
    # range raises ValueError and changes nothing.
    def set_model(self, text):
        """The coil designation ("544 920 4r 12f 7c")."""
        self._edit("set_model", text)

    def set_maker(self, name):
        """The coil maker (its first model record, keeping the designation's sizes)."""
        self._edit("set_maker", name)

    def set_barometer(self, kpa):
        """The barometric pressure, kPa (70...120)."""
        self._edit("set_barometer", kpa)

    def set_air_on(self, text):
        """The entering air "db/wb" (or a dry bulb alone), degC."""
        self._edit("set_air_on", _text(text))

    def set_air_volume(self, m3_per_s):
        """The air volume flow, m3/s (0.1...20; its face velocity within 0.5...10 m/s)."""
        self._edit("set_air_volume", m3_per_s)

    def set_face_velocity(self, m_per_s):
        """The face velocity, m/s (0.5...10)."""
        self._edit("set_face_velocity", m_per_s)

    def set_refrigerant(self, name):
        """The refrigerant, a name of refrigerants()."""
        self._edit("set_refrigerant", name)

    def set_evap_temp(self, te):
        """The evaporating temperature, degC."""
        self._edit("set_evap_temp", te)

    def set_superheat(self, k):
        """The superheat, K."""
        self._edit("set_superheat", k)

    def set_condensing_temp(self, tc):
        """The condensing temperature, degC."""
        self._edit("set_condensing_temp", tc)

    def set_subcooling(self, k):
        """The liquid subcooling, K."""
        self._edit("set_subcooling", k)

    def set_factor(self, key, value):
        """One correction factor: DutyFactor, hoFactor, hiFactor, AirDPFactor or FluidDPFactor."""
        self._edit("set_factor", key, value)

    def set_factors(self, factors):
        """The five correction factors Q, ho, hi, airdp, fluiddp."""
        self._edit("set_factors", list(factors))

    def set_design_duty(self, kw):
        """The design duty, kW (0.1...500)."""
        self._edit("set_design_duty", kw)

    def set_calc_mode(self, mode):
        """The calculation mode: 0 "Cooling Duty" (rating), 1 "Coil Size" (sizing)."""
        self._edit("set_calc_mode", mode)

    def set_method(self, name):
        """The rating method of every solve and sizing: "standard" or "detailed"."""
        self._edit("set_method", name)

    def set_detail(self, key, value):
        """One setting of the detailed method, as ovrel-cli --detail KEY=VALUE: segments
        1..100, boiling "shah"/"gungor-winterton", friction "muller-steinhagen-heck"/
        "lockhart-martinelli", saturation "follows"/"fixed", bends "on"/"off" (or a bool)."""
        self._edit("set_detail", key, value)

    def tubes(self):
        """The per-tube table of the last detailed rating as a dict of NumPy arrays, one value
        per tube, under the column names of "Tubes" in rate() (ready for pandas.DataFrame);
        None when the coil is not solved or the detailed method did not rate it."""
        return self._doc.tubes()

    def refrigerant_problem(self):
        """What is wrong with the refrigerant inputs, "" when nothing."""
        return self._doc.refrigerant_problem()

    modified = property(lambda self: self._doc.modified, doc="Whether edits were made since it was opened or saved.")
    solved = property(lambda self: self._doc.solved, doc="Whether the results belong to the inputs.")
    calc_mode = property(lambda self: self._doc.calc_mode, doc="The calculation mode, 0 or 1.")
    sizing_state = property(lambda self: self._doc.sizing_state, doc="The state of the last sizing, 0 when done.")
    air_on = property(lambda self: self._doc.air_on, doc='The entering air as "db/wb", degC.')

    method = property(lambda self: self._doc.method, doc='The rating method, "Standard" or "Detailed".')
    detailed_settings = property(lambda self: self._doc.detailed_settings,
                                 doc="The detailed method's settings as --detail takes them.")
    charge = property(lambda self: self._doc.charge,
                      doc="The refrigerant charge of the last detailed rating, kg; None otherwise.")
    # Copies and pickles.
    def __deepcopy__(self, memo):
        doc = self.__class__.__new__(self.__class__)
        doc._doc = self._doc.copy()
        doc._origin = (self._origin[0], dict(self._origin[1])) if self._origin[0] == "inputs" else self._origin
        doc._edits = list(self._edits)
        return doc

    def __copy__(self):
        # A document shares nothing with its copy.
        return self.__deepcopy__({})

    def __getstate__(self):
        return {"version": 1, "origin": self._origin, "edits": self._edits,
                "modified": self.modified, "solved": self.solved}

    def __setstate__(self, state):
        if not isinstance(state, dict) or state.get("version") != 1:
            raise ValueError("not the pickle of an ovrel.Document of this version")
        kind, value = state["origin"]
        if kind == "inputs":
            self._doc = _ovrel.Document(value)
        else:
            # Read as the file was read, from a file of its own.
            with _tempfile.TemporaryDirectory(prefix="ovrel-") as folder:
                name = _os.path.join(folder, "document.dqx")
                with open(name, "wb") as f:
                    f.write(value)
                self._doc = _ovrel.Document.open(name)
        self._origin = state["origin"]
        self._edits = list(state["edits"])
        # Only the last solve counts for the results: the ones before it are repeated for what
        # they set (rating sets the design duty).
        for edit in self._edits:
            if edit[0] == "solve":
                self._doc.solve()
            elif edit[0] != "saved":
                getattr(self._doc, edit[0])(*edit[1:])
        self._doc.modified = state["modified"]
        if self._doc.solved != state["solved"]:
            raise Error("the document pickled " + ("solved" if state["solved"] else "not solved") +
                        " is " + ("solved" if self._doc.solved else "not solved") + " on loading")


Document.__init__.__signature__ = _inspect.Signature(
    [_inspect.Parameter("self", _inspect.Parameter.POSITIONAL_OR_KEYWORD)] + _input_parameters())
Document.__init__.__doc__ = (
    "A document of the default coil with the inputs changed.\n\n"
    "Inputs (keyword arguments; one not given keeps its default):\n" + _inputs_help() +
    "\n\n" + _ERRORS)
