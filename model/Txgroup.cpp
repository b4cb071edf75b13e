/*
 * Keeps a group of species in memory and brings it in line with its database rows. The members sit
 * in three parallel vectors, where one index means the same member, so append, removeMember and
 * clearMembers change all three together. Both loaders go through appendSpeciesOf, which skips
 * species already held. Adding and removing with write set commit to the database first and touch
 * memory only after that. Abbreviation and colour are fetched when first asked for, each with its
 * own marker for having been read.
 */
#include "model/Txgroup.h"

#include "db/Database.h"
#include "db/SqlQuery.h"

#include <algorithm>

namespace {

// Runs a single write and commits it; a write that fails is said and its
// transaction rolled back, so that it keeps no lock. A refused commit is
// rolled back and said by commitWork.
bool writeAndCommit(const std::string& sql)
{
    SqlQuery write(sql);
    if (write.failed()) {
        write.reportFailure();
        rollbackTransaction();
        return false;
    }
    write.close();
    return commitWork();
}

} // namespace

Txgroup::Txgroup(int groupId, int loadMembersToo) : groupId_(groupId)
{
    // Returns before any query, leaving the name empty and the group without members.
    if (groupId == 0)
        return;
    std::string sql = "SELECT name FROM " + qualifyTableName("TXGROUP") + " WHERE grp_id=" + longToText(groupId);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    setName(query.next() ? query.text(1) : std::string("**UNKNOWN**"));
    query.close();
    if (loadMembersToo) {
        loadMembers();
        loadColour();
    }
}

Txgroup::Txgroup(const std::string& name, int loadMembersToo)
{
    setName(name);
    std::string sql = "SELECT grp_id FROM " + qualifyTableName("TXGROUP") + " WHERE name=" + quoteExact(name);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    groupId_ = query.next() ? query.integer(1) : 0;
    query.close();
    if (groupId_ != 0 && loadMembersToo) {
        loadMembers();
        loadColour();
    }
}

void Txgroup::setName(const std::string& name) { name_ = name.substr(0, nameWidth); }

void Txgroup::append(int specId)
{
    // Room grows by whole blocks: with 1000 members and capacity_ 1, the next one makes 1001 >
    // 1000, so capacity_ becomes 2 and 2000 places are reserved in each vector.
    if (static_cast<int>(members_.size()) + 1 > capacity_ * blockSize) {
        ++capacity_;
        members_.reserve(static_cast<std::size_t>(capacity_) * blockSize);
        synonyms_.reserve(members_.capacity());
        preferred_.reserve(members_.capacity());
    }
    members_.push_back(specId);
    // A zero goes in even though nothing is known yet, because the three vectors must stay the
    // same length.
    synonyms_.push_back(0);
    preferred_.push_back(0);
}

void Txgroup::loadMembers()
{
    appendSpeciesOf("SELECT spec_id FROM " + qualifyTableName("GROUPMBR") + " WHERE grp_id=" + longToText(groupId_));
}

// Fills memory only; nothing is stored in GROUPMBR. The join to ANALY_HDR is what limits the
// occurrences to one discipline, and DISTINCT is needed because a species can occur in many
// analyses.
void Txgroup::loadFromWell(int wellId, char disc)
{
    std::string sql = "SELECT DISTINCT spec_id FROM " + qualifyTableName("TAXONOCC") + " t, " +
                      qualifyTableName("ANALY_HDR") + " h WHERE t.well_id =" + longToText(wellId) +
                      " AND t.analy_id=h.analy_id AND t.well_id=h.well_id AND h.disc_id=" + quoteChar(disc);
    appendSpeciesOf(sql);
}

void Txgroup::appendSpeciesOf(const std::string& sql)
{
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    while (query.next()) {
        int specId = query.integer(1);
        if (!contains(specId, 0))
            append(specId);
    }
}

int Txgroup::contains(int specId, int throughSynonyms) const
{
    // Zero marks an empty synonym or preferred entry, so looking it up would match the first
    // member without one.
    if (specId == 0)
        return 0;
    if (std::find(members_.begin(), members_.end(), specId) != members_.end())
        return specId;
    if (!throughSynonyms)
        return 0;
    // Synonyms are tried before preferred taxa. With members 5 and 9 and synonyms 0 and 12,
    // looking up 12 returns 9, or 0 when throughSynonyms is off.
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (synonyms_[i] == specId)
            return members_[i];
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (preferred_[i] == specId)
            return members_[i];
    return 0;
}

