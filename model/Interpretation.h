#pragma once
// Interpretation versions: every interpretation query carries an interp_id,
// and version 0 is the default version.
#include "platform/rw/RWDate.h"

#include <string>

class ItemList;

class Interp {
public:
    // Reads the version; a version that is not found has id 0 and empty texts.
    explicit Interp(int interpId);

    int interp_id = 0;
    std::string descrip;
    std::string creator;
    RWDate created;
};

// Appends one item per version in id order; the default version's text gets
// " (Default)". The list is not emptied first.
void loadInterpList(ItemList& list);

// The display name of the default version: "Default Version", or its text
// followed by " (Default)"; read on first use, empty when there is none.
std::string currentInterpretationName();
void setCurrentInterpretationName(const std::string& name);
