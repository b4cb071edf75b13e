#pragma once
// The program's lithology patterns, one per lithology id, in sort order then
// id order (patterns loaded for single ids stand at the end). The list owns
// them, knows the active lithology scheme (the lithologies the palette
// offers) and which patterns the chart has drawn (the chart key lists those).
//
// Patterns are loaded from the database only outside painting: by loadAll,
// or by loadIds for the lithologies a panel holds when it binds its well. A
// fill that meets an id the list lacks draws nothing and notes the id, for
// loadRequested after the paint. Patterns that cannot be loaded are reported
// once per load, all in one message, and stay in the list drawing nothing
// until a load asks for them again.
//
// The program-wide list's patterns belong to the open chart: an open sets
// them aside and reads its own (see model/ChartCaches.h). The active scheme
// is the user's and stays; its members are given to every pattern read.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class LithPatBase;
class zDisplay;

class LithPatList {
public:
    LithPatList() = default;
    ~LithPatList();
    LithPatList(const LithPatList&) = delete;
    LithPatList& operator=(const LithPatList&) = delete;

    LithPatBase* find(long lithId) const;
    // Before the first pattern of a greater sort order, or of the same order
    // and a greater id; at the end when there is none. The list takes it.
    void addSorted(LithPatBase* pattern);
    // Appends; the list takes it.
    void append(LithPatBase* pattern);

    // Every lithology with an id above 999 that the list lacks or could not
    // read; then loaded.
    // `added` hears the number of patterns added so far after each one.
    void loadAll(const std::function<void(int added)>& added = {});
    // Every id the list lacks or could not read; none is loaded twice.
    void loadIds(const std::vector<long>& ids);
    // A fill met an id the list lacks.
    void request(long lithId);
    // Loads the ids requested since the last call; the number of patterns added.
    int loadRequested();
    bool hasRequests() const { return !rows_.requested.empty(); }

    long isLoaded() const { return rows_.loaded; }
    void setLoaded(long flag) { rows_.loaded = flag; }
    // The scheme's members are the lithologies the palette offers; area
    // lithologies outside it leave the palette, the other kinds keep their flag.
    void loadScheme(long schemeId);
    long schemeId() const { return schemeId_; }
    const std::string& schemeName() const { return schemeName_; }

    void clearUsed();
    // Labels of the symbol lithologies without lines in a 3.0 mm chart font.
    void measureLabels(zDisplay* display);

    int count() const { return int(rows_.patterns.size()); }
    // The patterns in list order.
    std::vector<LithPatBase*> patterns() const;
    // Drops every pattern and the scheme (a new connection); nothing is loaded then.
    void clear();

private:
    friend class KeptPatterns;

    // What an open sets aside.
    struct Rows {
        std::vector<std::unique_ptr<LithPatBase>> patterns;
        std::vector<long> requested;
        long loaded = 0;
    };

    // The id's pattern read from the database in place of an unreadable one,
    // or added (in sort order when `sorted`, else at the end).
    LithPatBase* read(long lithId, long sortOrder, bool sorted);
    void applyScheme(LithPatBase& pattern) const;
    void reportUnloaded(const std::vector<LithPatBase*>& added);

    Rows rows_;
    long schemeId_ = 0;
    std::string schemeName_;
    // The scheme's lithologies; none before a scheme was read.
    std::optional<std::vector<long>> members_;
};

// The program-wide lithology patterns.
extern LithPatList lithPatList;
