#pragma once
// The four disciplines of the system, held with the open chart in fixed
// slots: M micropalaeontology (0), N nannopalaeontology (1), P palynology (2)
// and A macropalaeontology (3). Any other discipline code maps to slot 3.
// Every open reads them again.
#include <string>

constexpr int disciplineCount = 4;

int disciplineIndex(char code);

struct Discipline {
    std::string name;           // DISCS.disc_name, at most 30 characters
    std::string abbreviation;   // disc_abr, at most 5
    std::string adjective;      // disc_adj, at most 30
    char code = 0;              // disc_id; 0 for an unfilled slot
};

class Discs {
public:
    // Reads the slots from DISCS now; a failure is said and leaves every
    // slot empty until a read succeeds.
    Discs();

    // The slot (0..3); an empty discipline outside that range or while the
    // slots are not read.
    static const Discipline& slot(int index);
};