bool Txgroup::addMember(int specId, int write)
{
    const bool member = contains(specId, 0) != 0;
    // The table is consulted only for a species that memory does not hold, so adding a present
    // member succeeds without a query.
    if (write && groupId_ != 0 && !member) {
        // The member may be stored already (another user, an earlier run): no second row.
        std::string sql = "SELECT count(*) FROM " + qualifyTableName("GROUPMBR") + " WHERE grp_id=" +
                          longToText(groupId_) + " AND spec_id=" + longToText(specId);
        SqlQuery query(sql);
        if (query.failed()) {
            query.reportFailure();
            rollbackTransaction();
            return false;
        }
        bool stored = query.next() && query.integer(1) > 0;
        query.close();
        // Memory follows only a stored row, so that both agree after a failure.
        if (!stored && !writeAndCommit("INSERT INTO " + qualifyTableName("GROUPMBR") + " (grp_id, spec_id ) VALUES (" +
                                       longToText(groupId_) + "," + longToText(specId) + ")"))
            return false;
    }
    if (!member)
        append(specId);
    return true;
}

bool Txgroup::removeMember(int specId, int write)
{
    auto at = std::find(members_.begin(), members_.end(), specId);
    // Taking out a species that is not held counts as success, and no row is deleted even with
    // write set.
    if (specId == 0 || at == members_.end())
        return true;
    if (write && groupId_ != 0 &&
        !writeAndCommit("DELETE FROM " + qualifyTableName("GROUPMBR") + " WHERE grp_id=" + longToText(groupId_) +
                        " AND spec_id=" + longToText(specId)))
        return false;
    // The index is taken before the erase, which invalidates the iterator, and then serves for the
    // two parallel vectors.
    auto i = at - members_.begin();
    members_.erase(at);
    synonyms_.erase(synonyms_.begin() + i);
    preferred_.erase(preferred_.begin() + i);
    return true;
}

// Empties memory only; the GROUPMBR rows stay. With capacity_ back at 0 the next append counts
// blocks from the start.
void Txgroup::clearMembers()
{
    members_ = {};
    synonyms_ = {};
    preferred_ = {};
    capacity_ = 0;
}

const std::string& Txgroup::abbreviation()
{
    // Negative means not read yet, 0 that the group has no row, 1 that the value was read. A
    // failed read leaves the marker as it was, so after a first failure the next call tries again.
    if (abbreviationRead_ < 0)
        loadAbbreviation();
    return abbreviation_;
}

void Txgroup::loadAbbreviation()
{
    std::string sql = "SELECT abr FROM " + qualifyTableName("TXGROUP") + " WHERE grp_id=" + longToText(groupId_);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    if (query.next()) {
        abbreviation_ = query.text(1);
        abbreviationRead_ = 1;
    } else {
        abbreviationRead_ = 0;
    }
}

void Txgroup::setColour(unsigned char r, unsigned char g, unsigned char b)
{
    red_ = r;
    green_ = g;
    blue_ = b;
    // Marks the colour as loaded, so that the getters return these values and do not replace them
    // from CATCOL. Nothing is written to the database.
    colourLoaded_ = true;
}

unsigned char Txgroup::red()
{
    loadColour();
    return red_;
}

unsigned char Txgroup::green()
{
    loadColour();
    return green_;
}

unsigned char Txgroup::blue()
{
    loadColour();
    return blue_;
}

void Txgroup::loadColour()
{
    if (colourLoaded_)
        return;
    // Marked first: a read that fails is not tried again.
    colourLoaded_ = true;
    // The key column is text, so the id is compared as a quoted string: group 42 looks for '42'.
    std::string sql = "SELECT red, green, blue FROM " + qualifyTableName("CATCOL") +
                      " WHERE abr=" + quoteText(std::to_string(groupId_));
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    if (query.next()) {
        // Only the low eight bits are kept, so a stored 300 becomes 44.
        red_ = static_cast<unsigned char>(query.integer(1) & 0xFF);
        green_ = static_cast<unsigned char>(query.integer(2) & 0xFF);
        blue_ = static_cast<unsigned char>(query.integer(3) & 0xFF);
    } else {
        // A group without a colour row is black.
        red_ = green_ = blue_ = 0;
    }
}

bool Txgroup::refresh()
{
    SqlQuery query("SELECT name, abr FROM " + qualifyTableName("TXGROUP") + " WHERE grp_id=" + longToText(groupId_));
    if (query.failed()) {
        reportDbError(getDbErrorText());
        return false;
    }
    bool changed = false;
    while (query.next()) {
        // Cut to the same width as setName cuts, since a longer stored name would otherwise differ
        // from name_ on every refresh.
        std::string name = query.text(1).substr(0, nameWidth);
        std::string abr = query.text(2);
        if (name != name_) {
            name_ = name;
            changed = true;
        }
        if (abr != abbreviation_) {
            abbreviation_ = abr;
            changed = true;
        }
    }
    // False covers both an unchanged group and one whose row is gone; in either case the old
    // values stay.
    return changed;
}
