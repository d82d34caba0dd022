"""The monkey test's own rules, without a display: the events a seed gives, the keys it never
presses, how a program's end is judged and how saved files are read back."""

import os
import random
import struct
import subprocess
import sys

import pytest

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(SOURCE, "tools", "monkey"))
import monkey  # noqa: E402


def plans(seed, n):
    rng = random.Random(seed)
    out = []
    for _ in range(n):
        kind, d = monkey.plan_event(rng)
        out.append((kind, d, monkey.key_of(kind, d) if kind in (
            "key", "shortcut", "quit", "text") else None))
    return out


def test_a_seed_gives_the_same_events_and_another_seed_others():
    assert plans(7, 2000) == plans(7, 2000)
    assert plans(7, 2000) != plans(8, 2000)
    # Every event draws alike, so the decisions after an event do not depend on its kind.
    rng = random.Random(3)
    for _ in range(100):
        monkey.plan_event(rng)
    state = rng.getstate()
    rng2 = random.Random(3)
    for _ in range(100 * monkey.DRAWS_PER_EVENT):
        rng2.random()
    assert rng2.getstate() == state


def test_every_kind_of_event_comes_and_quits_come_often_enough_for_restarts():
    events = plans(1, 1000)
    kinds = {k for k, _, _ in events}
    assert kinds == {"key", "shortcut", "text", "click", "double", "right", "drag", "wheel",
                     "close", "quit"}
    quits = sum(1 for k, _, key in events if key == "ctrl+q" or k == "close")
    assert quits >= 10


def test_no_key_can_end_the_x_server_or_leave_the_programs_windows():
    for kind, _, key in plans(11, 20000):
        if key is None or kind == "text":
            continue
        parts = key.lower().split("+")
        assert not ("ctrl" in parts and "alt" in parts), key
        assert not any(p.startswith(("super", "xf86", "terminate", "sys_req", "print"))
                       for p in parts), key
    # Typed texts are plain ASCII that the keyboard map holds.
    assert all(t.isascii() and t.isprintable() for t in monkey.TEXTS)


@pytest.mark.parametrize("code, killed, text, crash, report", [
    (0, False, "qt.qpa.xcb: QXcbConnection: XCB error: 3 (BadWindow)\n", None, None),
    (-11, False, "", "ended by signal SIGSEGV", None),
    (-6, False, "==12==ERROR: AddressSanitizer: heap-use-after-free on address 0x6\n",
     "ended by signal SIGABRT",
     "==12==ERROR: AddressSanitizer: heap-use-after-free on address 0x6"),
    (1, False, "x\nui/grid/FmtEdit.cpp:40:7: runtime error: signed integer overflow\n",
     "exited with status 1", "ui/grid/FmtEdit.cpp:40:7: runtime error: signed integer overflow"),
    (23, False, "==9==ERROR: LeakSanitizer: detected memory leaks\n", "exited with status 23",
     "==9==ERROR: LeakSanitizer: detected memory leaks"),
    (-15, True, "", None, None),   # the run ended it (its end, or a hang it counted)
    (-9, True, "", None, None),
])
def test_a_programs_end_is_judged_by_its_status_and_its_error_output(code, killed, text, crash,
                                                                     report):
    assert monkey.judge_end(code, killed, text) == (crash, report)


@pytest.mark.parametrize("data, reason", [
    (struct.pack("<5d", 1, 1, 1.05, 0.9, 1), None),
    (struct.pack("<5d", 1, 1, 1, 1, 1)[:39], "the calibration file holds 39 bytes, not 40"),
    (struct.pack("<5d", 1, 0, 1, 1, 1), "a calibration factor is 0.0"),
    (struct.pack("<5d", 1, 1, float("nan"), 1, 1), "a calibration factor is nan"),
    (struct.pack("<5d", 1, 1, 1, float("inf"), 1), "a calibration factor is inf"),
])
def test_calibration_files_hold_five_factors_above_zero(tmp_path, data, reason):
    path = tmp_path / "ovrel.cal"
    path.write_bytes(data)
    assert monkey.check_calibration(str(path)) == reason


@pytest.fixture
def checker(tmp_path):
    build = os.environ.get("OVREL_BUILD_DIR")
    if not build:
        pytest.skip("OVREL_BUILD_DIR names the build tree of the readers")
    env = dict(os.environ, HOME=str(tmp_path / "home"))
    os.makedirs(env["HOME"])
    return monkey.FileChecker(build, env, str(tmp_path))


def test_saved_files_are_read_back_and_refusals_name_the_file_and_reason(tmp_path, checker):
    docs = tmp_path / "docs"
    docs.mkdir()
    subprocess.run([checker.cli, "save", str(docs / "good.dqx"), "--evap", "4"], check=True,
                   env=checker.env, stdout=subprocess.DEVNULL)
    (docs / "bad.dqx").write_text("not a data file\n")
    (docs / "bad.psx").write_bytes(b"\0" * 119)
    (docs / "bad.tnl").write_text("'Another file'\r\n")
    (docs / "good.cal").write_bytes(struct.pack("<5d", 1, 1, 1, 1, 1))
    (docs / "notes.txt").write_text("no reader")
    counts, refused = checker.check_tree(str(tmp_path), set())
    assert counts == {".dqx": 2, ".psx": 1, ".tnl": 1, ".cal": 1, ".txt (no reader)": 1}
    reasons = {os.path.basename(p): r for p, r in refused}
    assert sorted(reasons) == ["bad.dqx", "bad.psx", "bad.tnl"]
    assert "Invalid file format..." in reasons["bad.dqx"]
    assert "Error reading file " + str(docs / "bad.psx") in reasons["bad.psx"]
    assert "not a psychrometric chart file" in reasons["bad.tnl"]
