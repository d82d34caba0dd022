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

import math as _math
import warnings as _warnings
from collections.abc import Mapping as _Mapping

from . import _ovrel
from ._ovrel import Error

__version__ = _ovrel.__version__
__all__ = [
    "Document", "Error", "barometer", "geometry", "inputs", "locations", "psychro", "rate",
    "rate_many", "refrigerant", "refrigerants", "result_keys", "simulate", "size",
]

_INPUTS = _ovrel.rate_inputs()
_MAX_JOBS = _ovrel.MAX_JOBS  # as ovrel-cli --jobs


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


def rate(**inputs):
    """Rates the default coil with the inputs changed; the dict of 'ovrel-cli rate --json'."""
    return _ovrel.rate(inputs)


def size(duty, by="face", keep_airflow=None, **inputs):
    """Sizes the coil for the design duty (kW) by face, height, length, rows, fins or rows-fins;
    keep_airflow (m3/s) keeps that air volume flow instead of the design velocity (velocity
    and volume are refused, as 'ovrel-cli size' refuses them)."""
    return _ovrel.size(duty, by, keep_airflow, inputs)


def simulate(**inputs):
    """Rates the coil, then marches its sections; the section table is in "SectionTable"."""
    return _ovrel.simulate(inputs)


def psychro(pair, x, y, pa=101.325):
    """The moist-air state from the two values that the pair code names (0: db, wb)."""
    return _ovrel.psychro(pair, x, y, pa)


def refrigerant(name, t, superheat=0):
    """One refrigerant's identity, limits and properties at t (degC)."""
    return _ovrel.refrigerant(name, t, superheat if superheat else None)


def refrigerants():
    """The refrigerants of the database."""
    return _ovrel.refrigerants()


def geometry(model, maker=None, tube=None, code=None, **fields):
    """The fin-and-tube geometry of a designation; fields set model record fields
    (FIELD=VALUE of 'ovrel-cli geometry --set') before it is worked out."""
    return _ovrel.geometry(model, maker, tube, code, fields)


def barometer(altitude=None, pressure=None):
    """The barometric pressure (kPa) of a site at its altitude (m), or the altitude of a
    pressure, in the standard atmosphere; give one of the two. "held" says that the value
    given was held to the calculator's range."""
    return _ovrel.barometer(altitude, pressure)


def locations(database=None, region=None, search=None):
    """Places of the world locations database with their climatic design data: all of them,
    those of a database (a country, or "+All") and region, or those whose name holds search."""
    return _ovrel.locations(database, region, search)


def _columns_of(cases):
    """The input columns of cases: a mapping or a DataFrame of equal-length sequences."""
    if not isinstance(cases, _Mapping) and not hasattr(cases, "columns"):
        raise ValueError("give the cases as a mapping of input names to sequences, or a DataFrame")
    columns = []
    for key in cases.keys():
        name = _option(str(key))
        if name not in _INPUTS:
            raise ValueError(f"unknown input '{key}': give {', '.join(_INPUTS)}")
        values = cases[key]
        if hasattr(values, "to_numpy"):  # a pandas column
            values = values.to_numpy()
        if name == "factors" and not hasattr(values, "dtype"):
            values = [_text(v) for v in values]
        columns.append((name, values))
    return columns


