#include "panels/EventsLayout.h"

#include "chart/DrawingSupport.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr float sameDepth = 0.0001f;
constexpr float settled = 0.01f;
constexpr float step = 0.45f;
constexpr int passLimit = 300;

// The neighbours keep the order of their blocks.
void keepOrder(std::vector<float>& p, std::size_t i)
{
    if (p[i] < p[i - 1])
        p[i] = p[i - 1] + 0.5f;
    if (p[i + 1] < p[i])
        p[i] = p[i + 1] - 0.5f;
}

} // namespace

std::vector<EventLabel> groupEventLabels(const std::vector<ListedEvent>& events)
{
    std::vector<EventLabel> labels;
    std::string text;
    bool highlighting = false;
    const ListedEvent* previous = nullptr;
    auto close = [&] {
        labels.push_back({previous->y, previous->depth, previous->decimals, previous->kind, text, 1});
        text.clear();
        highlighting = false;
    };
    for (const ListedEvent& e : events) {
        if (previous && (std::fabs(e.depth - previous->depth) > sameDepth || e.kind != previous->kind))
            close();
        if (!text.empty())
            text += ",|";
        if (highlighting != e.inStandard) {
            highlighting = e.inStandard;
            text += '\\';
        }
        text += e.text;
        previous = &e;
    }
    if (previous && !text.empty())
        close();
    return labels;
}

void sortLabelGroups(std::vector<EventLabel>& labels)
{
    for (std::size_t i = 1; i < labels.size();) {
        if (labels[i].depth < labels[i - 1].depth) {
            // Only the lines count is not the group's: the wrap comes later.
            std::swap(labels[i], labels[i - 1]);
            i = 1;
        } else {
            ++i;
        }
    }
}

std::string wrapEventLabel(const std::string& text, float width, const std::function<float(const std::string&)>& measure,
                           int& lines)
{
    std::string result, line, before;
    lines = 1;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\n|", start);
        if (end == std::string::npos)
            end = text.size();
        std::string word = text.substr(start, end - start);
        start = end + 1;
        before = line;
        if (!line.empty())
            line += ' ';
        line += word;
        if (measure(line) > width && !before.empty()) {
            result += before + "\n";
            word.erase(0, word.find_first_not_of(','));
            line = word;
            ++lines;
        }
    }
    return result + line;
}

void relaxBlocks(std::vector<float>& p, const std::vector<float>& h,
                 const std::function<void(std::vector<float>&)>& bound)
{
    const std::size_t n = p.size();
    if (n < 3 || h.size() < n)
        return;
    std::vector<float> s(n);
    for (int pass = 0; pass <= passLimit; ++pass) {
        bool moved = false;
        auto assign = [&moved](float& shift, float value) {
            shift = value;
            if (std::fabs(value) > settled)
                moved = true;
        };
        s[0] = 0.0f;
        if (p[1] - p[0] < h[0])
            assign(s[0], -(h[0] - (p[1] - p[0])));
        s[n - 1] = 0.0f;
        if (p[n - 1] - p[n - 2] < h[n - 2])
            assign(s[n - 1], h[n - 2] - (p[n - 1] - p[n - 2]));
        for (std::size_t i = 1; i + 1 < n; ++i) {
            s[i] = 0.0f;
            if (p[i] - p[i - 1] < h[i - 1])
                assign(s[i], h[i - 1] - (p[i] - p[i - 1]));
            if (p[i + 1] - p[i] < h[i])
                assign(s[i], s[i] - (h[i] - (p[i + 1] - p[i])));
        }
        if (!moved)
            return;
        for (std::size_t i = 0; i < n; ++i)
            p[i] += step * s[i];
        bound(p);
    }
}

void spreadEventLabels(std::vector<float>& p, const std::vector<float>& h, float top, float base)
{
    relaxBlocks(p, h, [&h, top, base](std::vector<float>& q) {
        const std::size_t n = q.size();
        q[0] = std::max(q[0], top);
        if (q[n - 1] + h[n - 1] > base)
            q[n - 1] = base - h[n - 1];
        for (std::size_t i = 1; i + 1 < n; ++i) {
            keepOrder(q, i);
            if (q[i] < top)
                q[i] = top + static_cast<float>(i);
            if (q[i] > base)
                q[i] = base - static_cast<float>(n - i);
        }
    });
}

