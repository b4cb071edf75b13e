/*
 * Holds one well sample: its depths in metres, type, label and dates, with details by discipline
 * and analyst that own the occurrences of their analysis. A sample is built from given values or
 * read by id, and loadDetails then adds the details. A detail has to exist before occurrences, a
 * weight or split fractions can be put into it. The setters for depth, type and label clear saved
 * on a change; unit conversion and core shift are applied only when a depth is read out. The rest
 * handles analyst keys, depth texts, strontium ages by interpretation, lithology intervals and the
 * split settings.
 */
#include "model/Sample.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/DepthText.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "db/TextUtils.h"
#include "model/Discs.h"
#include "db/SqlText.h"
#include "model/Taxon.h"
#include "model/TaxonList.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <unordered_set>

// Shared by all samples and indexed by disciplineIndex: nonzero lets scaleCount scale that
// discipline's counts. loadSplitFactorSettings replaces the ones with the user's preferences.
int disciplineSplitFlags[4] = {1, 1, 1, 1};

namespace {

// The position of a code is its bit in the type mask: CU 1, SC 2, CO 4, OC 8, LOG 16. Reordering
// the table changes the masks.
const char* const typeCodes[5] = {"CU", "SC", "CO", "OC", "LOG"};

int typeIndex(const std::string& code)
{
    for (int i = 0; i < 5; ++i)
        if (code == typeCodes[i])
            return i;
    return -1;
}


// A value with fixed decimals and '.' whatever the locale, right-aligned in width.
std::string fixed(double value, int decimals, std::size_t width = 0)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    // to_chars writes no terminating zero, so the text is built from the range it reports.
    std::string text(buf, r.ptr);
    if (text.size() < width)
        text.insert(0, width - text.size(), ' ');
    return text;
}

std::string formattedInt(const char* format, long value)
{
    // The format must hold exactly one conversion for a long, such as %ld.
    char buf[64];
    std::snprintf(buf, sizeof buf, format, value);
    return buf;
}

// Halves away from zero.
long roundAway(double v) { return static_cast<long>(v < 0 ? v - 0.5 : v + 0.5); }

} // namespace

// The first analysis has the bare abbreviation as its key: "AB" with 1 gives "AB", with 2 it gives
// "AB/2".
std::string analystKey(const std::string& abbreviation, int analysisNumber)
{
    return analysisNumber > 1 ? abbreviation + "/" + std::to_string(analysisNumber) : abbreviation;
}

// The reverse of analystKey. "AB/2" gives "AB" and 2, while "AB/1", "AB/02" and "AB/2x" are taken
// as whole abbreviations with number 1.
AnalystKeyParts splitAnalystKey(const std::string& key)
{
    AnalystKeyParts parts{key, 1};
    // The last slash is used, so an abbreviation may hold one itself: "A/B/3" gives "A/B" and 3.
    const std::size_t slash = key.rfind('/');
    if (slash == std::string::npos || slash + 1 == key.size() || key[slash + 1] == '0')
        return parts;
    int number = 0;
    const char* end = key.data() + key.size();
    const auto [last, ec] = std::from_chars(key.data() + slash + 1, end, number);
    // Only the form analystKey writes: digits to the end, above 1.
    if (ec != std::errc() || last != end || number < 2)
        return parts;
    return {key.substr(0, slash), number};
}

// Blanks around the text and its case do not matter: " sc " gives "SC". A text that is no known
// code gives "CU".
std::string sampleTypeCode(const std::string& text)
{
    std::string c = text;
    trimLeft(c);
    trimRight(c);
    strToUpper(c);
    int i = typeIndex(c);
    return i < 0 ? "CU" : typeCodes[i];
}

// Expects a code as sampleTypeCode returns it, since nothing is trimmed or upper-cased here. "OC"
// is at index 3 and gives 1 << 3 = 8; an unknown code gives the bit of CU.
int sampleTypeMask(const std::string& code)
{
    int i = typeIndex(code);
    return i < 0 ? 1 : 1 << i;
}

// ---------------------------------------------------------------- construction

