#pragma once
// A list of taxon groups in name order (case-blind), ascending or descending.
// It owns its groups, or borrows them from another list (as group sets do).
#include "model/OwningList.h"

#include <string>
#include <vector>

class Txgroup;

class TxgroupList : public TypedList<Txgroup> {
public:
    static constexpr std::size_t setNameWidth = 30;

    // An empty list that owns its groups.
    TxgroupList() = default;
    // The group set of a name; with loadGroups it owns its groups, read with
    // or without their members; otherwise it borrows them.
    TxgroupList(const std::string& setName, int loadGroups, int loadMembers);
    // The group set of an id, likewise (groups read with their members).
    TxgroupList(int setId, int loadGroups);
    ~TxgroupList();
    TxgroupList(const TxgroupList&) = delete;
    TxgroupList& operator=(const TxgroupList&) = delete;

    void loadGroups(int loadMembers);
    // The first group of the id; with add, a new group read with its members
    // is put in place when there is none.
    Txgroup* findOrAdd(int groupId, int add);
    // The first group of exactly that name; with add, likewise.
    Txgroup* findOrAddByName(const std::string& name, int add);
    // Puts the group after the groups whose names do not sort after it;
    // returns the number of groups walked.
    int insertSorted(Txgroup* group);
    // Orders the list by name; nothing when it is in that direction already.
    void sort(int descendingOrder);
    void refreshNames();
    void refreshAll();
    // Fills the set's groups from a source list (which keeps owning them).
    // loadSet first gives up the groups this list owns.
    void loadSet(TxgroupList& source);
    void fillFromSet(TxgroupList& source);
    bool containsSpecies(int specId, int throughSynonyms);
    Txgroup* groupOfSpecies(int specId, int throughSynonyms);

    // The groups in list order (walks the list, so it moves the cursor).
    std::vector<Txgroup*> groups();

    int groupSetId = 0;
    std::string setName;
    int borrowsGroups = 0;
    int descending = 0;

private:
    void assign(const std::vector<Txgroup*>& list);
    void takeSetGroups(TxgroupList& source);
    // The group ids of the set's SETMBR rows; false when they cannot be read.
    bool setMemberIds(std::vector<int>& ids) const;
    void resortAfterRefresh();
};

// The program's groups, owned here; panel group sets borrow from it.
extern TxgroupList groupList;
