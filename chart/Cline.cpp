/*
 * Keeps the chart's correlation lines in one owning list and maintains their numbers, datum flags
 * and page points. Functions that insert, remove or move a single line change the vector and then
 * renumber it, so a line's number follows its place. Derived copies share that vector under origin
 * 'B' and can come and go without renumbering, as they carry number 0. Wells get at the lines
 * through a function registered during static initialisation, which reads the list afresh at each
 * call.
 */
#include "chart/Cline.h"

#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/LoadScope.h"
#include "model/WellList.h"

#include <algorithm>

ClineList clineList;

namespace {

// A well that the cache loads after the lines were read locates them too.
std::vector<ClinePoint> correlationRequests()
{
    std::vector<ClinePoint> requests;
    for (const Cline* line : clineList)
        requests.push_back(locateRequest(*line));
    return requests;
}

const bool registered = (setCorrelationRequests(&correlationRequests), true);

} // namespace

// ---------------------------------------------------------------- Cline

ClinePoint locateRequest(const Cline& line)
{
    ClinePoint request;
    request.itemId = line.itemId;
    request.interpId = line.interpId;
    request.kind = line.kind;
    return request;
}

int Cline::loadZoneAge()
{
    if (itemId == 0 || (kind != 'T' && kind != 'B'))
        return 0;
    // The term as the load read it for the lines; a failed query is reported.
    IgdTerm term;
    if (!lookUpIgdTerm(itemId, term, true))
        return 0;
    age = static_cast<float>(term.u_age);
    return 1;
}

namespace {

// Counting up before returning makes the first number 1, which leaves the field's initial 0 to
// mean that no points were ever built.
unsigned long nextPointsBuilt()
{
    static unsigned long built = 0;
    return ++built;
}

} // namespace

void Cline::clearPoints()
{
    pointsBuilt = nextPointsBuilt();
    x.clear();
    y.clear();
    join.clear();
    pointStyle.clear();
    labelHere.clear();
}

// The five vectors grow together, so one index describes one point in all of them.
void Cline::addPoint(float px, float py, int joinFromPrevious, int pickStyle, int label)
{
    pointsBuilt = nextPointsBuilt();
    x.push_back(px);
    y.push_back(py);
    join.push_back(joinFromPrevious);
    pointStyle.push_back(pickStyle);
    labelHere.push_back(label);
}

// ---------------------------------------------------------------- the list

ClineList::~ClineList()
{
    for (Cline* line : lines_)
        delete line;
}

void ClineList::renumber()
{
    // Derived copies sit among the chart's lines without a number of their
    // own, so a line's number stays its place among the chart's lines.
    int n = 0;
    // Origins A, B, A are numbered 0, 0, 1.
    for (Cline* line : lines_)
        line->lineNo = line->origin == 'B' ? 0 : n++;
}

void insertLineByAge(Cline* line)
{
    auto& lines = clineList.lines_;
    // The comparison is strict, so equal ages keep their order of arrival: a new 20 among 10, 20,
    // 35 goes to position 2. With no older line it goes to the end.
    auto older = std::find_if(lines.begin(), lines.end(), [line](const Cline* l) { return l->age > line->age; });
    lines.insert(older, line);
    clineList.renumber();
}

void insertLineAt(Cline* line, int position)
{
    auto& lines = clineList.lines_;
    std::size_t p = static_cast<std::size_t>(std::clamp(position, 0, static_cast<int>(lines.size())));
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(p), line);
    clineList.renumber();
}

void removeLineAt(int position)
{
    auto& lines = clineList.lines_;
    if (position < 0 || static_cast<std::size_t>(position) >= lines.size())
        return;
    // The line is freed while its slot still points to it; after the erase that slot holds the
    // next line.
    delete lines[static_cast<std::size_t>(position)];
    lines.erase(lines.begin() + position);
    clineList.renumber();
}

void moveLineUp(int position)
{
    auto& lines = clineList.lines_;
    if (position < 1 || static_cast<std::size_t>(position) >= lines.size())
        return;
    std::swap(lines[static_cast<std::size_t>(position)], lines[static_cast<std::size_t>(position - 1)]);
    clineList.renumber();
}

void moveLineDown(int position)
{
    auto& lines = clineList.lines_;
    // Adding 1 to the position, not subtracting 1 from the size, keeps an empty list from wrapping
    // round to a huge unsigned limit.
    if (position < 0 || static_cast<std::size_t>(position) + 1 >= lines.size())
        return;
    std::swap(lines[static_cast<std::size_t>(position)], lines[static_cast<std::size_t>(position + 1)]);
    clineList.renumber();
}

void clearLines()
{
    for (Cline* line : clineList.lines_)
        delete line;
    clineList.lines_.clear();
}

// The caller's vector receives the former lines and with them the duty to delete them.
void exchangeLines(std::vector<Cline*>& lines) { clineList.lines_.swap(lines); }

void setLineDatum(Cline* line, char flag)
{
    if (flag == 'Y' || flag == 'S') {
        // Only the same flag is taken away, so a 'Y' line and an 'S' line can stand side by side.
        // The line itself need not be in the list yet.
        for (Cline* other : clineList)
            if (other != line && other->datum == flag) {
                other->datum = 'N';
                other->datumLevel = 0.0f;
            }
    } else {
        flag = 'N';
    }
    line->datum = flag;
    line->datumLevel = 0.0f;
}

void deriveCorrelationCopies()
{
    if (CH_SPCLINE == 0)
        return;
    // Each chart line has exactly one copy, however often this runs.
    removeDerivedCorrelations();
    auto& lines = clineList.lines_;
    for (std::size_t p = 0; p < lines.size(); ++p) {
        if (lines[p]->origin != 'A')
            continue;
        auto* copy = new Cline(*lines[p]);
        copy->datum = 'N';
        copy->lineNo = 0;
        copy->origin = 'B';
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(p) + 1, copy);
        // Steps over the copy just inserted: two lines become A, B, A, B while p visits 0 and 2.
        ++p;
    }
}

void removeDerivedCorrelations()
{
    auto& lines = clineList.lines_;
    // A partition keeps every pointer, so the copies gathered at the end can still be deleted;
    // std::remove_if would leave unspecified pointers there.
    auto copies = std::stable_partition(lines.begin(), lines.end(), [](const Cline* l) { return l->origin != 'B'; });
    for (auto it = copies; it != lines.end(); ++it)
        delete *it;
    lines.erase(copies, lines.end());
}