Sample::Sample(int wellId, int sampId, double top, const std::string& typeText, int gridX, int gridY, double base,
               int topIsNull, int baseIsNull)
    : well_id(wellId),
      samp_id(sampId),
      top_depth(top),
      topNull(topIsNull),
      base_depth(base),
      baseNull(baseIsNull),
      grid_x(gridX),
      grid_y(gridY),
      creator(currentUser.abbreviation),
      modifier(currentUser.abbreviation)
{
    fillMissingDepth();
    setTypeCode(typeText);
}

Sample::Sample(int wellId, int sampId) : well_id(wellId), samp_id(sampId)
{
    // The current user stands as creator and modifier unless the row names others; empty columns
    // do not replace them.
    creator = modifier = currentUser.abbreviation;
    std::string sql = "SELECT s.top_depth, s.base_depth, s.type, s.grid_x, s.grid_y, s.created, s.modified, "
                      "s.creator, s.modifier, s.label FROM " +
                      qualifyTableName("SAMPLES") + " s  WHERE s.samp_id=" + longToText(sampId) +
                      " AND s.well_id=" + longToText(wellId);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        // A samp_id of 0 tells the caller that there is no usable sample, after a failed query as
        // well as after an unknown id.
        samp_id = 0;
        saved = 0;
        return;
    }
    if (query.next()) {
        // The null flags are read with the depths because a missing depth and a true depth of 0
        // must be told apart later.
        top_depth = query.numberOrNull(1, &topNull);
        base_depth = query.numberOrNull(2, &baseNull);
        setTypeCode(query.text(3));
        grid_x = query.integer(4);
        grid_y = query.integer(5);
        created = parseDate(query.text(6));
        modified = parseDate(query.text(7));
        std::string text = query.text(8);
        if (!text.empty())
            creator = text;
        text = query.text(9);
        if (!text.empty())
            modifier = text;
        label = query.text(10).substr(0, labelWidth);
        fillMissingDepth();
        saved = 1;
    } else {
        samp_id = 0;
        top_depth = base_depth = 0;
        saved = 0;
    }
}

Sample::~Sample() = default;

// Sets the code and its mask together, the mask from the normalised code, so that the two cannot
// disagree.
void Sample::setTypeCode(const std::string& code)
{
    type = sampleTypeCode(code);
    typeMask = sampleTypeMask(type);
}

// Gives a missing depth the value of the other: top 1200 with a null base makes the base 1200. The
// null flag stays set, so the depth is still known to be missing, and a true depth of 0 is left
// alone. When both are missing, both stay 0.
void Sample::fillMissingDepth()
{
    if (std::fabs(base_depth) < 0.0001 && baseNull)
        base_depth = top_depth;
    if (std::fabs(top_depth) < 0.0001 && topNull)
        top_depth = base_depth;
}

double Sample::getDepth(char unit, int, int addShift) const
{
    double d;
    // The top is used only when sampleTops is set and the top is not null. Otherwise the base
    // counts, unless it is about 0 while the top is not: base 0 and top 1500 give 1500.
    if (sampleTops && !topNull)
        d = top_depth;
    else {
        d = base_depth;
        if (std::fabs(base_depth) < 0.0001 && std::fabs(top_depth) > 0.0001)
            d = top_depth;
    }
    // The shift is in metres like the stored depths, so it is added before the conversion.
    if (addShift)
        d += coreShift;
    return metresToFeet(d, unit);
}

double Sample::getTopDepth(char unit, int, int addShift) const
{
    // There is no fallback to the base here, unlike in getDepth.
    double d = top_depth + (addShift ? coreShift : 0.0f);
    return metresToFeet(d, unit);
}

double Sample::getBaseDepth(char unit, int, int addShift) const
{
    double d = base_depth + (addShift ? coreShift : 0.0f);
    return metresToFeet(d, unit);
}

void Sample::setTopDepth(double value, char unit, int isNull)
{
    topNull = isNull;
    double metres = feetToMetres(value, unit);
    // Compared in metres after the conversion. A difference of up to 1 mm is taken as rounding, so
    // entering the same depth in feet again does not mark the sample as changed.
    if (std::fabs(metres - top_depth) > 0.001) {
        top_depth = metres;
        saved = 0;
    }
}

