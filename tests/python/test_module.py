"""The module against the command line, its errors, rate_many against rate, the document."""

import _thread
import json
import math
import subprocess
import threading
import warnings

import numpy as np
import pandas
import pytest

import ovrel


def run_cli(cli, *args):
    out = subprocess.run([cli, *args, "--json"], check=True, capture_output=True, text=True)
    return json.loads(out.stdout)


# (call of the module, the same command line)
SAME_AS_CLI = [
    (lambda: ovrel.rate(), ["rate"]),
    (lambda: ovrel.rate(air_on="27/19", refrigerant="R410A", evap=4),
     ["rate", "--air-on", "27/19", "--refrigerant", "R410A", "--evap", "4"]),
    (lambda: ovrel.rate(velocity=0.1 + 2.2, superheat=3.3, barometer=95),
     ["rate", "--velocity", "2.3000000000000003", "--superheat", "3.3", "--barometer", "95"]),
    (lambda: ovrel.rate(volume=1.4, condensing=35, subcooling=2, factors=(1.1, 0.9, 1, 1.2, 0.8)),
     ["rate", "--volume", "1.4", "--condensing", "35", "--subcooling", "2",
      "--factors", "1.1,0.9,1,1.2,0.8"]),
    (lambda: ovrel.rate(model="610 1220 6r 10f 12c", evap=-5, air_on=np.float64(20.0)),
     ["rate", "--model", "610 1220 6r 10f 12c", "--evap", "-5", "--air-on", "20.0"]),
    # The built-in maker is a maker like those of the database.
    (lambda: ovrel.rate(maker="Default"), ["rate", "--maker", "Default"]),
    (lambda: ovrel.size(20, maker="default"), ["size", "--duty", "20", "--maker", "default"]),
    (lambda: ovrel.size(50), ["size", "--duty", "50"]),
    (lambda: ovrel.size(12.5, by="rows", evap=3), ["size", "--duty", "12.5", "--by", "rows", "--evap", "3"]),
    (lambda: ovrel.size(30, by="height", keep_airflow=1.2),
     ["size", "--duty", "30", "--by", "height", "--keep-airflow", "1.2"]),
    (lambda: ovrel.simulate(velocity=2), ["simulate", "--velocity", "2"]),
    (lambda: ovrel.psychro(0, 25, 17), ["psychro", "--pair", "0", "25", "17", "--pa", "101.325"]),
    (lambda: ovrel.psychro(3, 30, 0.5, pa=90), ["psychro", "--pair", "3", "30", "0.5", "--pa", "90"]),
    (lambda: ovrel.refrigerant("R134a", -10, superheat=5),
     ["refrigerant", "--name", "R134a", "--t", "-10", "--superheat", "5"]),
    (lambda: ovrel.refrigerants(), ["refrigerants"]),
    (lambda: ovrel.geometry("544 920 4r 12f 7c"), ["geometry", "--model", "544 920 4r 12f 7c"]),
    (lambda: ovrel.barometer(altitude=1650), ["barometer", "--altitude", "1650"]),
    (lambda: ovrel.barometer(pressure=90.5), ["barometer", "--pressure", "90.5"]),
    (lambda: ovrel.locations(search="denver"), ["locations", "--search", "denver"]),
    (lambda: ovrel.locations(database="United States", region="CO"),
     ["locations", "--database", "United States", "--region", "CO"]),
]


@pytest.mark.parametrize("call,args", SAME_AS_CLI, ids=[" ".join(a) for _, a in SAME_AS_CLI])
def test_results_equal_the_command_line(cli, call, args):
    assert call() == run_cli(cli, *args)


