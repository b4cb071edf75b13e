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

    // A scheme of that id and name without terms.
    env_scheme(int envschId, std::string name);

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
    // Appends a term after the others; none beyond the 30th.
    void addTerm(const std::string& name, zColor colour);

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
    // Reads every scheme and its terms (in term_no order), in two statements.
    EnvSchemeList();

    // Every row was read; else a failure was said and the list holds what
    // came before it.
    bool whole() const { return whole_; }
    // An id below 1 gives the first scheme; null when none matches.
    env_scheme* find(int envschId);

    // That the list holds no scheme was said to the user.
    bool noneSaid = false;

private:
    bool whole_ = false;
};

// The schemes the open chart draws, read whole on their first need in each
// chart (its open, or the command that puts a panel in) and kept with the
// chart; null when they could not be read whole (said), so that an empty
// list means the database holds none.
EnvSchemeList* environmentSchemes();
// The schemes the chart read, never reading (what a paint draws from).
EnvSchemeList* heldEnvironmentSchemes();
// Forgets them (another database).
void forgetEnvironmentSchemes();
