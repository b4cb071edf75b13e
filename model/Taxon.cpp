/*
 * Builds a taxon from its SPECIES and GENUS rows and composes its printed name. The constructor
 * reads the species first, because that row supplies the genus id, and stores every text through
 * setPart; the rows come from caches shared by all taxa. displayName walks the parts in index
 * order and leaves the italic marks to NameBuilder. Code numbers are not read with the taxon but
 * on request, and the last one read is kept.
 */
#include "model/Taxon.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "db/Login.h"
#include "db/TextUtils.h"
#include "model/LoadScope.h"

#include <cctype>
#include <cstdio>

namespace {

std::string lowerCopy(std::string text)
{
    strToLower(text);
    return text;
}

// The coiling direction a name part marks: 'D' dextral, 'S' sinistral, 0
// none. A marker is a word of its own ("dex", "dextral", "sin", "sinistral")
// or a bracketed mark ("(d)", "(s)", "(dex)"), never letters inside an
// epithet such as "index" or "sinensis".
char coilingMark(const std::string& part)
{
    const std::string text = lowerCopy(part);
    // The bounds test comes first, so the word scan stops at the end of the text. The cast keeps
    // isalpha defined for characters with a negative char value.
    auto letter = [&](std::size_t i) { return i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])); };
    for (std::size_t i = 0; i < text.size();) {
        if (!letter(i)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (letter(end))
            ++end;
        const std::string word = text.substr(i, end - i);
        // A single letter counts only between brackets. In "pachyderma (s)" the first word matches
        // nothing, then "s" at index 12 has '(' before it and ')' after it and gives 'S';
        // "pachyderma s" gives 0. The first marker found decides.
        const bool bracketed = i > 0 && text[i - 1] == '(' && end < text.size() && text[end] == ')';
        if (word == "dex" || word == "dextral" || (bracketed && word == "d"))
            return 'D';
        if (word == "sin" || word == "sinistral" || (bracketed && word == "s"))
            return 'S';
        i = end;
    }
    return 0;
}

bool hasQuoteOrQuery(const std::string& text)
{
    return text.find('"') != std::string::npos || text.find('?') != std::string::npos;
}

// Builds a printed name piece by piece, marking the pieces where italic changes.
class NameBuilder {
public:
    explicit NameBuilder(bool marks) : marks_(marks) {}

    void italic(bool on)
    {
        // A change is only noted here and written by the next piece. Names start upright, so the
        // first mark switches italic on and each later one flips it.
        if (on != italic_) {
            italic_ = on;
            pending_ = true;
        }
    }
    // Text that belongs to the next piece: the change mark goes in front of it.
    void piece(const std::string& text)
    {
        if (pending_ && marks_)
            name_ += '\\';
        pending_ = false;
        name_ += text;
    }
    // Leaves a pending mark alone, so a space added this way comes before the backslash.
    void raw(const std::string& text) { name_ += text; }
    std::string& text() { return name_; }

private:
    bool marks_;
    bool italic_ = false;
    bool pending_ = false;
    std::string name_;
};

// The SPECIES and GENUS rows that a load reads once for all its panels.
struct SpeciesRow {
    // Held in select order, which the constructor maps onto consecutive part indexes; a column
    // moved in the select would land in the wrong part.
    std::string parts[7];
    short year = 0;
    int genusId = 0;
    std::string alphaCode;
};
LoadCache<SpeciesRow> speciesRows;

struct GenusRow {
    std::string parts[7];
};
LoadCache<GenusRow> genusRows;

} // namespace