# (call, exception, the message as the command line gives it)
ERRORS = [
    (lambda: ovrel.rate(velocity=20), ValueError, "bad value for '--velocity': 20 is outside 0.5...10 m/s"),
    (lambda: ovrel.rate(velocity=2, volume=1), ValueError, "give either --velocity or --volume, not both"),
    (lambda: ovrel.rate(refrigerant="R999"), ValueError, 'unknown refrigerant "R999"'),
    (lambda: ovrel.rate(model="no coil"), ValueError, "is not a coil designation"),
    (lambda: ovrel.rate(air_on="warm"), ValueError, "is not db/wb in degC"),
    (lambda: ovrel.rate(evap=float("nan")), ValueError, "bad value for '--evap'"),
    (lambda: ovrel.rate(factors=(1, 1, 1)), ValueError, "give five factors"),
    (lambda: ovrel.rate(jobs=4), ValueError, "unknown input 'jobs'"),
    (lambda: ovrel.rate(velocity=True), ValueError, "is not a number or a text"),
    (lambda: ovrel.size(1000), ValueError, "bad value for '--duty'"),
    (lambda: ovrel.size(20, by="width"), ValueError, "is not face, height, length, rows, fins or rows-fins"),
    (lambda: ovrel.psychro(6, 25, 17), ValueError, "no input pair has the code 6"),
    (lambda: ovrel.refrigerant("R999", 0), ovrel.Error, 'no refrigerant "R999" in '),
    (lambda: ovrel.geometry("544 920 4r 12f 7c", Bogus=1), ValueError, "Bogus"),
    (lambda: ovrel.barometer(), ValueError, "give exactly one of --altitude and --pressure"),
    (lambda: ovrel.locations(database="Nowhere"), ovrel.Error, 'there is no database "Nowhere"'),
    (lambda: ovrel.rate_many({"velocity": [2, 3], "evap": [5]}), ValueError, 'column "evap" holds 1 cases, the others 2'),
    (lambda: ovrel.rate_many({"velocity": [2, 3, 30, 40]}, jobs=3), ValueError,
     "case 2: bad value for '--velocity': 30 is outside 0.5...10 m/s"),
    (lambda: ovrel.rate_many({"speed": [2]}), ValueError, "unknown input 'speed'"),
    (lambda: ovrel.rate_many({"velocity": [2]}, jobs=0), ValueError, "jobs must be"),
    (lambda: ovrel.rate_many({"velocity": [2]}, jobs=5000), ValueError, "in 1...1024"),
    (lambda: ovrel.Document(evap=99), ValueError, "bad value for '--evap'"),
    (lambda: ovrel.Document().set_face_velocity(0), ValueError, "0.5...10"),
    (lambda: ovrel.Document().set_factor("Q", 1), ValueError, 'unknown factor "Q"'),
    (lambda: ovrel.Document().set_calc_mode(2), ValueError, "not 0 or 1"),
    (lambda: ovrel.Document().report("summary"), ValueError, "bad report kind 'summary'"),
    (lambda: ovrel.Document().report("data-text", html=True), ValueError, "--html cannot be given"),
    (lambda: ovrel.Document.open("/nonexistent/coil.dqx"), OSError, "does not exist or is empty"),
    # A file that fails while it is read says so, not the stream library's text.
    (lambda: ovrel.Document.open("/proc/self/mem"), OSError, '"/proc/self/mem" cannot be read: Input/output error'),
    # Inputs the solve cannot work out, however they were given.
    (lambda: solved(set_refrigerant="R744", set_evap_temp=-10), ValueError,
     "the condensing temperature 45 degC is at or above the critical temperature of R744"),
    (lambda: solved(set_evap_temp=15, set_condensing_temp=10), ValueError,
     "the condensing temperature 10 degC is not above the evaporating temperature 15 degC"),
    (lambda: solved(set_air_on="10/8", set_evap_temp=15), ValueError,
     "the evaporating temperature 15 degC is not below the entering dry bulb 10 degC"),
    (lambda: ovrel.Document(model="100 100 1r 1f 1c").set_air_volume(20), ValueError,
     "gives a face velocity of 2000 m/s"),
    (lambda: ovrel.size(40, velocity=1.5), ValueError, "--velocity is not taken by size"),
    (lambda: ovrel.size(40, keep_airflow=1, volume=2), ValueError, "give --keep-airflow"),
    (lambda: ovrel.Document().save("/nonexistent/folder/coil.dqx"), OSError, ""),
]


def solved(**edits):
    """A default document solved after the edits, each an operation and its value."""
    doc = ovrel.Document()
    for operation, value in edits.items():
        getattr(doc, operation)(value)
    return doc.solve()


