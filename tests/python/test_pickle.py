"""A Document pickled or copied keeps its inputs and settings; one solved is solved again on
loading, with the same numbers; it travels to Dask workers."""

import copy
import pickle

import pytest

import ovrel


def edited():
    """A document with inputs beyond the file's precision, factors the file does not keep, a
    rating (which sets the design duty) and then a sizing."""
    doc = ovrel.Document(evap=4.123456789, air_on="26.3/18.7", refrigerant="R410A")
    doc.set_barometer(99.87654321)
    doc.set_factors([1.1, 0.97, 1, 1, 1.05])
    doc.solve()
    doc.set_calc_mode(1)
    doc.set_face_velocity(2.71828)
    doc.solve()
    return doc


def loaded(doc):
    return pickle.loads(pickle.dumps(doc))


@pytest.mark.parametrize("travel", [loaded, copy.deepcopy, copy.copy])
def test_a_solved_document_comes_back_solved_with_the_same_results(travel):
    doc = edited()
    assert doc.solved and doc.calc_mode == 1
    back = travel(doc)
    assert back.solved and back.modified and back.calc_mode == 1
    assert back.results() == doc.results()
    assert back.report() == doc.report()
    # The two share nothing: an edit of one leaves the other as it was.
    back.set_evap_temp(2)
    assert not back.solved and doc.solved and doc.results()["te"] == 4.123456789


@pytest.mark.parametrize("travel", [loaded, copy.deepcopy])
def test_a_document_not_solved_comes_back_with_its_inputs_not_solved(travel):
    doc = edited()
    doc.set_superheat(6.25)
    back = travel(doc)
    assert not back.solved
    assert back.results() == doc.results()
    assert back.solve() == doc.solve() == 0 and back.results() == doc.results()


def test_an_opened_and_saved_document_comes_back_as_it_was(tmp_path):
    path = tmp_path / "coil.dqx"
    source = ovrel.Document(model="610 1220 6r 10f 12c", evap=3)
    source.save(path)
    doc = ovrel.Document.open(path)
    path.unlink()  # the pickle holds the file
    assert not doc.modified
    back = loaded(doc)
    assert not back.modified and not back.solved and back.results() == doc.results()
    doc.set_design_duty(40)
    doc.solve()
    doc.save(tmp_path / "again.dqx")
    back = loaded(doc)
    assert back.solved and not back.modified and back.results() == doc.results()


def test_a_pickle_of_another_kind_is_refused():
    doc = ovrel.Document()
    with pytest.raises(ValueError, match="not the pickle of an ovrel.Document"):
        doc.__setstate__({"version": 99})


def solved_qt(doc):
    doc.solve()
    return doc.results()["Qt"]


def test_documents_travel_to_dask_workers_in_this_process():
    pytest.importorskip("distributed")
    from dask.distributed import Client, LocalCluster

    docs = [ovrel.Document(evap=e) for e in (3, 4.5, 6)]
    docs[1].set_calc_mode(1)
    with LocalCluster(n_workers=1, threads_per_worker=2, processes=False,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        # Pickled on the way, as to a worker of another machine.
        futures = client.map(lambda b: solved_qt(pickle.loads(b)), [pickle.dumps(d) for d in docs],
                             pure=False)
        qt = client.gather(futures)
        back = client.gather(client.map(lambda d: d, [edited()], pure=False))[0]
    assert qt == [solved_qt(copy.deepcopy(d)) for d in docs]
    assert back.solved and back.results() == edited().results()


def test_documents_travel_to_dask_worker_processes():
    pytest.importorskip("distributed")
    from dask.distributed import Client, LocalCluster

    doc = edited()
    with LocalCluster(n_workers=1, threads_per_worker=1, processes=True,
                      dashboard_address=None) as cluster, Client(cluster) as client:
        [future] = client.scatter([doc])
        remote = client.submit(lambda d: (d.solved, d.results()), future).result()
        resolved = client.submit(solved_qt, future).result()
    assert remote == (True, doc.results())
    assert resolved == doc.results()["Qt"]