Taxon::Taxon(int specId) : speciesId(specId)
{
    // Id 0 stands for no taxon: nothing is read and the parts stay empty.
    if (specId == 0)
        return;
    auto report = [](const SqlQuery& query) { query.reportFailure(false, "Error in statement: "); };
    SpeciesRow species;
    const LookUp found = speciesRows.getRow(
        specId, species,
        [specId] {
            return "SELECT q1,species,q2,q3,sub_spec,q4,author,year,gen_id,alphaCode FROM " +
                   qualifyTableName("SPECIES") + " WHERE spec_id=" + longToText(specId);
        },
        report,
        [](const SqlQuery& query, SpeciesRow& row) {
            for (int i = 0; i < 7; ++i)
                row.parts[i] = query.text(i + 1);
            row.year = static_cast<short>(query.integer(8));
            row.genusId = query.integer(9);
            row.alphaCode = query.text(10);
        });
    // Returning here keeps the failure flag, which the genus read below would otherwise overwrite
    // with its own outcome.
    if (found == LookUp::Failed) {
        readFailed_ = true;
        return;
    }
    if (found == LookUp::Found) {
        for (int i = 0; i < 7; ++i)
            setPart(PreSpeciesQualifier + i, species.parts[i]);
        year = species.year;
        genusId = species.genusId;
        alphaCode = species.alphaCode;
    }

    GenusRow genus;
    // The lambda needs a local copy to capture by value. When no species row was found, this is
    // the genus id the object started with.
    const int genId = genusId;
    const LookUp genusFound = genusRows.getRow(
            genId, genus,
            [genId] {
                return "SELECT cat_mnem, q1,genus,q2,q3,sub_genus,q4 FROM " + qualifyTableName("GENUS") +
                       " WHERE gen_id=" + longToText(genId);
            },
            report,
            [](const SqlQuery& query, GenusRow& row) {
                for (int i = 0; i < 7; ++i)
                    row.parts[i] = query.text(i + 1);
            });
    readFailed_ = genusFound == LookUp::Failed;
    // The seven genus columns fill the parts from Category on, in select order.
    if (genusFound == LookUp::Found)
        for (int i = 0; i < 7; ++i)
            setPart(Category + i, genus.parts[i]);
}

Taxon::~Taxon() = default;

void Taxon::setPart(int index, const std::string& text)
{
    std::string value = text;
    // Trimming comes before the width check so that trailing blanks do not use up the width. A cut
    // can still end on a blank, which is why displayName trims again.
    trimRight(value);
    if (value.size() > partWidth[index])
        value.resize(partWidth[index]);
    parts_[index] = value;
}

std::string Taxon::displayName(int withAuthor, int styleMarks, int abbreviateGenus, int withCode)
{
    NameBuilder name(styleMarks != 0);
    bool author = withAuthor != 0;
    if (withCode && taxonIdPrefix) {
        char buf[32];
        // The code is padded to eight digits and the first four are dropped: 12345 becomes
        // "00012345" and prints as "2345 ". A taxon without a code prints "0000 ".
        std::snprintf(buf, sizeof buf, "%.8d", sipmCode(1));
        std::string digits = buf;
        name.raw((digits.size() > 4 ? digits.substr(4) : std::string()) + " ");
    }
    // Fetched ahead of the loop because the genus, which is handled earlier, must know whether the
    // species is "spp.".
    std::string species = parts_[Species];
    trimRight(species);
    bool lastEmpty = true;
    for (int i = PreGenusQualifier; i <= Author; ++i) {
        std::string p = parts_[i];
        trimRight(p);
        switch (i) {
        case PreGenusQualifier:
        case PreSubgenusQualifier:
        case PreSpeciesQualifier:
        case PreSubspeciesQualifier:
            p = lowerCopy(p);
            if (!p.empty()) {
                name.italic(false);
                // A qualifier with a quote or question mark sticks to the name that follows, as in
                // "?Genus"; others get a space, as in "cf. Genus".
                name.piece(hasQuoteOrQuery(p) ? p : p + " ");
            }
            break;
        case Genus:
            lastEmpty = p.empty();
            if (!p.empty()) {
                name.italic(true);
                // The genus shrinks to its initial, except before "spp.", where the genus is all
                // that identifies the taxon.
                if (abbreviateGenus && species != "spp.")
                    p = p.substr(0, 1) + ".";
                name.piece(p);
            }
            break;
        case Subgenus:
            lastEmpty = p.empty();
            if (!p.empty()) {
                name.italic(true);
                name.piece("(" + p + ")");
            }
            break;
        case Species:
        case Subspecies:
            // A lone "." stands for an empty name; it is neither printed nor followed by a space.
            if (p == ".")
                p.clear();
            lastEmpty = p.empty();
            if (!p.empty()) {
                // rfind from position 0 tests the beginning only, so "sp. 1" and "spp." stay
                // upright while an epithet that merely contains those letters is italic.
                name.italic(!(p.rfind("sp.", 0) == 0 || p.rfind("spp.", 0) == 0));
                name.piece(p);
            }
            break;
        case PostGenusQualifier:
        case PostSubgenusQualifier:
        case PostSpeciesQualifier:
        case PostSubspeciesQualifier:
            p = lowerCopy(p);
            // "sensu" needs the name it refers to, so it turns the author and year on even when
            // the caller did not ask. This works because Author comes last in the loop.
            if ((i == PostSpeciesQualifier || i == PostSubspeciesQualifier) && p.find("sensu") != std::string::npos)
                author = true;
            if (!p.empty()) {
                name.italic(false);
                if (!hasQuoteOrQuery(p))
                    name.raw(" ");
                name.piece(p);
            }
            // This space separates the name parts even when the qualifier itself is empty: genus,
            // space, species, space. An absent subgenus sets lastEmpty, so it adds no second
            // space. The final trim removes the one left at the end.
            if (!lastEmpty)
                name.raw(" ");
            break;
        case Author:
            if (author) {
                name.italic(false);
                name.raw(" ");
                name.piece(p);
                name.raw(" ");
            }
            break;
        }
    }
    if (year != 0 && author)
        name.raw(std::to_string(year));
    std::string result = name.text();
    trimRight(result);
    // An id whose rows gave no text is reported differently from a taxon that was never set.
    if (result.empty()) {
        if (speciesId != 0)
            result = "*** No taxon in database for id: " + std::to_string(speciesId) + " ***";
        else
            result = "*** No taxon defined ***";
    }
    return result;
}