@pytest.mark.parametrize("call,error,message", ERRORS, ids=[m or e.__name__ for _, e, m in ERRORS])
def test_bad_input_raises_with_the_command_line_message(call, error, message):
    with pytest.raises(error) as raised:
        call()
    assert message in str(raised.value)


def test_out_of_range_messages_are_those_of_the_command_line(cli):
    out = subprocess.run([cli, "rate", "--barometer", "130"], capture_output=True, text=True)
    assert out.returncode == 2
    with pytest.raises(ValueError) as raised:
        ovrel.rate(barometer=130)
    assert str(raised.value) in out.stderr


# (call, the same command line): numbers go in as numbers, and a refused one is shown as
# Python writes it, as the command line shows the text it was given.
SAME_MESSAGE = [
    (lambda: ovrel.rate(velocity=20.0), ["rate", "--velocity", "20.0"]),
    (lambda: ovrel.rate(evap=float("nan")), ["rate", "--evap", "nan"]),
    (lambda: ovrel.rate(superheat=-1e-30), ["rate", "--superheat", "-1e-30"]),
    (lambda: ovrel.size(1000.0), ["size", "--duty", "1000.0"]),
    (lambda: ovrel.size(20, keep_airflow=-1), ["size", "--duty", "20", "--keep-airflow", "-1"]),
    (lambda: ovrel.psychro(0, float("nan"), 17), ["psychro", "--pair", "0", "nan", "17", "--pa", "101.325"]),
    (lambda: ovrel.psychro(0, 25, 17, pa=float("inf")), ["psychro", "--pair", "0", "25", "17", "--pa", "inf"]),
    (lambda: ovrel.psychro(0, 25, 17, pa=150), ["psychro", "--pair", "0", "25", "17", "--pa", "150"]),
    (lambda: ovrel.psychro(2.0, 25, 17), ["psychro", "--pair", "2.0", "25", "17", "--pa", "101.325"]),
    (lambda: ovrel.barometer(altitude="high"), ["barometer", "--altitude", "high"]),
]


@pytest.mark.parametrize("call,args", SAME_MESSAGE, ids=[" ".join(a) for _, a in SAME_MESSAGE])
def test_refused_values_have_the_command_lines_message(cli, call, args):
    out = subprocess.run([cli, *args], capture_output=True, text=True)
    assert out.returncode == 2
    with pytest.raises(ValueError) as raised:
        call()
    assert f"ovrel-cli {args[0]}: {raised.value}\n" in out.stderr


def test_the_ends_of_an_input_range_are_allowed():
    info = ovrel.inputs()["velocity"]
    ovrel.rate(velocity=info["lo"])
    ovrel.rate(velocity=info["hi"])
    with pytest.raises(ValueError):
        ovrel.rate(velocity=math.nextafter(info["hi"], math.inf))


def sweep(count):
    i = np.arange(count)
    return {
        "velocity": 1.2 + (i % 9) * 0.27,
        "evap": -4.0 + (i % 7) * 2.1,
        "air-on": [f"{24 + i % 5}/{16 + i % 3}" for i in range(count)],
        "refrigerant": [("R22", "R410A", "R134a")[k % 3] for k in range(count)],
    }


def flat(result, key):
    """A key of a rate_many column in the dict of rate ("AirOff.db")."""
    value = result
    for part in key.split("."):
        value = value[part]
    return value


def test_rate_many_equals_rate_case_by_case_for_any_jobs():
    cases = sweep(40)
    singles = [ovrel.rate(**{k: v[i] for k, v in cases.items()}) for i in range(40)]
    for jobs in (1, 3, None):
        many = ovrel.rate_many(cases, jobs=jobs)
        assert set(many) == set(ovrel.result_keys()) | {"Warnings"}
        for i, single in enumerate(singles):
            for key in ovrel.result_keys():
                assert many[key][i] == flat(single, key), (jobs, i, key)
            assert many["Warnings"][i] == "; ".join(single["Warnings"])
    assert many["CalcState"].dtype == np.int64 and many["Qt"].dtype == np.float64


