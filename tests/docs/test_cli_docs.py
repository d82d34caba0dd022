"""The manual page and the bash completion of ovrel-cli name every command and option its
help lists."""

import os
import pathlib
import re
import subprocess

import pytest

DOCS = pathlib.Path(__file__).resolve().parents[2] / "docs"
CLI = os.environ.get("OVREL_CLI")
pytestmark = pytest.mark.skipif(not CLI, reason="OVREL_CLI names no ovrel-cli")


def help_of(*args):
    return subprocess.run([CLI, *args, "--help"], check=True, capture_output=True, text=True).stdout


def commands():
    listing = help_of().split("Commands:\n", 1)[1].split("\n\n", 1)[0]
    return [line.split()[0] for line in listing.splitlines() if line.strip()]


def options(command):
    listing = help_of(command).split("Options:\n", 1)[1]
    return [m.group(1) for m in re.finditer(r"^  (--[a-z-]+)", listing, re.M)]


def test_the_help_lists_commands():
    assert {"rate", "size", "simulate", "psychro"} <= set(commands())


@pytest.mark.parametrize("document", ["man/ovrel-cli.1", "completion/ovrel-cli.bash"])
def test_every_command_and_option_is_documented(document):
    text = (DOCS / document).read_text()
    if document.endswith(".1"):
        text = text.replace(r"\-", "-")
    missing = []
    for command in commands():
        if not re.search(rf"(^|\W){re.escape(command)}(\W|$)", text):
            missing.append(command)
        missing += [f"{command} {o}" for o in options(command) if o not in text]
    assert not missing, f"{document} does not name: {', '.join(missing)}"