def rate_many(cases, jobs=None):
    """Rates every case; cases maps input names to equal-length sequences or NumPy arrays (or
    is a pandas DataFrame). The cases are computed on `jobs` threads (all cores by default)
    without the interpreter lock, each from the same start, so the results equal rate() case
    by case whatever `jobs` is. Returns a dict of NumPy arrays under the keys of
    result_keys() and "Warnings" (a DataFrame with the same columns when given one). A bad
    input raises ValueError naming the first bad case ("case 12: ..."); the cases after the
    chunk it is in are not computed.

    Ctrl+C (SIGINT) raises KeyboardInterrupt within a fraction of a second: the cases go in
    chunks, and the interrupt is looked for between them.

    Memory grows in proportion to the number of cases: the results take about 240 bytes a case
    (25 numbers and a warning slot), held until the call returns, and a column given as a list
    is copied as texts (about 40 bytes a case and column); 10 million cases take about 2.4 GB
    beside the inputs. Split a larger sweep into calls of fewer cases."""
    if jobs is not None and (isinstance(jobs, bool) or not isinstance(jobs, int)
                             or not 1 <= jobs <= _MAX_JOBS):
        raise ValueError(f"jobs must be a whole number in 1...{_MAX_JOBS}, not {jobs!r}")
    result = _ovrel.rate_many(_columns_of(cases), jobs)
    if hasattr(cases, "columns") and hasattr(cases, "index"):
        import pandas
        return pandas.DataFrame(result, index=cases.index)
    return result


class Document:
    """A coil document: the inputs changed by its edit operations, solved by solve(), read
    by open() and written by save(); results() gives the dict of 'ovrel-cli rate --json'."""

    def __init__(self, **inputs):
        self._doc = _ovrel.Document(inputs)

    @classmethod
    def open(cls, path):
        """The document of a data file (XML or the older binary form), not solved."""
        doc = cls.__new__(cls)
        doc._doc = _ovrel.Document.open(str(path))
        return doc

    def save(self, path):
        """Writes the document as an XML data file (replaced atomically). The file keeps no
        correction factors: when any differs from 1, a UserWarning says so."""
        warning = self._doc.save(str(path))
        if warning:
            _warnings.warn(warning, stacklevel=2)

    def solve(self):
        """Solves the coil (in "Coil Size" mode sizes it first); returns the state, 0 when done.

        The result depends only on the inputs: solving again, or after other inputs were
        solved, gives the same numbers as rate() and size() give for those inputs. Rating sets
        the design duty to the duty found; sizing keeps the design duty as it was set."""
        return self._doc.solve()

    def results(self):
        """The inputs and the results as they stand."""
        return self._doc.results()

    def report(self, kind="report", units=None, html=False):
        """The report as text: kind report, diagnostics, data-text or manufacturing; units
        "metric" or "imperial" (the user's units when None); html for an HTML page. A
        document not solved is solved first, as 'ovrel-cli report' does."""
        return self._doc.report(kind, units or "", html)

    # Edit operations: each marks the document modified and not solved.
    def set_model(self, text): self._doc.set_model(text)
    def set_maker(self, name): self._doc.set_maker(name)
    def set_barometer(self, kpa): self._doc.set_barometer(kpa)
    def set_air_on(self, text): self._doc.set_air_on(_text(text))
    def set_air_volume(self, m3_per_s): self._doc.set_air_volume(m3_per_s)
    def set_face_velocity(self, m_per_s): self._doc.set_face_velocity(m_per_s)
    def set_refrigerant(self, name): self._doc.set_refrigerant(name)
    def set_evap_temp(self, te): self._doc.set_evap_temp(te)
    def set_superheat(self, k): self._doc.set_superheat(k)
    def set_condensing_temp(self, tc): self._doc.set_condensing_temp(tc)
    def set_subcooling(self, k): self._doc.set_subcooling(k)
    def set_factor(self, key, value): self._doc.set_factor(key, value)
    def set_factors(self, factors): self._doc.set_factors(list(factors))
    def set_design_duty(self, kw): self._doc.set_design_duty(kw)
    def set_calc_mode(self, mode): self._doc.set_calc_mode(mode)

    def refrigerant_problem(self):
        """What is wrong with the refrigerant inputs, "" when nothing."""
        return self._doc.refrigerant_problem()

    modified = property(lambda self: self._doc.modified)
    solved = property(lambda self: self._doc.solved)
    calc_mode = property(lambda self: self._doc.calc_mode)
    sizing_state = property(lambda self: self._doc.sizing_state)
    air_on = property(lambda self: self._doc.air_on)