void Sample::setBaseDepth(double value, char unit, int isNull)
{
    baseNull = isNull;
    double metres = feetToMetres(value, unit);
    if (std::fabs(metres - base_depth) > 0.001) {
        base_depth = metres;
        saved = 0;
    }
}

void Sample::setType(const std::string& code)
{
    if (code != type) {
        setTypeCode(code);
        saved = 0;
    }
}

void Sample::setLabel(const std::string& text)
{
    if (text != label) {
        label = text.substr(0, labelWidth);
        saved = 0;
    }
}

// Cuttings code CU is group 0, SC is 1, and CO, OC and LOG share 2.
int Sample::getTypeGroup() const
{
    if (type == "CU")
        return 0;
    return type == "SC" ? 1 : 2;
}

void Sample::setCreated(const RWDate& date, const std::string& creatorAbr, char disc)
{
    created = date;
    if (!creatorAbr.empty())
        creator = creatorAbr;
    // The date also becomes the modified date of the details, of one discipline or, with disc 0,
    // of all of them.
    for (auto& d : details)
        if (disc == 0 || d->disc == disc)
            d->modified = date;
}

void Sample::setModified(const RWDate& date, const std::string& modifierAbr)
{
    modified = date;
    if (!modifierAbr.empty())
        modifier = modifierAbr;
}

void Sample::setCoreShift(float shift)
{
    // The shift is kept apart from the stored depths, so setting it again replaces the earlier one
    // and does not add up.
    coreShift = shift;
    shifted = 1;
}

// ---------------------------------------------------------------- details

bool Sample::keyMatches(const Smpdtl& d, char disc, const std::string& analyst)
{
    // An empty analyst matches every analysis of the discipline; the methods that use this test
    // share that meaning.
    return d.disc == disc && (analyst.empty() || d.analyst == analyst);
}

// The first match in list order, or null. The sample keeps ownership; the pointer stays good while
// other details are added, since each is allocated separately, but not after its own detail is
// removed.
Sample::Smpdtl* Sample::findDetail(char disc, const std::string& analyst) const
{
    for (auto& d : details)
        if (keyMatches(*d, disc, analyst))
            return d.get();
    return nullptr;
}

bool Sample::testBarren(char disc) const
{
    for (auto& d : details)
        if (d->disc == disc && d->barren == 'Y')
            return true;
    return false;
}

void Sample::deleteDetail(char disc, const std::string& analyst)
{
    for (auto it = details.begin(); it != details.end(); ++it)
        if ((*it)->disc == disc && (*it)->analyst == analyst) {
            details.erase(it);
            return;
        }
}

void Sample::refreshHasDetails(char disc)
{
    // Recounted from what is left, because another analyst's detail may still hold the discipline.
    bool any = std::any_of(details.begin(), details.end(), [disc](auto& d) { return d->disc == disc; });
    hasDetails[disciplineIndex(disc)] = any ? 1 : 0;
}

Sample::Smpdtl* Sample::addDetail(char disc, const std::string& analyst, const std::string& picker,
                                  const std::string& source, char barren, const RWDate& modifiedDate,
                                  const std::string& modifierAbr)
{
    // An earlier detail of the same discipline and analyst is replaced, and its occurrences,
    // weight and notes go with it.
    deleteDetail(disc, analyst);
    auto d = std::make_unique<Smpdtl>();
    d->disc = disc;
    d->analyst = analyst;
    d->picker = picker;
    d->source = source;
    d->barren = barren;
    d->modified = modifiedDate;
    d->modifier = modifierAbr;
    d->fromDatabase = 1;
    details.push_back(std::move(d));
    hasDetails[disciplineIndex(disc)] = 1;
    return details.back().get();
}

Sample::Smpdtl* Sample::newDetail(char disc, const std::string& analyst, const std::string& picker,
                                  const std::string& source, const std::string& notes, char barren)
{
    // addDetail marks the detail as coming from the database; the lines below turn that round for
    // one entered by the user.
    Smpdtl* d = addDetail(disc, analyst, picker, source, barren, RWDate::today(), currentUser.abbreviation);
    d->notes = notes.substr(0, notesWidth);
    d->fromDatabase = 0;
    saved = 0;
    return d;
}