def test_rate_many_takes_a_data_frame_and_gives_one():
    frame = pandas.DataFrame(sweep(12), index=range(100, 112))
    frame["superheat"] = np.linspace(2, 9, 12, dtype=np.float32)  # widened to double
    out = ovrel.rate_many(frame, jobs=2)
    assert isinstance(out, pandas.DataFrame)
    assert list(out.index) == list(frame.index)
    row = frame.iloc[5]
    single = ovrel.rate(velocity=row["velocity"], evap=row["evap"], air_on=row["air-on"],
                        refrigerant=row["refrigerant"], superheat=float(row["superheat"]))
    assert out["Qt"].iloc[5] == single["Qt"]


def test_rate_many_names_the_first_failing_case_across_its_chunks():
    velocity = np.full(20000, 2.5)
    velocity[[19999, 7000, 12000]] = 30
    for jobs in (1, 4):
        with pytest.raises(ValueError, match="^case 7000: bad value for '--velocity'"):
            ovrel.rate_many({"velocity": velocity}, jobs=jobs)


@pytest.mark.parametrize("as_list", [False, True], ids=["array", "list"])
def test_rate_many_stops_at_ctrl_c(as_list):
    """An interrupt during a long call raises KeyboardInterrupt from inside it: the last case,
    which would fail, is never reached (a call that ran to its end raised its ValueError)."""
    count = 1_000_000
    velocity = np.full(count, 2.5)
    velocity[-1] = 30
    cases = {"velocity": velocity.tolist() if as_list else velocity}
    timer = threading.Timer(0.3, _thread.interrupt_main)
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt) as raised:
            ovrel.rate_many(cases, jobs=1)
    finally:
        timer.cancel()
        timer.join()
    assert raised.value.__context__ is None


def skip_cases():
    """Cases of which some fail: an input out of range, a text that is no air, an evaporating
    temperature not below the entering air, and cases that rate."""
    return {
        "velocity": [2.5, 30.0, 2.0, 3.0, 2.2, 2.5],
        "air-on": ["27/19", "27/19", "warm", "27/19", "20/14", "30/22"],
        "evap": [5.0, 5.0, 5.0, 4.0, 25.0, 2.0],
    }


def test_rate_many_skip_gives_nan_and_the_message_of_the_batchs_error_column(cli):
    cases = skip_cases()
    many = ovrel.rate_many(cases, jobs=2, errors="skip")
    assert set(many) == set(ovrel.result_keys()) | {"Warnings", "Error"}
    batch = "air-on,evap,velocity\n" + "".join(
        f'{cases["air-on"][i]},{cases["evap"][i]:g},{cases["velocity"][i]:g}\n' for i in range(6))
    out = subprocess.run([cli, "rate", "--batch", "-"], input=batch, capture_output=True, text=True)
    assert out.returncode == 1
    rows = [line.split(",") for line in out.stdout.splitlines()[1:]]
    failing = [i for i, row in enumerate(rows) if row[-1]]
    assert failing == [1, 2, 4]
    for i, row in enumerate(rows):
        assert many["Error"][i] == row[-1], i
        if i in failing:
            assert all(math.isnan(many[key][i]) for key in ovrel.result_keys()), i
        else:
            single = ovrel.rate(velocity=cases["velocity"][i], air_on=cases["air-on"][i],
                                evap=cases["evap"][i])
            for key in ovrel.result_keys():
                assert many[key][i] == flat(single, key), (i, key)
    assert many["CalcState"].dtype == np.float64
    # errors="raise" (the default) raises at the first failing case, as before.
    for errors in ({}, {"errors": "raise"}):
        with pytest.raises(ValueError, match="^case 1: bad value for '--velocity'"):
            ovrel.rate_many(cases, **errors)
    with pytest.raises(ValueError, match='errors must be "raise" or "skip", not \'ignore\''):
        ovrel.rate_many(cases, errors="ignore")


def test_rate_many_skip_takes_a_data_frame_and_gives_one_with_the_error_column():
    frame = pandas.DataFrame(skip_cases(), index=range(10, 16))
    out = ovrel.rate_many(frame, jobs=3, errors="skip")
    assert isinstance(out, pandas.DataFrame) and list(out.index) == list(frame.index)
    assert list(out["Error"] != "") == [False, True, True, False, True, False]
    assert out["Qt"].isna().tolist() == [False, True, True, False, True, False]
    assert out["Qt"].loc[13] == ovrel.rate(velocity=3.0, air_on="27/19", evap=4.0)["Qt"]
    # Many failing cases over chunks of any size: each keeps its own message.
    velocity = np.where(np.arange(5000) % 7 == 3, 30.0, 2.5)
    many = ovrel.rate_many({"velocity": velocity}, jobs=4, errors="skip")
    bad = np.flatnonzero(many["Error"] != "")
    assert bad.tolist() == np.flatnonzero(velocity == 30.0).tolist()
    assert np.isnan(many["Qt"][bad]).all() and not np.isnan(np.delete(many["Qt"], bad)).any()


