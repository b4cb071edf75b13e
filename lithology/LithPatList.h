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
// once per load, all in one message, and stay in the list drawing nothing.
#include <functional>
#include <memory>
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

    // Every lithology with an id above 999 that the list lacks; then loaded.
    // `added` hears the number of patterns added so far after each one.
    void loadAll(const std::function<void(int added)>& added = {});
    // Every id the list lacks; none is loaded twice.
    void loadIds(const std::vector<long>& ids);
    // A fill met an id the list lacks.
    void request(long lithId);
    // Loads the ids requested since the last call; the number of patterns added.
    int loadRequested();
    bool hasRequests() const { return !requested_.empty(); }

    long isLoaded() const { return loaded_; }
    void setLoaded(long flag) { loaded_ = flag; }
    // The scheme's members are the lithologies the palette offers; area
    // lithologies outside it leave the palette, the other kinds keep their flag.
    void loadScheme(long schemeId);
    long schemeId() const { return schemeId_; }
    const std::string& schemeName() const { return schemeName_; }

    void clearUsed();
    // Labels of the symbol lithologies without lines in a 3.0 mm chart font.
    void measureLabels(zDisplay* display);

    int count() const { return int(patterns_.size()); }
    // The patterns in list order.
    std::vector<LithPatBase*> patterns() const;
    // Drops every pattern (a new connection); nothing is loaded then.
    void clear();

private:
    void reportUnloaded(const std::vector<LithPatBase*>& added);

    std::vector<std::unique_ptr<LithPatBase>> patterns_;
    std::vector<long> requested_;
    long loaded_ = 0;
    long schemeId_ = 0;
    std::string schemeName_;
};

// The program-wide lithology patterns.
extern LithPatList lithPatList;