void settleEventLabels(std::vector<float>& p, const std::vector<float>& at, const std::vector<float>& h, float top,
                       float base, const std::vector<float>& touching)
{
    const std::size_t n = p.size();
    if (n < 2 || at.size() != n || h.size() < n)
        return;
    // The passes stop with overlaps of hundredths of a millimetre, which no print shows.
    constexpr float unseen = 0.05f;
    std::vector<float> gaps(n, 0.0f);
    bool crowded = false;
    for (std::size_t i = 1; i < n; ++i) {
        gaps[i] = h[i - 1];
        crowded = crowded || p[i] - p[i - 1] < h[i - 1] - unseen;
    }
    if (!crowded)
        return;
    std::vector<float> settled = at;
    if (settleSpacing(settled.data(), static_cast<int>(n), gaps.data(), top, base - h[n - 1])) {
        p = settled;
        return;
    }
    // A column a little too short for the spaced blocks may hold them with
    // each text touching the next.
    if (touching.size() >= n) {
        for (std::size_t i = 1; i < n; ++i)
            gaps[i] = std::min(gaps[i], touching[i - 1]);
        settled = at;
        if (settleSpacing(settled.data(), static_cast<int>(n), gaps.data(), top, base - h[n - 1])) {
            p = settled;
            return;
        }
    }
    settleCrowdedRuns(p.data(), at.data(), gaps.data(), static_cast<int>(n), top, base - h[n - 1], unseen, true);
}

namespace {

// Each label's block: its top on the page, where its name and its depth text
// start below it, and its height.
struct LabelBlocks {
    std::vector<float> top, nameAt, depthAt, height;
};

LabelBlocks labelBlocks(const std::vector<EventLabel>& labels, float f)
{
    const std::size_t n = labels.size();
    LabelBlocks b{std::vector<float>(n), std::vector<float>(n), std::vector<float>(n), std::vector<float>(n)};
    for (std::size_t i = 0; i < n; ++i) {
        const EventLabel& l = labels[i];
        const float name = static_cast<float>(l.lines) * f;
        b.top[i] = l.depthWritten ? std::min(l.y, l.depthY - 0.5f * f) : l.y;
        b.nameAt[i] = l.y - b.top[i];
        b.depthAt[i] = l.depthWritten ? l.depthY - 0.5f * f - b.top[i] : 0.0f;
        b.height[i] = std::max(b.nameAt[i] + name, l.depthWritten ? b.depthAt[i] + f : 0.0f);
    }
    return b;
}

// How far each block's top must stand above the next one's (the last: its
// height): its name above the next name and the next depth text, its depth
// text (or the last one written above it) above the next name and `apart`
// of a line above the next depth text.
std::vector<float> blockGaps(const std::vector<EventLabel>& labels, const LabelBlocks& b, float f, float apart = 0.1f)
{
    const std::size_t n = labels.size();
    std::vector<float> h(n);
    if (n == 0)
        return h;
    h[n - 1] = b.height[n - 1];
    bool written = false;
    float writtenFoot = 0.0f;   // below the previous block's top
    for (std::size_t i = 1; i < n; ++i) {
        if (labels[i - 1].depthWritten) {
            written = true;
            writtenFoot = b.depthAt[i - 1] + f;
        }
        const float nameFoot = b.nameAt[i - 1] + static_cast<float>(labels[i - 1].lines) * f;
        float gap = nameFoot - b.nameAt[i];
        if (labels[i].depthWritten) {
            gap = std::max(gap, nameFoot - b.depthAt[i]);
            if (written)
                gap = std::max({gap, writtenFoot + apart * f - b.depthAt[i], writtenFoot - b.nameAt[i]});
        }
        h[i - 1] = std::max(gap, 0.0f);
        writtenFoot -= h[i - 1];
    }
    return h;
}

} // namespace

