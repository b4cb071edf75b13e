#include "lithology/LithPatList.h"

#include "drawing/DrawingScope.h"
#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/ChartSettings.h"
#include "db/Database.h"
#include "model/TextLimit.h"
#include "lithology/LithPatBase.h"

#include <algorithm>

LithPatList lithPatList;

namespace {

constexpr std::size_t schemeNameWidth = 41;
const char* const noActiveScheme = "no active scheme";

} // namespace

LithPatList::~LithPatList() = default;

LithPatBase* LithPatList::find(long lithId) const
{
    for (const auto& p : patterns_)
        if (p->lithId == lithId)
            return p.get();
    return nullptr;
}

void LithPatList::addSorted(LithPatBase* pattern)
{
    auto at = std::find_if(patterns_.begin(), patterns_.end(), [pattern](const auto& p) {
        return p->sortOrder > pattern->sortOrder ||
               (p->sortOrder == pattern->sortOrder && p->lithId > pattern->lithId);
    });
    patterns_.insert(at, std::unique_ptr<LithPatBase>(pattern));
}

void LithPatList::append(LithPatBase* pattern)
{
    patterns_.push_back(std::unique_ptr<LithPatBase>(pattern));
}

std::vector<LithPatBase*> LithPatList::patterns() const
{
    std::vector<LithPatBase*> v;
    v.reserve(patterns_.size());
    for (const auto& p : patterns_)
        v.push_back(p.get());
    return v;
}

void LithPatList::clear()
{
    patterns_.clear();
    requested_.clear();
    loaded_ = 0;
    schemeId_ = 0;
    schemeName_.clear();
}

void LithPatList::loadAll(const std::function<void(int added)>& progress)
{
    const bool withOrder = columnExists("LITHDESC", "SORT_ORDER");
    std::string sql = std::string("SELECT lith_id ") + (withOrder ? ",sort_order " : "") + "FROM " +
                      qualifyTableName("LITHDESC") + " WHERE lith_id > 999 ";
    std::vector<std::pair<long, long>> rows;
    if (!forEachRow(sql, [&](const SqlQuery& query) {
            rows.emplace_back(query.integer(1), withOrder ? query.integer(2) : 0);
        }))
        return;

    std::vector<LithPatBase*> added;
    for (auto [id, order] : rows) {
        if (find(id))
            continue;
        LithPatBase* p = LithPatBase::load(id, order);
        addSorted(p);
        added.push_back(p);
        if (progress)
            progress(int(added.size()));
    }
    reportUnloaded(added);
    // Patterns that could not be read go, for the next load to read again:
    // the list is loaded only when it lacks none.
    const auto unread = [&added](const std::unique_ptr<LithPatBase>& p) {
        return p->loadState == LithPatBase::Load::Unreadable &&
               std::find(added.begin(), added.end(), p.get()) != added.end();
    };
    const bool whole = std::none_of(patterns_.begin(), patterns_.end(), unread);
    if (!whole)
        patterns_.erase(std::remove_if(patterns_.begin(), patterns_.end(), unread), patterns_.end());
    loaded_ = whole ? 1 : 0;
}

void LithPatList::loadIds(const std::vector<long>& ids)
{
    std::vector<LithPatBase*> added;
    for (long id : ids) {
        if (find(id))
            continue;
        LithPatBase* p = LithPatBase::load(id, 0);
        append(p);
        added.push_back(p);
    }
    reportUnloaded(added);
}

void LithPatList::request(long lithId)
{
    if (std::find(requested_.begin(), requested_.end(), lithId) == requested_.end())
        requested_.push_back(lithId);
}

int LithPatList::loadRequested()
{
    std::vector<long> ids;
    ids.swap(requested_);
    int before = count();
    loadIds(ids);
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
    if (unreadable)
        text += "\n\n" + (why.empty() ? getDbErrorText() : why);
    reportDbError(text);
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
    schemeId_ = found ? id : 0;
    schemeName_ = found ? limitText(name, schemeNameWidth) : noActiveScheme;

    for (const auto& p : patterns_)
        if (p->kind == 'N')
            p->inScheme = 0;

    sql = "SELECT lith_id  FROM " + qualifyTableName("VXLTHMBR") + " WHERE lthsch_id=" + longToText(int(id)) +
          " ORDER BY lith_id";
    forEachRow(sql, [&](const SqlQuery& query) {
        if (LithPatBase* p = find(query.integer(1)))
            p->inScheme = 1;
    });
}

void LithPatList::clearUsed()
{
    for (const auto& p : patterns_)
        p->used = 0;
}

void LithPatList::measureLabels(zDisplay* display)
{
    ScopedLock lock(display);
    ScopedFont font(display, chartFontFace.c_str(), 3.0f, 400);
    for (const auto& p : patterns_)
        p->measureLabel(display);
}
