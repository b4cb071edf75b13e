/*
 * Keeps the patterns in one owning vector and fills it from the database, either the whole table
 * at once or single ids asked for. Both ways go through read, which loads a pattern, gives it the
 * active scheme's flag and puts it in place of an unreadable one or adds it; what failed is then
 * reported in one message. Loading a scheme flags the patterns held at that moment and keeps its
 * members for those read later. A pointer handed out stays valid while the vector grows, but not
 * once its pattern is replaced, erased or cleared.
 */
#include "lithology/LithPatList.h"

#include "drawing/DrawingScope.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/ChartCaches.h"
#include "model/ChartSettings.h"
#include "model/TextLimit.h"
#include "lithology/LithPatBase.h"

#include <algorithm>

LithPatList lithPatList;

// The program-wide patterns go aside with the chart that drew them (other
// lists are a palette's or a test's own).
class KeptPatterns : public ChartCache {
public:
    void setAside() override
    {
        kept_.push_back(std::move(lithPatList.rows_));
        // Moving empties the vectors but merely copies the loaded flag, so without a fresh Rows
        // the next chart's empty list would pass for loaded.
        lithPatList.rows_ = LithPatList::Rows{};
    }
    void putBack() override
    {
        // Destroys the patterns read since setAside. putBack and drop both take the last set kept,
        // so each must answer one earlier setAside.
        lithPatList.rows_ = std::move(kept_.back());
        kept_.pop_back();
    }
    void drop() override { kept_.pop_back(); }

private:
    std::vector<LithPatList::Rows> kept_;
};
KeptPatterns keptPatterns;

namespace {

constexpr std::size_t schemeNameWidth = 41;
const char* const noActiveScheme = "no active scheme";

} // namespace

LithPatList::~LithPatList() = default;

LithPatBase* LithPatList::find(long lithId) const
{
    for (const auto& p : rows_.patterns)
        if (p->lithId == lithId)
            return p.get();
    return nullptr;
}

void LithPatList::addSorted(LithPatBase* pattern)
{
    auto& patterns = rows_.patterns;
    // With (order 1, id 1010), (2, 1003), (2, 1007) held, a pattern (2, 1005) goes before (2,
    // 1007). Equal order and id go after the one held.
    auto at = std::find_if(patterns.begin(), patterns.end(), [pattern](const auto& p) {
        return p->sortOrder > pattern->sortOrder ||
               (p->sortOrder == pattern->sortOrder && p->lithId > pattern->lithId);
    });
    patterns.insert(at, std::unique_ptr<LithPatBase>(pattern));
}

void LithPatList::append(LithPatBase* pattern)
{
    rows_.patterns.push_back(std::unique_ptr<LithPatBase>(pattern));
}

std::vector<LithPatBase*> LithPatList::patterns() const
{
    std::vector<LithPatBase*> v;
    v.reserve(rows_.patterns.size());
    for (const auto& p : rows_.patterns)
        v.push_back(p.get());
    return v;
}

void LithPatList::clear()
{
    rows_ = Rows{};
    schemeId_ = 0;
    schemeName_.clear();
    // No members is not the same as an empty scheme: patterns read from here on keep their own
    // flag until a scheme is loaded.
    members_.reset();
}

LithPatBase* LithPatList::read(long lithId, long sortOrder, bool sorted)
{
    LithPatBase* p = LithPatBase::load(lithId, sortOrder);
    applyScheme(*p);
    auto& patterns = rows_.patterns;
    auto held = std::find_if(patterns.begin(), patterns.end(), [lithId](const auto& q) { return q->lithId == lithId; });
    // The new pattern takes the old one's place in the list; the old one is deleted, so pointers
    // to it end here.
    if (held != patterns.end() && !sorted) {
        held->reset(p);
        return p;
    }
    // A sorted read cannot reuse the place: the pattern may have been appended earlier with order
    // 0, so it is taken out and inserted by its real order.
    if (held != patterns.end())
        patterns.erase(held);
    if (sorted)
        addSorted(p);
    else
        append(p);
    return p;
}

namespace {

// A pattern that a load need not read again.
bool readable(const LithPatBase* pattern)
{
    // A pattern without a header counts as read, so later loads leave it alone.
    return pattern && pattern->loadState != LithPatBase::Load::Unreadable;
}

} // namespace