void Sample::setDetailNotes(char disc, const std::string& analyst, const std::string& text)
{
    Smpdtl* d = findDetail(disc, analyst);
    if (!d) {
        auto made = std::make_unique<Smpdtl>();
        made->disc = disc;
        made->barren = 0;
        made->modified = RWDate::today();
        made->fromDatabase = 1;
        details.push_back(std::move(made));
        d = details.back().get();
        hasDetails[disciplineIndex(disc)] = 1;
    }
    d->notes = text.substr(0, notesWidth);
}

void Sample::setDetailWeight(char disc, const std::string& analyst, float weight)
{
    // Without a matching detail the weight is dropped silently, whereas setSplitFractions reports
    // that case.
    if (Smpdtl* d = findDetail(disc, analyst))
        d->weight = weight;
}

void Sample::setSplitFractions(char disc, const std::string& analyst, float coarse, float medium, float fine)
{
    Smpdtl* d = findDetail(disc, analyst);
    if (!d) {
        reportDbError("Attempt to add split factors when no details present");
        return;
    }
    d->coarse = coarse;
    d->medium = medium;
    d->fine = fine;
}

void Sample::loadDetails(char disc, const std::string& analyst)
{
    // What is already held is not read again, so changes made in memory survive. With an empty
    // analyst, one held detail of the discipline is enough to skip the query.
    if (findDetail(disc, analyst))
        return;
    // The discipline and the analyst of a detail belong to its analysis.
    std::string sql = "SELECT s.picker, s.source, s.barren, s.modified, s.modifier, s.weight, s.coarse, s.medium, "
                      "s.fine, s.notes, s.proximal, s.distal, u.abr, h.analy_no, h.red, h.green, h.blue, "
                      "h.abnsch_id FROM " +
                      qualifyTableName("SMPDTL") + " s," + qualifyTableName("ANALY_HDR") + " h," +
                      qualifyTableName("USERDEF") + " u WHERE s.samp_id=" + longToText(samp_id) +
                      " AND s.analy_id=h.analy_id AND h.analyst=u.user_id AND h.disc_id=" + quoteChar(disc) +
                      " ORDER BY s.analy_id";
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    while (query.next()) {
        std::string key = analystKey(query.text(13), query.integer(14));
        // Filtered here and not in the SQL, because the key joins the abbreviation with the
        // analysis number: number 2 of "AB" is wanted only when "AB/2" was asked for.
        if (!analyst.empty() && key != analyst)
            continue;
        // Of two rows with the same key the first is kept, which is the one with the lower
        // analy_id by the sort order.
        bool held = false;
        for (auto& d : details)
            held = held || (d->disc == disc && d->analyst == key);
        if (held)
            continue;
        auto d = std::make_unique<Smpdtl>();
        d->disc = disc;
        d->analyst = key;
        d->picker = query.text(1);
        d->source = query.text(2);
        d->barren = query.character(3);
        d->modified = parseDate(query.text(4));
        d->modifier = query.text(5);
        d->weight = static_cast<float>(query.number(6));
        d->coarse = static_cast<float>(query.number(7));
        d->medium = static_cast<float>(query.number(8));
        d->fine = static_cast<float>(query.number(9));
        d->notes = query.text(10).substr(0, notesWidth);
        d->proximal = query.integer(11);
        d->distal = query.integer(12);
        d->red = query.integer(15);
        d->green = query.integer(16);
        d->blue = query.integer(17);
        d->abnsch_id = query.integer(18);
        d->fromDatabase = 1;
        details.push_back(std::move(d));
        hasDetails[disciplineIndex(disc)] = 1;
    }
}

void Sample::removeDetails(char disc, const std::string& analyst)
{
    details.erase(std::remove_if(details.begin(), details.end(),
                                 [&](auto& d) { return keyMatches(*d, disc, analyst); }),
                  details.end());
    refreshHasDetails(disc);
}

void Sample::clearOccurrences(char disc, const std::string& analyst)
{
    // Only the first matching detail is emptied, and the detail itself stays.
    Smpdtl* d = findDetail(disc, analyst);
    if (!d) {
        reportDbError("Null sample details");
        return;
    }
    d->occurrences.clear();
    // This mark is kept by discipline, not by analyst, while occurrencesComplete belongs to the
    // one detail.
    noOccurrences[disciplineIndex(disc)] = 1;
    d->occurrencesComplete = 0;
}