def _rate_many_in_child(velocity):
    return float(ovrel.rate_many({"velocity": [velocity] * 50}, jobs=3)["Qt"][0])


def test_rate_many_works_in_a_forked_child_after_the_parent_used_it():
    """The threads of the parent's worker pools are not in a forked child: it starts its own."""
    import multiprocessing
    expected = float(ovrel.rate_many({"velocity": [2.2] * 50}, jobs=3)["Qt"][0])
    with multiprocessing.get_context("fork").Pool(1) as pool:
        assert pool.apply_async(_rate_many_in_child, (2.2,)).get(timeout=60) == expected


def test_rate_many_of_no_cases_is_empty():
    out = ovrel.rate_many({"velocity": np.array([])})
    assert all(len(v) == 0 for v in out.values())


def test_document_edits_solve_save_and_open(tmp_path):
    doc = ovrel.Document(evap=5)
    assert not doc.solved
    doc.set_face_velocity(2.2)
    doc.set_air_on("26/18")
    doc.set_factor("hoFactor", 0.95)
    assert doc.modified and doc.solve() == 0 and doc.solved
    results = doc.results()
    assert results == ovrel.rate(evap=5, velocity=2.2, air_on="26/18", factors=(1, 0.95, 1, 1, 1))
    doc.set_evap_temp(7)
    assert not doc.solved

    doc.solve()
    path = tmp_path / "coil.dqx"
    with pytest.warns(UserWarning, match="not kept in the data file"):  # the ho factor
        doc.save(path)
    opened = ovrel.Document.open(path)
    # the file holds the results as written, to three decimals
    assert not opened.solved and opened.results()["Qt"] == pytest.approx(doc.results()["Qt"], abs=5e-4)
    assert opened.air_on == "26.0/18.0"


def test_document_save_warns_that_the_factors_are_not_kept(tmp_path):
    doc = ovrel.Document(factors=(0.95, 1.1, 0.9, 1.2, 0.8))
    with pytest.warns(UserWarning, match="correction factors Q,ho,hi,airdp,fluiddp 0.95,1.1,0.9,1.2,0.8 are not kept"):
        doc.save(tmp_path / "factors.dqx")
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        ovrel.Document().save(tmp_path / "plain.dqx")


def test_document_report_of_an_unsolved_document_is_that_of_the_command_line(cli):
    doc = ovrel.Document(velocity=2.4)
    report = doc.report()
    assert doc.solved
    expected = subprocess.run([cli, "report", "--velocity", "2.4"], check=True, capture_output=True, text=True)
    assert report == expected.stdout


def test_document_sizes_in_coil_size_mode():
    doc = ovrel.Document()
    doc.set_design_duty(45)
    doc.set_calc_mode(1)
    doc.solve()
    assert doc.sizing_state == 0 and doc.results()["Designation"] == ovrel.size(45)["Designation"]


@pytest.mark.parametrize("mode", [0, 1])
def test_a_document_result_depends_only_on_its_inputs(mode):
    # 80/67 degF air at 45 degF evaporating, sized for 20 kW in "Coil Size" mode.
    air, evap = "26.666666666666668/19.444444444444443", 7.222222222222222
    alone = ovrel.size(20, air_on=air, evap=evap) if mode else ovrel.rate(air_on=air, evap=evap)
    doc = ovrel.Document()
    doc.set_design_duty(20)
    doc.set_calc_mode(1)
    doc.solve()  # a sizing at the defaults first
    doc.set_model("544 920 4r 12f 7c")
    doc.set_face_velocity(2.5)
    doc.set_air_on(air)
    doc.set_evap_temp(evap)
    doc.set_calc_mode(mode)
    keys = ("Designation", "Qt", "Qs", "ADP", "AirOff", "mr")
    for _ in range(2):  # and solving again changes nothing
        doc.solve()
        got = doc.results()
        assert {k: got[k] for k in keys} == {k: alone[k] for k in keys}


