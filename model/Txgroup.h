#pragma once
// A taxon group (TXGROUP): a named set of taxa whose members are kept in
// GROUPMBR and whose colour is the CATCOL row named by the group id.
#include <string>
#include <vector>

class Txgroup {
public:
    static constexpr int blockSize = 1000;
    static constexpr std::size_t nameWidth = 30;

    // Id 0 gives an empty group. Otherwise the name is read ("**UNKNOWN**" when
    // TXGROUP has no such group); with loadMembers, its members and colour too.
    Txgroup(int groupId, int loadMembers);
    // The group of a name (id 0 when there is none); members and colour as above.
    Txgroup(const std::string& name, int loadMembers);
    Txgroup(const Txgroup&) = delete;
    Txgroup& operator=(const Txgroup&) = delete;

    // Appends the members of GROUPMBR that the group does not hold.
    void loadMembers();
    // Appends the taxa that occur in a well for a discipline.
    void loadFromWell(int wellId, char disc);
    // The member id for a species: itself when it is a member; through
    // synonyms, the member whose synonym or preferred taxon it is; else 0.
    int contains(int specId, int throughSynonyms) const;
    // Appends a species that is not a member; with write, stores it in
    // GROUPMBR (unless stored already) and commits that first. False when the
    // write failed (said): the group stays as it was.
    bool addMember(int specId, int write);
    // Takes a member out; with write, deletes its GROUPMBR row and commits
    // that first. False when the write failed (said): the member stays.
    bool removeMember(int specId, int write);
    void clearMembers();

    // Read on first use; loadAbbreviation reads it again.
    const std::string& abbreviation();
    void loadAbbreviation();
    void setColour(unsigned char r, unsigned char g, unsigned char b);
    unsigned char red();
    unsigned char green();
    unsigned char blue();
    void loadColour();
    // Re-reads name and abbreviation; true when either changed.
    bool refresh();

    int id() const { return groupId_; }
    const std::string& name() const { return name_; }
    int memberCount() const { return static_cast<int>(members_.size()); }
    int memberAt(int index) const { return members_[index]; }
    // Allocated blocks of 1000 members.
    int capacity() const { return capacity_; }

private:
    void append(int specId);
    // Adds the species of a one-column query that are not members yet.
    void appendSpeciesOf(const std::string& sql);
    void setName(const std::string& name);

    std::vector<int> members_;
    std::vector<int> synonyms_;    // a taxon that a scheme maps to the member; 0 none
    std::vector<int> preferred_;   // the taxon a scheme prefers to the member; 0 none
    int capacity_ = 0;
    int groupId_ = 0;
    std::string name_;
    unsigned char red_ = 0, green_ = 0, blue_ = 0;
    bool colourLoaded_ = false;
    int abbreviationRead_ = -1;
    std::string abbreviation_;
};