bool Sample::addOccurrence(Fssabnd occurrence, char disc, const std::string& analyst, int mark)
{
    Smpdtl* d = findDetail(disc, analyst);
    // Without a detail the occurrence is not stored, and the false answer is the only sign of it.
    if (!d)
        return false;
    d->occurrences.push_back(std::move(occurrence));
    if (mark)
        noOccurrences[disciplineIndex(d->disc)] = 0;
    return true;
}

int Sample::countOccurrences(char disc, const std::string& analyst) const
{
    int n = 0;
    for (auto& d : details)
        if (keyMatches(*d, disc, analyst))
            n += static_cast<int>(d->occurrences.size());
    return n;
}

void Sample::writeOccurrences(char disc, const std::string& analyst, std::ostream& out) const
{
    Smpdtl* d = findDetail(disc, analyst);
    if (!d) {
        reportDbError("Null sample details");
        return;
    }
    out << "\n";
    for (auto& o : d->occurrences) {
        Taxon taxon(o.spec_id);
        char buf[160];
        // A line that outgrows the buffer is cut by snprintf, not written past its end.
        std::snprintf(buf, sizeof buf, "Status: %c,Type %c, %s, Counts: %d, SIPM: %ld", o.status, o.ident_type,
                      o.abund.c_str(), o.medium, static_cast<long>(taxon.sipmCode(1)));
        out << buf << "\n";
    }
}

void Sample::collectTaxa(char disc, TaxonList& list) const
{
    // Seeded with the list's own taxa. insert().second is true only for an id not met before, so a
    // taxon found in several details is added once, and one already listed is not added again.
    std::unordered_set<int> held;
    for (Taxon* t : list.taxa())
        held.insert(t->id());
    for (auto& d : details) {
        if (disc != 0 && d->disc != disc)
            continue;
        for (auto& o : d->occurrences)
            if (held.insert(o.spec_id).second)
                addReadTaxon(list, o.spec_id);
    }
}

bool Sample::hasOccurrence(int taxonId, int mode, int inSitu, char disc, const std::string& analyst,
                           int anyDoubtful) const
{
    for (auto& d : details) {
        if ((disc != 0 && d->disc != disc) || (!analyst.empty() && d->analyst != analyst))
            continue;
        for (auto& o : d->occurrences) {
            if (o.spec_id != taxonId)
                continue;
            // This flag overrides mode and inSitu: one reworked or caved occurrence of the taxon
            // is enough.
            if (anyDoubtful) {
                if (o.status == 'R' || o.caved == 'C')
                    return true;
                continue;
            }
            // With inSitu set, mode 1 passes over reworked occurrences and mode 2 over caved ones;
            // from mode 3 on any occurrence counts. A reworked occurrence that is not caved thus
            // fails mode 1 and passes mode 2. A mode below 1 finds nothing.
            if ((mode == 1 && (!inSitu || o.status != 'R')) || (mode == 2 && (!inSitu || o.caved != 'C')) ||
                mode >= 3)
                return true;
        }
    }
    return false;
}

bool Sample::hasAnalyst(const std::string& analyst) const
{
    for (auto& d : details)
        if (d->analyst == analyst)
            return true;
    return false;
}

void Sample::replaceTaxon(char disc, int oldId, int newId) { replaceTaxon(disc, std::string(), oldId, newId); }

void Sample::replaceTaxon(char disc, const std::string& analyst, int oldId, int newId)
{
    // Needed for more than speed: with equal ids the code below would merge the occurrence into
    // itself and then erase it.
    if (oldId == newId)
        return;
    for (auto& d : details) {
        if (!keyMatches(*d, disc, analyst))
            continue;
        auto& occ = d->occurrences;
        auto target = std::find_if(occ.begin(), occ.end(), [newId](auto& o) { return o.spec_id == newId; });
        if (target == occ.end()) {
            // Nothing to merge with, so the old ones are only renumbered; several of the old id
            // remain separate occurrences.
            for (Fssabnd& o : occ)
                if (o.spec_id == oldId)
                    o.spec_id = newId;
            continue;
        }
        // Merged into the first of the new id; the merged ones leave, the
        // others keep their order.
        Fssabnd& into = *target;
        // With ids 5, 7, 5 and 5 replaced by 7, both fives are added to the 7, which alone
        // remains. Erasing waits until the merging is done, because it moves elements and would
        // spoil the reference.
        for (Fssabnd& o : occ)
            if (o.spec_id == oldId)
                into.merge(o);
        occ.erase(std::remove_if(occ.begin(), occ.end(), [oldId](const Fssabnd& o) { return o.spec_id == oldId; }),
                  occ.end());
    }
}

