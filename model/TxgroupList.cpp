/*
 * Fills a name-ordered list of groups from the GROUPSET and SETMBR tables and keeps that order as
 * groups are added or renamed. The constructors look up the set's row; its group ids then lead
 * either to new groups made here or to groups taken from a source list through findOrAdd.
 * insertSorted and sort share the descending flag, so both work to one direction. borrowsGroups
 * decides whether the destructor deletes the groups, so it has to match where they came from.
 */
#include "model/TxgroupList.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/Txgroup.h"

#include <algorithm>
#include <strings.h>

TxgroupList groupList;

namespace {

int compareNames(Txgroup* a, Txgroup* b) { return strcasecmp(a->name().c_str(), b->name().c_str()); }

} // namespace

TxgroupList::TxgroupList(const std::string& name, int loadGroupsToo, int loadMembers)
{
    std::string sql = "SELECT grpset_id FROM " + qualifyTableName("GROUPSET") + " WHERE name=" + quoteExact(name);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    bool found = query.next();
    if (found) {
        // A name without a row leaves groupSetId at 0, and loadSet and fillFromSet then do
        // nothing.
        groupSetId = query.integer(1);
        setName = name.substr(0, setNameWidth);
    }
    query.close();
    if (found && loadGroupsToo)
        loadGroups(loadMembers);
    else
        borrowsGroups = 1;
}

TxgroupList::TxgroupList(int setId, int loadGroupsToo)
{
    std::string sql = "SELECT name FROM " + qualifyTableName("GROUPSET") + " WHERE grpset_id=" + longToText(setId);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return;
    }
    if (query.next()) {
        setName = query.text(1).substr(0, setNameWidth);
        groupSetId = setId;
    }
    query.close();
    if (loadGroupsToo)
        loadGroups(1);
    else
        borrowsGroups = 1;
}

TxgroupList::~TxgroupList()
{
    if (borrowsGroups)
        return;
    while (void* g = pop())
        delete static_cast<Txgroup*>(g);
}

std::vector<Txgroup*> TxgroupList::groups()
{
    std::vector<Txgroup*> out;
    rewind();
    while (void* item = next())
        out.push_back(static_cast<Txgroup*>(item));
    return out;
}

void TxgroupList::assign(const std::vector<Txgroup*>& list)
{
    // Emptied without deleting, because sort passes the same pointers back in to be pushed again.
    while (pop() != nullptr) {
    }
    for (Txgroup* g : list)
        push(g);
    rewind();
}

bool TxgroupList::setMemberIds(std::vector<int>& ids) const
{
    SqlQuery query("SELECT grp_id FROM " + qualifyTableName("SETMBR") + " WHERE grpset_id=" + longToText(groupSetId));
    if (query.failed()) {
        reportDbError(getDbErrorText());
        return false;
    }
    while (query.next())
        ids.push_back(query.integer(1));
    return true;
}

void TxgroupList::loadGroups(int loadMembers)
{
    std::vector<int> ids;
    if (!setMemberIds(ids))
        return;
    for (int id : ids)
        insertSorted(new Txgroup(id, loadMembers));
}

Txgroup* TxgroupList::findOrAdd(int groupId, int add)
{
    for (Txgroup* g : groups())
        if (g->id() == groupId)
            return g;
    if (!add)
        return nullptr;
    auto* g = new Txgroup(groupId, 1);
    insertSorted(g);
    return g;
}

Txgroup* TxgroupList::findOrAddByName(const std::string& name, int add)
{
    // The match is case-sensitive although the order is not: with add set, "Reef" and "REEF"
    // become two groups.
    for (Txgroup* g : groups())
        if (g->name() == name)
            return g;
    if (!add)
        return nullptr;
    auto* g = new Txgroup(name, 1);
    insertSorted(g);
    return g;
}

int TxgroupList::insertSorted(Txgroup* group)
{
    int walked = 0;
    rewind();
    while (void* item = next()) {
        auto* g = static_cast<Txgroup*>(item);
        ++walked;
        int c = compareNames(g, group);
        // Equal names are passed over, so a new group lands behind its namesakes. Ascending with A
        // and C held, adding B stops at C and returns 2; adding D reaches the end and also returns
        // 2.
        if (descending ? c < 0 : c > 0) {
            insert(g, group);
            return walked;
        }
    }
    push(group);
    return walked;
}

void TxgroupList::sort(int descendingOrder)
{
    if ((descendingOrder != 0) == (descending != 0))
        return;
    // Set before sorting, since the comparison below reads the flag.
    descending = descendingOrder;
    std::vector<Txgroup*> list = groups();
    auto before = [this](Txgroup* a, Txgroup* b) {
        int c = compareNames(a, b);
        return descending ? c > 0 : c < 0;
    };
    std::stable_sort(list.begin(), list.end(), before);
    // A comparison that cannot order the groups leaves them as they came out.
    for (std::size_t i = 1; i < list.size(); ++i)
        if (before(list[i], list[i - 1])) {
            reportDbError("100000 group sort iterations");
            break;
        }
    assign(list);
}

void TxgroupList::resortAfterRefresh()
{
    // sort returns at once when the direction is unchanged, so the list is turned to the other
    // direction and back to force a real sort on the new names.
    int own = descending;
    sort(own ? 0 : 1);
    sort(own);
}

void TxgroupList::refreshNames()
{
    bool changed = false;
    // refresh() stands left of || so that it runs for every group; the other way round, the first
    // change would skip the rest.
    for (Txgroup* g : groups())
        changed = g->refresh() || changed;
    if (changed)
        resortAfterRefresh();
}

void TxgroupList::refreshAll()
{
    bool changed = false;
    for (Txgroup* g : groups()) {
        changed = g->refresh() || changed;
        g->clearMembers();
        g->loadMembers();
    }
    if (changed)
        resortAfterRefresh();
}

void TxgroupList::takeSetGroups(TxgroupList& source)
{
    std::vector<int> ids;
    if (!setMemberIds(ids))
        return;
    for (int id : ids) {
        // A group missing from the source is created there, so the source holds it too and this
        // list only borrows the pointer.
        Txgroup* g = source.findOrAdd(id, 1);
        // A group the set holds already is not listed twice.
        std::vector<Txgroup*> held = groups();
        if (std::find(held.begin(), held.end(), g) == held.end())
            insertSorted(g);
    }
}

void TxgroupList::loadSet(TxgroupList& source)
{
    if (groupSetId == 0)
        return;
    // Owned groups are deleted before the flag is switched; after that the destructor leaves the
    // list's groups alone.
    if (!borrowsGroups) {
        while (void* g = pop())
            delete static_cast<Txgroup*>(g);
        borrowsGroups = 1;
    }
    takeSetGroups(source);
}

void TxgroupList::fillFromSet(TxgroupList& source)
{
    if (groupSetId == 0)
        return;
    // borrowsGroups stays as it is, so the list must be a borrowing one already; otherwise its
    // destructor would delete groups that the source also holds.
    takeSetGroups(source);
}

bool TxgroupList::containsSpecies(int specId, int throughSynonyms)
{
    for (Txgroup* g : groups())
        if (g->contains(specId, throughSynonyms))
            return true;
    return false;
}

Txgroup* TxgroupList::groupOfSpecies(int specId, int throughSynonyms)
{
    for (Txgroup* g : groups())
        if (g->contains(specId, throughSynonyms))
            return g;
    return nullptr;
}
