#pragma once
// One term of an IGD dictionary: a named stretch of a scheme at one hierarchy
// level, with its ages (upper = younger end) and colour.
#include "platform/rw/RWDate.h"
#include "platform/zapp/zColor.h"

#include <string>

class SqlQuery;

class igdDict {
public:
    static constexpr std::size_t nameWidth = 80;
    static constexpr std::size_t abbreviationWidth = 5;
    static constexpr std::size_t creatorWidth = 5;

    // The columns a term is read from, in their order.
    static constexpr const char* columns =
        "sch_id, igd_type, hier, name, abr, u_age, l_age, red, green, blue, created, creator";

    // Reads the term; a term that is not found has id 0.
    explicit igdDict(int termId);
    // The term of a row whose columns from the first on are `columns`.
    igdDict(int termId, const SqlQuery& row, int first);

    int getTermId() const { return termId_; }
    int getSchemeId() const { return schemeId_; }
    int getType() const { return igdType_; }
    int getHierarchy() const { return hierarchy_; }
    const std::string& getName() const { return name_; }
    const std::string& getAbbreviation() const { return abbreviation_; }
    float getUpperAge() const { return upperAge_; }
    float getLowerAge() const { return lowerAge_; }
    const RWDate& getCreated() const { return created_; }
    const std::string& getCreator() const { return creator_; }
    // Black is stored as "no colour" and reads as white.
    zColor getColour() const { return colour_; }

private:
    void read(int termId, const SqlQuery& row, int first);

    int termId_ = 0;
    int schemeId_ = 0;
    int igdType_ = 0;
    int hierarchy_ = 1;
    std::string name_;
    std::string abbreviation_;
    float upperAge_ = 0.0f;
    float lowerAge_ = 0.0f;
    RWDate created_;
    std::string creator_;
    zColor colour_{0, 0, 0};
};

// The name and level of a term; returns the term id, 0 when not found.
int getIgdTermNameAndHier(int termId, std::string* name, int* level);
// The term's lower age for end letter 'B' (base), else its upper age, and its
// scheme id; 0.0 when the term is not found.
float getIgdTermAge(int termId, char endLetter, int* schemeId);
