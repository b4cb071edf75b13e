/*
 * Keeps one occurrence's abundance as three counts, a scheme code, or both, and converts between
 * them through the abundance scheme. The two forms have opposite precedence: the text prefers the
 * code to the counts, while the numbers prefer the counts and turn to the code only when all three
 * are 0.
 */
#include "model/Occurrence.h"

#include "model/AbundanceScheme.h"

Fssabnd::Fssabnd(int samp_id, int spec_id, char status, char ident_type, const std::string& abund,
                 int medium, char caved, int marker, char fragment, char age)
    : samp_id(samp_id),
      spec_id(spec_id),
      status(status == 'R' ? 'R' : 'I'),
      ident_type(ident_type == '?' ? '?' : 'P'),
      abund(abund.substr(0, abundWidth)),
      medium(medium),
      caved((caved == 'Y' || caved == 'y' || caved == 'C' || caved == 'c') ? 'C' : ' '),
      marker(marker),
      fragment(fragment),
      age(age)
{
}

// Replaces the two counts and does not add to them; the medium count comes from the constructor.
void Fssabnd::setCounts(int coarseCount, int fineCount)
{
    coarse = coarseCount;
    fine = fineCount;
}

std::string Fssabnd::getAbundanceText(int schemeId, int useScheme) const
{
    if (!abund.empty())
        return abund;
    if (medium + coarse + fine != 0 && useScheme)
        return abbreviationForCountInScheme(medium + coarse + fine, schemeId);
    return "+";
}

int Fssabnd::getTotalCount(int schemeId) const
{
    if (medium == 0 && coarse == 0 && fine == 0)
        return abund.empty() ? 0 : countForAbbreviationInScheme(abund, schemeId);
    return medium + coarse + fine;
}

int Fssabnd::getCount(int schemeId, float coarseFactor, float mediumFactor, float fineFactor) const
{
    if (medium == 0 && coarse == 0 && fine == 0)
        return getTotalCount(schemeId);
    return getSplitCount(coarseFactor, mediumFactor, fineFactor);
}

int Fssabnd::getSplitCount(float coarseFactor, float mediumFactor, float fineFactor) const
{
    // In single precision, as the fractions are stored: 10 x 0.7f is then 7,
    // where the double product of the same float falls just short of it.
    auto factor = [](float f) { return f > 0.0001f ? f : 1.0f; };
    // For example, 10 coarse at 0.7 and 4 medium at factor 0 give 7 + 4 = 11, because the 0 counts
    // as 1.0.
    float sum = static_cast<float>(coarse) * factor(coarseFactor) + static_cast<float>(medium) * factor(mediumFactor) +
                static_cast<float>(fine) * factor(fineFactor);
    return static_cast<int>(sum);
}

// Status, identification type, fragment, age and the texts stay this occurrence's own. A caved
// mark is never removed by a merge.
void Fssabnd::merge(const Fssabnd& other)
{
    medium += other.medium;
    coarse += other.coarse;
    fine += other.fine;
    if (other.caved == 'C')
        caved = 'C';
    if (other.marker)
        marker = other.marker;
    if (abund.empty())
        abund = other.abund;
}
