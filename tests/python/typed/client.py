"""A typed client of the ovrel module: mypy --strict accepts it with the module's stubs."""

import copy
import pickle

import ovrel


def total_duty(evap: float, air_on: str = "27/19") -> float:
    result = ovrel.rate(evap=evap, air_on=air_on, refrigerant="R410A", factors=(1, 1, 1, 1, 1))
    qt: float = result["Qt"]
    return qt


def sized_designation(duty: float) -> str:
    designation: str = ovrel.size(duty, barometer=98.5)["Designation"]
    return designation


def document_copies() -> list[ovrel.Document]:
    doc = ovrel.Document(velocity=2.8, evap="5")
    doc.set_calc_mode(1)
    doc.set_design_duty(25.0)
    state: int = doc.solve()
    assert state == 0 and doc.solved
    return [copy.deepcopy(doc), pickle.loads(pickle.dumps(doc))]


def main() -> None:
    print(total_duty(4.0), sized_designation(30.0), len(document_copies()))
    print(ovrel.psychro(0, 25, 17)["rh"], ovrel.barometer(altitude=1500)["pa"])
    print(ovrel.__version__, len(ovrel.refrigerants()), ovrel.result_keys()[:3])


if __name__ == "__main__":
    main()
