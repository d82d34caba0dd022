"""The Dask sweep gives what rate_many gives on the same cases."""

import re

import numpy as np
import pytest

import ovrel


@pytest.mark.parametrize("processes", [True, False], ids=["processes", "threads"])
def test_the_sweep_on_two_workers_equals_rate_many(example, processes):
    from dask.distributed import Client, LocalCluster

    cases = example.sweep_cases(2500)
    throughput = {}
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=processes,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        swept = example.run_sweep(cases, client, chunk_size=400, jobs=3, throughput=throughput)
        workers = set(client.scheduler_info()["workers"])
        assert len(workers) == 2
    expected = ovrel.rate_many(cases)
    assert set(swept) == set(expected)
    for key, values in expected.items():
        assert np.array_equal(swept[key], values), key
    # Each worker that took a task has its cases per second.
    assert throughput and set(throughput) <= workers
    assert all(rate > 0 for rate in throughput.values())


@pytest.mark.parametrize("threads", [[], ["--threads"]], ids=["processes", "threads"])
def test_the_example_runs_from_its_command_line(example, tmp_path, capsys, threads):
    out = tmp_path / "sweep.csv"
    assert example.main(["--workers", "2", "--cases", "300", "--chunk", "128", "--out", str(out),
                         *threads]) == 0
    printed = capsys.readouterr().out
    assert "300 cases rated" in printed and " cases/s in all (" in printed
    assert re.search(r"^  worker \S+: [\d,]+ cases/s$", printed, re.M), printed
    import pandas
    table = pandas.read_csv(out)
    assert len(table) == 300 and {"velocity", "evap", "air-on", "Qt", "Warnings"} <= set(table.columns)
