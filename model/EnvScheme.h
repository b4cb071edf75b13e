#pragma once
// Palaeoenvironment schemes: named, coloured terms from proximal to distal.
// Intervals and sample details name a term by its 1-based number.
#include "model/OwningList.h"
#include "platform/zapp/zColor.h"

#include <string>
#include <vector>

class env_scheme {
public:
    static constexpr int maxTerms = 30;
    static constexpr std::size_t nameWidth = 80;

    // Reads the scheme and its first 30 terms in term_no order.
    explicit env_scheme(int envschId);

    int envsch_id() const { return envschId_; }
    const std::string& getName() const { return name_; }
    int termCount() const { return termCount_; }
    // The term at a 0-based index, or the error text naming the term number.
    std::string termName(int index) const;
    // White for an index without a term.
    zColor termColour(int index) const;
    int termIndex(int number) const { return number; }
    // Replaces the terms by the first count names and colours (at most 30).
    void setTerms(int count, const std::vector<std::string>& names, const std::vector<zColor>& colours);

private:
    std::string name_;
    int envschId_;
    int termCount_ = 0;
    // A term's name is empty until one is stored.
    std::string termNames_[maxTerms];
    bool termNamed_[maxTerms] = {};
    zColor termColours_[maxTerms];
};

// Every palaeoenvironment scheme, in order of their names; owns them.
class EnvSchemeList : public OwningList<env_scheme> {
public:
    EnvSchemeList();

    // An id below 1 gives the first scheme; null when none matches.
    env_scheme* find(int envschId);
};