float Sample::scaleCount(char disc, const std::string& analyst, int apply, float standardWeight, float count) const
{
    if (!apply || !disciplineSplitFlags[disciplineIndex(disc)])
        return count;
    Smpdtl* d = findDetail(disc, analyst);
    // A weight near 0 counts as not given; the count is returned unscaled and the division by zero
    // avoided.
    if (!d || d->weight < 0.0001f)
        return count;
    // For example, a standard weight of 10 and a sample weight of 5 turn a count of 20 into 40.
    return standardWeight / d->weight * count;
}

// The widest range over all details, where 0 means not given. Details with 2 to 4 and 0 to 5 give
// 2 to 5: the 0 does not count as the smallest proximal value.
void Sample::getEnvironmentRange(int& proximal, int& distal) const
{
    proximal = 0;
    distal = 0;
    for (auto& d : details) {
        if (d->proximal > 0 && (proximal == 0 || d->proximal < proximal))
            proximal = d->proximal;
        if (d->distal > distal)
            distal = d->distal;
    }
}

// ---------------------------------------------------------------- lithology and ages

void Sample::loadSrAges(int interpretation)
{
    // The earlier entry goes first, so an interpretation is held once. Pointers that getSrAge gave
    // out for it are invalid from here on.
    srAges.erase(std::remove_if(srAges.begin(), srAges.end(),
                                [interpretation](auto& a) { return a->interp_id == interpretation; }),
                 srAges.end());
    auto age = std::make_unique<SrAge>();
    age->interp_id = interpretation;
    std::string sql = "SELECT ratio,age,age_below, ageplus,ageminus FROM " + qualifyTableName("VXSSR") +
                      " WHERE well_id=" + longToText(well_id) + " AND samp_id=" + longToText(samp_id) +
                      " AND interp_id=" + longToText(interpretation);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
    } else if (query.next()) {
        age->ratio = static_cast<float>(query.number(1));
        age->age = static_cast<float>(query.number(2));
        age->age_below = static_cast<float>(query.number(3));
        age->ageplus = static_cast<float>(query.number(4));
        age->ageminus = static_cast<float>(query.number(5));
    }
    // Added even when the query failed or found no row, so the interpretation then has an entry
    // without values read.
    srAges.push_back(std::move(age));
}

// Never null: an interpretation not held gets a new entry, without a query. Call loadSrAges first
// when the stored values are wanted.
SrAge* Sample::getSrAge(int interpretation)
{
    for (auto& a : srAges)
        if (a->interp_id == interpretation)
            return a.get();
    auto age = std::make_unique<SrAge>();
    age->interp_id = interpretation;
    srAges.push_back(std::move(age));
    return srAges.back().get();
}

// ---------------------------------------------------------------- depth texts

