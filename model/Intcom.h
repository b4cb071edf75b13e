#pragma once
// Interval comments of a well for one interpretation.
#include "model/IGDBase.h"
#include "model/OwningList.h"

#include <string>

class Well;

class Intcom : public IGDBase {
public:
    Intcom(float top, float base, const std::string& comments);

    std::string comments;
};

// Interval comments in ascending order of top depth; owns them.
class IntcomList : public OwningList<Intcom> {};

// Replaces the list by the well's comments of an interpretation; a failed
// read leaves the list as it was.
void loadIntervalComments(IntcomList& list, Well* well, int interpId);