@pytest.mark.parametrize("kind,units,html,text", [
    ("report", "metric", False, "Evaporator Coil"),
    ("report", "imperial", True, "<html"),
    ("diagnostics", "metric", False, "Ntu"),
    ("data-text", "metric", False, ","),
    ("manufacturing", None, False, "544"),
])
def test_document_reports_are_those_of_the_command_line(cli, kind, units, html, text):
    doc = ovrel.Document(velocity=2.4)
    doc.solve()
    report = doc.report(kind, units=units, html=html)
    assert text in report
    args = [cli, "report", "--velocity", "2.4"]
    if kind != "report":
        args.append(f"--{kind}")
    if units:
        args += ["--units", units]
    if html:
        args.append("--html")
    assert report == subprocess.run(args, check=True, capture_output=True, text=True).stdout


def same_types(a, b):
    """a and b hold equal values of the same types, as json.loads gives them (1 is not 1.0)."""
    if type(a) is not type(b):
        return False
    if isinstance(a, dict):
        return list(a) == list(b) and all(same_types(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return len(a) == len(b) and all(same_types(x, y) for x, y in zip(a, b))
    return a == b or (isinstance(a, float) and math.isnan(a) and math.isnan(b))


@pytest.mark.parametrize("call,args", SAME_AS_CLI, ids=[" ".join(a) for _, a in SAME_AS_CLI])
def test_results_have_the_types_and_key_order_of_the_json_form(cli, call, args):
    assert same_types(call(), run_cli(cli, *args))


def test_document_results_have_the_types_of_the_json_form(cli):
    doc = ovrel.Document(velocity=2.4)
    doc.solve()
    assert same_types(doc.results(), run_cli(cli, "rate", "--velocity", "2.4"))


def test_rate_many_reads_list_columns_of_numbers_and_texts_as_rate_reads_them():
    """A list column may mix numbers and texts; a text is read once however often it comes,
    and a bad one fails the first case that has it."""
    cases = {"velocity": [2.5, "2.5", 3, "3.25", 2.5], "air-on": ["27/19", 26, "27/19", "25", 26.5]}
    many = ovrel.rate_many(cases, jobs=2)
    for i in range(5):
        single = ovrel.rate(velocity=cases["velocity"][i], air_on=cases["air-on"][i])
        assert many["Qt"][i] == single["Qt"], i
    with pytest.raises(ValueError, match="^case 3: bad value for '--air-on': 'warm' is not db/wb"):
        ovrel.rate_many({"air-on": ["27/19", 26, "27/19", "warm", "warm"]}, jobs=2)
    with pytest.raises(ValueError, match="^case 1: bad value for '--velocity': 'fast' is not a number"):
        ovrel.rate_many({"velocity": [2.5, "fast"]})
    with pytest.raises(ValueError, match="^case 0: give either --velocity or --volume, not both"):
        ovrel.rate_many({"velocity": [2.5, 3], "volume": ["1.2", "1.2"]})


# The detailed method, its settings and the geometry fields, as the command line takes them.
DETAILED_AS_CLI = [
    (dict(method="detailed"), ["--method", "detailed"]),
    (dict(method="standard"), ["--method", "standard"]),
    (dict(method="detailed", set={"OD": 0.009525, "ID": 0.0089}, detail={"boiling": "shah"}),
     ["--method", "detailed", "--set", "OD=0.009525", "--set", "ID=0.0089", "--detail", "boiling=shah"]),
    (dict(method="detailed", tube=3, detail={"segments": 4, "friction": "lockhart-martinelli",
                                             "saturation": "fixed", "bends": False}),
     ["--method", "detailed", "--tube", "3", "--detail", "segments=4", "--detail",
      "friction=lockhart-martinelli", "--detail", "saturation=fixed", "--detail", "bends=off"]),
    (dict(set={"tp": 1, "tf": 0.00015}), ["--set", "tp=1", "--set", "tf=0.00015"]),
]


@pytest.mark.parametrize("inputs,args", DETAILED_AS_CLI, ids=[" ".join(a) for _, a in DETAILED_AS_CLI])
def test_the_detailed_method_equals_the_command_line(cli, inputs, args):
    assert ovrel.rate(**inputs) == run_cli(cli, "rate", *args)
    assert ovrel.size(15, **inputs) == run_cli(cli, "size", "--duty", "15", *args)


def test_the_document_rates_with_its_method_and_gives_the_tubes_as_arrays(cli):
    doc = ovrel.Document()
    assert doc.method == "Standard"
    assert doc.detailed_settings == {"segments": 10, "boiling": "shah",
                                     "friction": "muller-steinhagen-heck",
                                     "saturation": "follows", "bends": "on"}
    doc.set_method("detailed")
    doc.set_detail("boiling", "gungor-winterton")
    doc.set_detail("bends", False)
    assert doc.detailed_settings["bends"] == "off"
    assert doc.tubes() is None  # not solved yet
    assert doc.solve() == 0
    expected = run_cli(cli, "rate", "--method", "detailed", "--detail", "boiling=gungor-winterton",
                       "--detail", "bends=off")
    assert doc.results() == {k: v for k, v in expected.items()}
    assert doc.charge == expected["Charge"]
    tubes = doc.tubes()
    frame = pandas.DataFrame(tubes)
    assert frame.shape == (56, 13)
    assert tubes["Circuit"].dtype == np.int64 and tubes["Duty"].dtype == np.float64
    for key, column in expected["Tubes"].items():
        assert list(tubes[key]) == column, key
    assert math.isclose(frame["Duty"].sum(), expected["Qt"], rel_tol=1e-6)
    doc.set_method("standard")
    assert doc.tubes() is None and doc.charge is None


@pytest.mark.parametrize("inputs,message", [
    (dict(method="fast"), "bad value for '--method': 'fast' is not standard or detailed"),
    (dict(detail={"colour": "red"}),
     "unknown key 'colour' in '--detail colour=red': give segments, boiling, friction, saturation or bends"),
    (dict(detail={"segments": 0}), "bad value for '--detail segments=0': '0' is not a whole number in 1..100"),
    (dict(set={"Colour": 1}), "unknown model record field 'Colour' in '--set Colour=1'"),
    (dict(set=0.01), 'set takes a dict of model record fields and their values, e.g. {"OD": 0.009525}'),
    (dict(detail="shah"), 'detail takes a dict of settings and their values, e.g. {"boiling": "shah"}'),
])
def test_bad_methods_settings_and_fields_raise_with_the_command_lines_message(inputs, message):
    with pytest.raises(ValueError) as e:
        ovrel.rate(**inputs)
    assert str(e.value) == message


def test_rate_many_takes_the_method_set_and_detail_columns_of_the_batch(cli):
    cases = {"method": ["detailed", "standard", "detailed"],
             "set.OD": [0.0135, 0.0135, 0.013],
             "detail.boiling": ["gungor-winterton", "shah", "shah"],
             "detail.segments": np.array([4, 10, 6])}
    many = ovrel.rate_many(cases)
    for i in range(3):
        single = ovrel.rate(method=cases["method"][i], set={"OD": cases["set.OD"][i]},
                            detail={"boiling": cases["detail.boiling"][i],
                                    "segments": int(cases["detail.segments"][i])})
        assert many["Qt"][i] == single["Qt"]
        assert many["FluidPressureDrop"][i] == single["FluidPressureDrop"]
    batch = subprocess.run([cli, "rate", "--batch", "-"], check=True, capture_output=True, text=True,
                           input="method,set.OD,detail.boiling,detail.segments\n" +
                           "".join(f"{cases['method'][i]},{cases['set.OD'][i]!r},"
                                   f"{cases['detail.boiling'][i]},{cases['detail.segments'][i]}\n"
                                   for i in range(3))).stdout.splitlines()
    header = batch[0].split(",")
    for i in range(3):
        assert float(batch[i + 1].split(",")[header.index("Qt")]) == many["Qt"][i]
    with pytest.raises(ValueError, match=r"case 0: unknown key 'colour' in '--detail colour=red'"):
        ovrel.rate_many({"detail.colour": ["red"]})