std::string Sample::formatDepthRange(char wellType, char unit, int shortForm, int range, int forceOC, int addShift,
                                     int labelSwitch) const
{
    double top = getTopDepth(unit, 0, addShift);
    double base = getBaseDepth(unit, 0, addShift);
    // Repeats the fill of missing depths on the local copies, since setTopDepth and setBaseDepth
    // can leave a null depth at 0.
    if (std::fabs(top) < 0.0001 && topNull)
        top = base;
    if (std::fabs(base) < 0.0001 && baseNull)
        base = top;
    // Equal depths are written once, as a single depth and not as a range.
    if (std::fabs(top - base) < 0.0001)
        range = 0;
    if (wellType == 'O') {
        top = -top;
        base = -base;
    }
    std::string text;
    // The long form is depth, unit, type and label. Top 1200 and base 1210 of a CU sample in
    // metres give " 1200.00-1210.00m CU"; the leading blank comes from padding the top to 8
    // characters.
    if (!shortForm) {
        // A labelSwitch of -1 asks for the form's own default: the label is shown in the long form
        // and left out of the short one.
        bool withLabel = labelSwitch == -1 ? true : labelSwitch != 0;
        // An OC sample shows its depth only when forceOC is set.
        if (!(type == "OC" && !forceOC)) {
            if (range) {
                std::string t = fixed(top, 2, 8) + "-";
                trimRight(t);
                text += t + fixed(base, 2);
            } else {
                text += fixed(sampleTops ? top : base, 2);
            }
            text += unit == 'M' ? "m" : "'";
            text += " ";
        }
        if (type == "OC") {
            // For OC the label takes the place of the type code, whatever labelSwitch says.
            text += label.empty() ? type : label;
        } else {
            text += type;
            if (withLabel && !label.empty())
                text += " " + label;
        }
        return text;
    }
    bool withLabel = labelSwitch == -1 ? false : labelSwitch != 0;
    // The short form has no unit, and its precision depends on the type: whole numbers for CU,
    // tenths for SC, hundredths for the others. A CU depth of 1200.5 gives "1201".
    if (type == "CU") {
        if (range && !topNull) {
            std::string t = formattedInt("%ld-", roundAway(top));
            trimRight(t);
            text = t + formattedInt("%ld", roundAway(base));
        } else {
            text = formattedInt("%ld", roundAway(sampleTops ? top : base));
        }
    } else if (type == "SC") {
        // Rounded before formatting so that halves go away from zero: 1200.25 becomes 12002.5,
        // then 12003, and prints as 1200.3, where fixed alone would give 1200.2.
        auto tenth = [](double v) { return roundAway(v * 10.0) * 0.1; };
        if (range) {
            std::string t = fixed(tenth(top), 1) + "-";
            trimRight(t);
            text = t + fixed(tenth(base), 1);
        } else {
            text = fixed(tenth(sampleTops ? top : base), 1);
        }
    } else {
        if (range && !topNull)
            text = fixed(top, 2) + "-" + fixed(base, 2);
        else
            text = fixed(sampleTops ? top : base, 2);
    }
    if (type == "LOG")
        text += " log";
    if (withLabel && !label.empty())
        text += " " + label;
    return text;
}

std::string Sample::getTopDepthText(char unit, int addShift) const
{
    std::string text;
    // Gives whichever depths are not null: "1200.00-1210.00m" for both, "1210.00m" for the base
    // alone, and "0.0m" for neither.
    if (!topNull)
        text = fixed(getTopDepth(unit, 0, addShift), 2);
    if (!baseNull)
        text += (text.empty() ? "" : "-") + fixed(getBaseDepth(unit, 0, addShift), 2);
    if (text.empty())
        text = "0.0";
    return text + (unit == 'M' ? "m" : "'");
}

// ---------------------------------------------------------------- interval lithology

void Litho::save()
{
    if (!top || !base)
        return;
    // Clears each interval that starts at this top or ends at this base, so the new row replaces
    // them. If the delete fails, nothing is inserted.
    if (!runStatement("DELETE FROM " + qualifyTableName("VXLITHO") + " WHERE top_id=" + longToText(top->samp_id) +
                          " OR base_id=" + longToText(base->samp_id),
                      true))
        return;
    runStatement("INSERT INTO " + qualifyTableName("VXLITHO") + " (top_id, base_id, lithcode) VALUES (" +
                     longToText(top->samp_id) + "," + longToText(base->samp_id) + "," + longToText(lithcode) + ")",
                 true);
}

// ---------------------------------------------------------------- split settings

void loadSplitFactorSettings()
{
    const char letters[4] = {'M', 'N', 'P', 'A'};
    for (int i = 0; i < 4; ++i) {
        // The preference keys are the letter followed by FSPLIT, such as "MFSPLIT". They are read
        // for currentUser, which must be set before this runs.
        std::string key = std::string(1, letters[i]) + "FSPLIT";
        int value = 1;
        if (getUserPrefInt(currentUser.user_id, key, value))
            disciplineSplitFlags[disciplineIndex(letters[i])] = value;
        else
            disciplineSplitFlags[disciplineIndex(letters[i])] = 1;
    }
}