void LithPatList::loadAll(const std::function<void(int added)>& progress)
{
    const bool withOrder = columnExists("LITHDESC", "SORT_ORDER");
    std::string sql = std::string("SELECT lith_id ") + (withOrder ? ",sort_order " : "") + "FROM " +
                      qualifyTableName("LITHDESC") + " WHERE lith_id > 999 ";
    std::vector<std::pair<long, long>> rows;
    // The ids are collected before a pattern is touched, so a failed query returns with the list
    // and its loaded flag as they were.
    if (!forEachRow(sql, [&](const SqlQuery& query) {
            rows.emplace_back(query.integer(1), withOrder ? query.integer(2) : 0);
        }))
        return;

    std::vector<LithPatBase*> added;
    for (auto [id, order] : rows) {
        // A pattern already held by loadIds is kept where it stands, at the end, not moved to its
        // sorted place.
        if (readable(find(id)))
            continue;
        added.push_back(read(id, order, true));
        if (progress)
            progress(int(added.size()));
    }
    // Must come before the erase below, which deletes patterns that `added` still points to.
    reportUnloaded(added);
    // Patterns that could not be read go, for the next load to read again:
    // the list is loaded only when it lacks none.
    const auto unread = [&added](const std::unique_ptr<LithPatBase>& p) {
        return p->loadState == LithPatBase::Load::Unreadable &&
               std::find(added.begin(), added.end(), p.get()) != added.end();
    };
    auto& patterns = rows_.patterns;
    const bool whole = std::none_of(patterns.begin(), patterns.end(), unread);
    if (!whole)
        patterns.erase(std::remove_if(patterns.begin(), patterns.end(), unread), patterns.end());
    rows_.loaded = whole ? 1 : 0;
}

void LithPatList::loadIds(const std::vector<long>& ids)
{
    std::vector<LithPatBase*> added;
    for (long id : ids) {
        LithPatBase* held = find(id);
        // An id listed twice whose read failed is held but unreadable; reading it again would
        // delete the pattern `added` points to. An id not held gives null, which is not in
        // `added`, so it is read.
        if (!readable(held) && std::find(added.begin(), added.end(), held) == added.end())
            added.push_back(read(id, 0, false));
    }
    reportUnloaded(added);
}

void LithPatList::request(long lithId)
{
    auto& requested = rows_.requested;
    if (std::find(requested.begin(), requested.end(), lithId) == requested.end())
        requested.push_back(lithId);
}

int LithPatList::loadRequested()
{
    std::vector<long> ids;
    // The requests are taken out first, so an id that fails is not tried again until a fill asks
    // for it anew.
    ids.swap(rows_.requested);
    int before = count();
    loadIds(ids);
    // A pattern read in place of an unreadable one does not count: three ids of which one is
    // replaced give 2.
    return count() - before;
}

void LithPatList::reportUnloaded(const std::vector<LithPatBase*>& added)
{
    std::string text;
    bool unreadable = false;
    std::string why;
    for (const LithPatBase* p : added) {
        if (p->loadState == LithPatBase::Load::Complete)
            continue;
        if (p->loadState == LithPatBase::Load::Unreadable) {
            unreadable = true;
            if (why.empty())
                why = p->failure;
        }
        if (!text.empty())
            text += "\n";
        text += "Missing lithology pattern : " + std::to_string(p->lithId) + " : " + p->descr;
    }
    if (text.empty())
        return;
    if (!unreadable) {
        reportDbError(text);
        return;
    }
    // Said as the failed read it is, so that a piece of work refused for it
    // says nothing more. The words a pattern kept are the ones shown: the
    // driver's pending text is taken first so that it is not added twice.
    if (!why.empty())
        (void)getDbErrorText();
    reportSqlFailure(text + "\n", false, why);
}

void LithPatList::loadScheme(long id)
{
    std::string sql = "SELECT descr FROM " + qualifyTableName("VXLTHSCH") + " WHERE lthsch_id=" + longToText(int(id));
    bool found = false;
    std::string name;
    if (!forEachRow(sql, [&](const SqlQuery& query) {
            found = true;
            name = query.text(1);
        }))
        return;
    std::vector<long> members;
    sql = "SELECT lith_id  FROM " + qualifyTableName("VXLTHMBR") + " WHERE lthsch_id=" + longToText(int(id)) +
          " ORDER BY lith_id";
    // A scheme read in part would leave lithologies out of the palette.
    if (!forEachRow(sql, [&](const SqlQuery& query) { members.push_back(query.integer(1)); }))
        return;
    // Nothing is assigned until both queries have succeeded, so a failure keeps the former scheme
    // whole. An unknown id gives scheme 0, and with no member rows the area patterns all lose
    // their flag.
    schemeId_ = found ? id : 0;
    schemeName_ = found ? limitText(name, schemeNameWidth) : noActiveScheme;
    // applyScheme searches by halves and needs this order, whatever order the rows came in.
    std::sort(members.begin(), members.end());
    members_ = std::move(members);
    for (const auto& p : rows_.patterns)
        applyScheme(*p);
}

void LithPatList::applyScheme(LithPatBase& pattern) const
{
    if (!members_)
        return;
    if (std::binary_search(members_->begin(), members_->end(), pattern.lithId))
        pattern.inScheme = 1;
    else if (pattern.kind == 'N')
        pattern.inScheme = 0;
}

void LithPatList::clearUsed()
{
    for (const auto& p : rows_.patterns)
        p->used = 0;
}

void LithPatList::measureLabels(zDisplay* display)
{
    ScopedLock lock(display);
    // The same face and size in which fillPolygon draws the abbreviation, so the measured cell
    // fits the text.
    ScopedFont font(display, chartFontFace.c_str(), 3.0f, 400);
    for (const auto& p : rows_.patterns)
        p->measureLabel(display);
}
