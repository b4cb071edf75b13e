#pragma once
// Stratigraphic surfaces, their picks at samples of a well, and the order in
// which a well's picks are kept.
#include "model/OwningList.h"

#include <string>

class Sample;
class Well;

class Surface {
public:
    Surface() = default;
    // Reads the surface; one that is not found keeps the defaults.
    explicit Surface(int surfaceId);

    int sch_id = 0;
    int surface_id = 0;
    float age = 0.0f;
    std::string name;
    int type = 0;
};

// One pick of a surface at a sample of a well.
class SQPick {
public:
    SQPick(int surfaceId, int sampId, const std::string& inf, int bnd, char qualifier);

    int surface_id;
    int samp_id;
    Sample* sample = nullptr;   // the well's sample; the well owns it
    std::string inf;
    int bnd;
    char qualifier;
    Surface surface;
};

// The picks of a well from the shallowest down; owns them.
class SQPickList : public OwningList<SQPick> {};

// Replaces the list by the well's picks of an interpretation, in order of
// sample depth (equal depths in the order read). A failed read leaves the list
// as it was.
void loadSurfacePicks(SQPickList& list, Well* well, int interpId);
