#pragma once
// The tube paths of a coil's circuits, as the circuit pictures draw them: each circuit enters
// in the row where the air leaves and winds through its tubes row by row towards the row where
// the air enters, up one row and down the next. The tubes of a coil that do not share out
// evenly go one more to the first circuits; a circuit's tubes are shared out over the rows,
// the extra ones of each circuit in turn over the rows from the leaving-air side, so that
// every row holds exactly its tubes high. In each row the circuits take the positions in the
// face one after the other.

#include <vector>

namespace ovrel::detailed {

struct TTubePosition {
    int Row = 0;       // 0 the row the air enters, rows - 1 the row it leaves
    int Position = 0;  // 0 ... tubes high - 1, in the face
};

struct TCircuitLayout {
    int Rows = 0;
    int TubesHigh = 0;
    // Tubes of each circuit in the order the refrigerant passes them.
    std::vector<std::vector<TTubePosition>> Circuits;
    // True when every circuit has the same tubes in every row at the same positions in each
    // row: the circuits then meet only their own air and rate alike.
    bool Uniform = false;
    // The group of each circuit (0 ... groups - 1, numbered in the order of their first
    // circuit): circuits of one group have the same tube path up to a shift of all its
    // positions, and each of their tubes meets the air leaving the same tube of circuits of one
    // group (or the entering air), so that at the settled state they rate alike.
    std::vector<int> Group;
    int Groups = 0;
};

// Raises InputError when there are no rows, tubes or circuits, or more circuits than tubes.
TCircuitLayout LayCircuits(int rows, int tubes_high, int circuits);

// Sets Group and Groups of a layout from its circuits' paths.
void GroupCircuits(TCircuitLayout& layout);

}  // namespace ovrel::detailed
