#pragma once
// The event dictionary (EVENTDIC): each biostratigraphic event named once,
// most of them the top or the base of a taxon's range; and the prefixes that
// name the tops and bases of wells and composite standards.
#include "model/OwningList.h"
#include "platform/rw/RWDate.h"

#include <memory>
#include <string>

class Taxon;

// Prefixes of event names (PREF_SYSTEM "EVENTPRXWT", "EVENTPRXWB",
// "EVENTPRXCT", "EVENTPRXCB"), at most 19 characters each.
extern std::string wellTopPrefix;
extern std::string wellBasePrefix;
extern std::string standardTopPrefix;
extern std::string standardBasePrefix;
constexpr std::size_t eventPrefixWidth = 19;
// Reads the four prefixes; a prefix from the settings gets a blank appended,
// a missing one is "Top of " or "Base of ". A read that fails is said and
// changes none of them.
void loadEventPrefixes();
// Reads them when they have not been read since the open chart was opened
// (or the program started).
void readEventPrefixes();

class EVdict {
public:
    static constexpr std::size_t nameWidth = 100;
    static constexpr std::size_t creatorWidth = 5;

    // Loads the entry of an event id; a failed read is reported and leaves
    // the entry unread (readFailed).
    explicit EVdict(int ev_id);
    ~EVdict();
    EVdict(const EVdict&) = delete;
    EVdict& operator=(const EVdict&) = delete;

    // The name, ":   ", the taxon's printed name ("(No taxon)"), two blanks and
    // "(paired)" or "(single)".
    void getDisplayName(std::string& out);
    // The name (the character set is not used).
    void getPlainName(const std::string& characterSet, std::string& out) const;
    // The taxon's printed name, or "(No taxon)".
    void getTaxonName(std::string& out);
    // The taxon of the entry (read on first need); null without one.
    Taxon* taxon();
    // The entry's row could not be read: it holds none of it.
    bool readFailed() const { return readFailed_; }
    // Reads the entry's row again.
    void read();

    int ev_id = 0;
    int spec_id = 0;
    char ev_type = ' ';    // 'R' a paired event
    char generate = 'N';
    std::string name;
    std::string creator;
    RWDate created = RWDate::today();

private:
    std::unique_ptr<Taxon> taxon_;
    bool readFailed_ = false;
};

// Dictionary entries in strcmp order of their names. It does not delete them.
class EVdictList : public TypedList<EVdict> {
public:
    // Puts the entry in front of the first entry whose name sorts after it;
    // returns the number of entries passed.
    int insertByName(EVdict* entry);
    EVdict* findById(int ev_id);
    // The entry of an id from the list, or read and inserted by name.
    EVdict* findOrLoad(int ev_id);
};

// The events of the open chart's dictionary (it owns them); each open
// starts it empty, the chart it replaces taking its entries aside.
extern EVdictList eventDictionary;
