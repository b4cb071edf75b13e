#pragma once
// Interval comments of a well for one interpretation.
#include "model/GList.h"
#include "model/IGDBase.h"

#include <string>

class Well;

class Intcom : public IGDBase {
public:
    Intcom(float top, float base, const std::string& comments);

    std::string comments;
};

// Interval comments in ascending order of top depth; owns them.
class IntcomList : public GList {
public:
    IntcomList() = default;
    ~IntcomList();
    IntcomList(const IntcomList&) = delete;
    IntcomList& operator=(const IntcomList&) = delete;

    void clear();
};

// Replaces the list by the well's comments of an interpretation; a failed
// read leaves the list as it was.
void loadIntervalComments(IntcomList& list, Well* well, int interpId);
