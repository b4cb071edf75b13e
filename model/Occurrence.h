#pragma once
// One taxon occurrence (a TAXONOCC row): one taxon found in one sample by one
// analysis, its abundance as counts of three fractions or as a scheme's code.
#include <string>

class Fssabnd {
public:
    // Abundance codes are kept as long as a scheme's abbreviations, so that a
    // stored code always finds its level.
    static constexpr std::size_t abundWidth = 4;

    // From the raw column values: status 'R' stays 'R' (else 'I'), ident_type
    // '?' stays '?' (else 'P'), caved 'Y', 'y', 'C' or 'c' becomes 'C' (else a
    // blank). Coarse and fine start at 0, the texts empty.
    Fssabnd(int samp_id, int spec_id, char status, char ident_type, const std::string& abund,
            int medium, char caved, int marker, char fragment, char age);

    void setCounts(int coarse, int fine);

    // The stored code; else, with counts and the flag set, the scheme's
    // abbreviation for the total; else "+".
    std::string getAbundanceText(int schemeId, int useScheme) const;
    // The three counts summed; with no counts, the count that the code stands for.
    int getTotalCount(int schemeId) const;
    // getTotalCount without counts, else getSplitCount.
    int getCount(int schemeId, float coarseFactor, float mediumFactor, float fineFactor) const;
    // Each fraction times its factor (a factor not above 0.0001 counts 1.0), cut to an integer.
    int getSplitCount(float coarseFactor, float mediumFactor, float fineFactor) const;
    // Adds the other's counts; takes its caved mark, its marker and, when this
    // one has none, its code.
    void merge(const Fssabnd& other);

    int samp_id;
    int spec_id;
    char status;       // 'R' reworked, 'I' in situ
    char ident_type;   // '?' questionable, 'P' positive
    std::string abund; // empty when counts are given
    int medium = 0;
    int coarse = 0;
    int fine = 0;
    char caved;        // 'C' caved, ' ' not
    int marker;        // 1 marker species
    char fragment;     // 'B', 'C', 'E' or 'F'
    char age;          // 'A' or 'J'
    // Set on the occurrences of the sample that a range-end search found.
    int extreme = 0;
    std::string preserv;
    std::string colour;
    std::string comments;
};
