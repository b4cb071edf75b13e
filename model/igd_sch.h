#pragma once
// An IGD scheme (one dictionary of an IGD type) with its terms sorted by
// level and age.
#include "model/igdDict.h"
#include "platform/rw/RWDate.h"

#include <memory>
#include <string>
#include <vector>

// Terms of one level, or of a whole scheme, in a scheme's order. The scheme
// owns the terms.
using igdDictList = std::vector<igdDict*>;

class igd_sch {
public:
    static constexpr int maxLevels = 8;
    static constexpr std::size_t nameWidth = 80;
    static constexpr std::size_t creatorWidth = 5;

    // Reads the scheme (id 0 when not found) and, with loadTerms, its terms;
    // without them only the youngest and oldest ages of its terms.
    igd_sch(int schemeId, bool loadTerms);
    igd_sch(const igd_sch&) = delete;
    igd_sch& operator=(const igd_sch&) = delete;

    // Reads the terms once.
    void loadTerms();

    int getSchemeId() const { return schemeId_; }
    const std::string& getName() const { return name_; }
    int getType() const { return igdType_; }
    const RWDate& getCreated() const { return created_; }
    const std::string& getCreator() const { return creator_; }
    bool termsLoaded() const { return termsLoaded_; }
    bool agesOnly() const { return agesOnly_; }
    int lowestLevel() const { return lowestLevel_; }
    int highestLevel() const { return highestLevel_; }
    int numberOfLevels() const { return levelCount_; }
    float youngestAge() const { return youngestAge_; }
    float oldestAge() const { return oldestAge_; }

    // Terms of level 1 to 8, youngest first; among equal upper ages the
    // shorter first.
    const igdDictList& levelList(int level) const;
    const igdDictList& termsByAge() const { return byAge_; }
    // In order of their upper-cased names.
    const igdDictList& termsByName() const { return byName_; }

private:
    void addTerm(std::unique_ptr<igdDict> term);

    std::string name_;
    int igdType_ = 0;
    RWDate created_;
    std::string creator_;
    int schemeId_ = 0;
    bool termsLoaded_ = false;
    int lowestLevel_ = 1000;
    int highestLevel_ = -1;
    igdDictList levels_[maxLevels];
    igdDictList byName_;
    igdDictList byAge_;
    std::vector<std::unique_ptr<igdDict>> owned_;
    bool agesOnly_ = false;
    float youngestAge_ = 99999.0f;
    float oldestAge_ = 0.0f;
    int levelCount_ = 0;
};
