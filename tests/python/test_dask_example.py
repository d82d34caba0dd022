"""The Dask sweep gives what rate_many gives on the same cases."""

import numpy as np

import ovrel


def test_the_sweep_on_two_workers_equals_rate_many(example):
    from dask.distributed import Client, LocalCluster

    cases = example.sweep_cases(2500)
    with LocalCluster(n_workers=2, threads_per_worker=1, dashboard_address=None) as cluster, \
            Client(cluster) as client:
        swept = example.run_sweep(cases, client, chunk_size=400, jobs=3)
        assert len(client.scheduler_info()["workers"]) == 2
    expected = ovrel.rate_many(cases)
    assert set(swept) == set(expected)
    for key, values in expected.items():
        assert np.array_equal(swept[key], values), key


def test_the_example_runs_from_its_command_line(example, tmp_path, capsys):
    out = tmp_path / "sweep.csv"
    assert example.main(["--workers", "2", "--cases", "300", "--chunk", "128", "--out", str(out)]) == 0
    assert "300 cases rated" in capsys.readouterr().out
    import pandas
    table = pandas.read_csv(out)
    assert len(table) == 300 and {"velocity", "evap", "air-on", "Qt", "Warnings"} <= set(table.columns)