void placeEventLabels(std::vector<EventLabel>& labels, float fontSize, float top, float base)
{
    const std::size_t n = labels.size();
    if (n == 0)
        return;
    const float f = fontSize;
    constexpr float unseen = 0.05f;
    // A label that stands on its neighbour writes its depth on its name's
    // row (a top's first, a base's last, another's middle), so that a crowd
    // reads row by row; the others keep theirs level with their events.
    std::vector<bool> onRow(n, false);
    auto writeOnRows = [&](const std::vector<bool>& wanted) {
        bool moved = false;
        for (std::size_t i = 0; i < n; ++i) {
            EventLabel& l = labels[i];
            if (!wanted[i] || onRow[i] || !l.depthWritten)
                continue;
            const int row = l.kind == 'F' ? 0 : l.kind == 'L' ? l.lines - 1 : (l.lines - 1) / 2;
            l.depthY = l.y + (static_cast<float>(row) + 0.5f) * f;
            onRow[i] = moved = true;
        }
        return moved;
    };
    auto onEachOther = [&](const std::vector<float>& p, const std::vector<float>& h) {
        std::vector<bool> crowded(n, false);
        bool any = false;
        for (std::size_t i = 1; i < n; ++i)
            if (p[i] - p[i - 1] < h[i - 1] - unseen)
                crowded[i - 1] = crowded[i] = any = true;
        return any ? crowded : std::vector<bool>();
    };
    LabelBlocks b;
    std::vector<float> h, p;
    auto place = [&] {
        b = labelBlocks(labels, f);
        h = blockGaps(labels, b, f);
        p = b.top;
        spreadEventLabels(p, h, top, base);
        settleEventLabels(p, b.top, h, top, base, blockGaps(labels, b, f, 0.0f));
    };
    b = labelBlocks(labels, f);
    h = blockGaps(labels, b, f);
    const std::vector<bool> crowded = onEachOther(b.top, h);
    if (!crowded.empty())
        writeOnRows(crowded);
    place();
    // Where labels still stand on each other, every depth goes on its name's
    // row: the column gains the room that depth texts beside their events took.
    if (!onEachOther(p, h).empty() && writeOnRows(std::vector<bool>(n, true)))
        place();
    // Names that share their room leave the depth texts on their rows on
    // each other too: where the depths written above and below leave them
    // room, they are set apart in it, each as near its row as can be.
    std::vector<std::size_t> written;
    std::vector<float> row;
    for (std::size_t i = 0; i < n; ++i)
        if (labels[i].depthWritten) {
            written.push_back(i);
            row.push_back(p[i] + b.depthAt[i]);
        }
    std::vector<float> depthTop = row;
    const std::vector<float> lineGaps(written.size(), f);
    settleCrowdedRuns(depthTop.data(), row.data(), lineGaps.data(), static_cast<int>(written.size()), top, base - f,
                      unseen);
    for (std::size_t k = 0; k < written.size(); ++k)
        b.depthAt[written[k]] = depthTop[k] - p[written[k]];
    float depthY = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        EventLabel& l = labels[i];
        l.y = p[i] + b.nameAt[i] - top;
        if (l.depthWritten)
            depthY = p[i] + b.depthAt[i] + 0.5f * f - top;
        l.depthY = depthY;
    }
}

void spreadStandardNames(std::vector<float>& q, float nameHeight, float graphLength)
{
    // Spread in their order along the graph, whichever way the standard runs.
    std::vector<std::size_t> order(q.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&q](std::size_t a, std::size_t b) { return q[a] < q[b]; });
    std::vector<float> r;
    for (std::size_t i : order)
        r.push_back(q[i]);

    const std::vector<float> h(r.size(), nameHeight);
    const float first = nameHeight * 0.5f, last = graphLength - nameHeight * 0.5f;
    relaxBlocks(r, h, [first, last, graphLength](std::vector<float>& p) {
        const std::size_t m = p.size();
        p[0] = std::max(p[0], first);
        p[m - 1] = std::min(p[m - 1], last);
        for (std::size_t i = 1; i + 1 < m; ++i) {
            keepOrder(p, i);
            if (p[i] < 0.0f)
                p[i] = static_cast<float>(i);
            if (p[i] > graphLength)
                p[i] = graphLength - static_cast<float>(m - i);
        }
    });
    // The passes stop short of the last overlaps (and leave two names alone):
    // a sweep each way ends them without moving names that stand clear.
    if (r.size() >= 2 && static_cast<float>(r.size()) * nameHeight <= graphLength) {
        r.front() = std::max(r.front(), first);
        for (std::size_t i = 1; i < r.size(); ++i)
            r[i] = std::max(r[i], r[i - 1] + nameHeight);
        r.back() = std::min(r.back(), last);
        for (std::size_t i = r.size() - 1; i-- > 0;)
            r[i] = std::min(r[i], r[i + 1] - nameHeight);
    }
    for (std::size_t k = 0; k < order.size(); ++k)
        q[order[k]] = r[k];
}
