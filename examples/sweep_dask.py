#!/usr/bin/env python3
"""A parametric sweep of the default coil over a Dask cluster.

The cases (face velocity x evaporating temperature x entering dry bulb, wet bulb 8 K below)
are split into chunks; each worker rates its chunk with ovrel.rate_many on all its cores and
the results come back in the order of the cases.

    python3 sweep_dask.py                         # a LocalCluster of processes on this machine
    python3 sweep_dask.py --threads               # a LocalCluster of threads in this process
    python3 sweep_dask.py --scheduler tcp://host:8786 --cases 1000000 --out sweep.csv

It prints the cases per second of the whole sweep and of each worker (the cases it rated over
the time its tasks computed).

On several machines: start "dask scheduler" on one, "dask worker tcp://host:8786
--nthreads 1" on each machine that has the ovrel module installed, then give the
scheduler's address with --scheduler.
"""

import argparse
import os
import sys
import time

import numpy as np

import ovrel


def sweep_cases(count):
    """count cases spread over the velocity, evaporating and entering dry bulb ranges."""
    i = np.arange(count)
    velocity = 1.5 + (i % 31) * 0.05            # 1.5 ... 3.0 m/s
    evap = 2.0 + ((i // 31) % 17) * 0.5         # 2 ... 10 degC
    db = 22.0 + ((i // (31 * 17)) % 13) * 0.75  # 22 ... 31 degC
    air_on = [f"{d:g}/{d - 8:g}" for d in db]
    return {"velocity": velocity, "evap": evap, "air-on": air_on}


def run_sweep(cases, client, chunk_size=20000, jobs=None, throughput=None):
    """The results of rate_many over all cases, computed chunk by chunk on the cluster, each
    chunk on `jobs` threads of its worker (all its machine's cores by default). When given a
    dict as `throughput`, fills it with each worker's cases per second (the cases of its tasks
    over the time they computed), by worker address."""
    from dask.distributed import get_task_stream

    count = len(next(iter(cases.values())))
    starts = range(0, count, chunk_size)
    chunks = [{k: v[s:s + chunk_size] for k, v in cases.items()} for s in starts]
    with get_task_stream(client) as stream:
        # ovrel.rate_many travels by name: each worker calls its own installed module.
        futures = client.map(ovrel.rate_many, chunks, jobs=jobs, pure=False)
        parts = client.gather(futures)
    if throughput is not None:
        sizes = {f.key: min(chunk_size, count - s) for f, s in zip(futures, starts)}
        done = {}
        for task in stream.data:
            seconds = sum(p["stop"] - p["start"] for p in task["startstops"]
                          if p["action"] == "compute")
            cases_done, busy = done.get(task["worker"], (0, 0.0))
            done[task["worker"]] = (cases_done + sizes.get(task["key"], 0), busy + seconds)
        throughput.clear()
        throughput.update({w: c / t for w, (c, t) in sorted(done.items()) if t > 0})
    if not parts:
        return ovrel.rate_many({k: [] for k in cases})
    return {key: np.concatenate([p[key] for p in parts]) for key in parts[0]}


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--scheduler", help="address of a Dask scheduler (default: a LocalCluster)")
    parser.add_argument("--workers", type=int, default=2,
                        help="workers of the LocalCluster (default 2), sharing the cores")
    parser.add_argument("--threads", action="store_true",
                        help="the LocalCluster's workers are threads of this process, not processes")
    parser.add_argument("--cases", type=int, default=100000, help="number of cases (default 100000)")
    parser.add_argument("--chunk", type=int, default=20000, help="cases per task (default 20000)")
    parser.add_argument("--out", help="write the cases and results to this CSV file")
    args = parser.parse_args(argv)
    if args.cases < 0 or args.chunk < 1 or args.workers < 1:
        parser.error("--cases must be at least 0, --chunk and --workers at least 1")

    from dask.distributed import Client, LocalCluster

    cluster = None
    jobs = None  # a worker of its own machine takes all its cores
    if args.scheduler:
        client = Client(args.scheduler)
    else:
        # The workers of this machine share its cores.
        jobs = max(1, (os.cpu_count() or 1) // args.workers)
        cluster = LocalCluster(n_workers=args.workers, threads_per_worker=1,
                               processes=not args.threads, dashboard_address=None)
        client = Client(cluster)
    throughput = {}
    try:
        cases = sweep_cases(args.cases)
        start = time.perf_counter()
        results = run_sweep(cases, client, args.chunk, jobs, throughput)
        seconds = time.perf_counter() - start
    finally:
        client.close()
        if cluster is not None:
            cluster.close()
    qt = results["Qt"]
    print(f"{len(qt)} cases rated; Qt {qt.min():.3f} ... {qt.max():.3f} kW" if len(qt) else "no cases")
    if len(qt):
        print(f"{len(qt) / seconds:,.0f} cases/s in all ({seconds:.2f} s)")
    for worker, rate in throughput.items():
        print(f"  worker {worker}: {rate:,.0f} cases/s")
    if args.out:
        import pandas
        table = pandas.DataFrame(cases)
        for key, values in results.items():
            table[key] = values
        table.to_csv(args.out, index=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