std::string Taxon::authorYearText(int force) const
{
    // Unless forced, a qualifier in front of any name part suppresses the author and year
    // altogether.
    if (!force)
        for (int i : {PreGenusQualifier, PreSubgenusQualifier, PreSpeciesQualifier, PreSubspeciesQualifier})
            if (!parts_[i].empty())
                return {};
    // The author carries a leading blank so that the text can follow a name directly: author "X"
    // with 1969 gives " X 1969". Without an author the result is "1969" with no blank, and year 0
    // adds nothing.
    std::string text;
    if (!parts_[Author].empty())
        text = " " + parts_[Author];
    if (!text.empty())
        text += " ";
    if (year != 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%4d", year);
        text += buf;
    }
    return text;
}

int Taxon::sipmCode(int set)
{
    // Only one code set is remembered, so calls that alternate between two sets query the database
    // each time.
    if (set == codeSet)
        return code;
    std::string sql = "SELECT sipm_code FROM " + qualifyTableName("SIPMCODE") + " WHERE spec_id=" +
                      longToText(speciesId) + " AND ccode=" + longToText(set);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure(false, "Error in: ");
        return 0;
    }
    const int read = query.next() ? query.integer(1) : 0;
    query.close();
    // Checked before the result is kept: a failed read returns 0 and is tried again on the next
    // call, whereas a missing row is remembered as code 0.
    if (query.fetchFailed())
        return 0;
    code = read;
    codeSet = set;
    return code;
}

bool Taxon::coilingSuffix() const
{
    return coilingMark(parts_[Species]) || coilingMark(parts_[Subspecies]);
}

bool Taxon::coilingMarker() const
{
    // False means either sinistral or unmarked; coilingSuffix tells those two apart. A dextral
    // mark in either part is enough, even if the other says sinistral.
    return coilingMark(parts_[Species]) == 'D' || coilingMark(parts_[Subspecies]) == 'D';
}

std::string Taxon::codePart(int afterColon) const
{
    std::size_t colon = alphaCode.find(':');
    // Splits at the first colon: "A:B:C" gives "B:C". A code without a colon is returned whole.
    if (afterColon && colon != std::string::npos)
        return alphaCode.substr(colon + 1);
    return alphaCode;
}

std::string synonymySchemeName(int schemeId)
{
    std::string sql = "SELECT name FROM " + qualifyTableName("SYNSCH") + " WHERE sch_id=" + intToText(schemeId);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        // An empty name is returned for a failed statement as well as for an unknown scheme; only
        // the failure is reported.
        return {};
    }
    std::string name;
    if (query.next())
        name = query.text(1);
    return name;
}
