// The events panel's label placing on plain numbers: which events share a
// label, where a label breaks, and how overlapping blocks are pushed apart.
#include "panels/EventsLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

ListedEvent event(float depth, char kind, const char* text, bool inStandard = false, int decimals = 0)
{
    ListedEvent e;
    e.depth = depth;
    e.y = depth;
    e.kind = kind;
    e.text = text;
    e.inStandard = inStandard;
    e.decimals = decimals;
    return e;
}

// One character is one millimetre.
float characters(const std::string& text) { return static_cast<float>(text.size()); }

} // namespace

TEST(EventsLayout, EventsOfOneDepthAndKindShareALabel)
{
    struct Case {
        const char* what;
        std::vector<ListedEvent> events;
        std::vector<std::string> texts;
    } cases[] = {
        {"within 0.0001 m", {event(100.0f, 'F', "A"), event(100.0001f, 'F', "B")}, {"A,|B"}},
        {"0.0003 m apart", {event(100.0f, 'F', "A"), event(100.0003f, 'F', "B")}, {"A", "B"}},
        {"a top and a base at one depth", {event(1000.0f, 'F', "A"), event(1000.0f, 'L', "B")}, {"A", "B"}},
        {"apart", {event(1000.0f, 'S', "A"), event(1000.5f, 'S', "B"), event(1000.5f, 'S', "C")}, {"A", "B,|C"}},
        // A run of standard events is marked once; its close is left out at the label's end.
        {"highlighted runs",
         {event(7.0f, 'F', "A"), event(7.0f, 'F', "B", true), event(7.0f, 'F', "C", true), event(7.0f, 'F', "D"),
          event(7.0f, 'F', "E", true)},
         {"A,|\\B,|C,|\\D,|\\E"}},
        {"highlighting ends with its label", {event(7.0f, 'F', "A", true), event(8.0f, 'F', "B")}, {"\\A", "B"}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> texts;
        for (const EventLabel& label : groupEventLabels(c.events))
            texts.push_back(label.text);
        EXPECT_EQ(texts, c.texts);
    }
    // A label takes the depth, kind and decimals of its last event.
    const auto labels = groupEventLabels({event(0.7f, 'F', "A", false, 0), event(0.7f, 'F', "B", false, 1)});
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_FLOAT_EQ(labels[0].depth, 0.7f);
    EXPECT_EQ(labels[0].decimals, 1);
}

TEST(EventsLayout, LabelsWrapWhereAnEventEnds)
{
    struct Case {
        const char* text;
        float width;
        const char* wrapped;
        int lines;
    } cases[] = {
        {"Top of A,|Top of B", 20.0f, "Top of A, Top of B", 1},
        {"Top of A,|Top of B", 12.0f, "Top of A,\nTop of B", 2},
        {"Aa,|Bb,|Cc", 7.0f, "Aa, Bb,\nCc", 2},
        // A single word wider than the column keeps its own, overlong line.
        {"Base of Globigerinoides trilobus", 10.0f, "Base of Globigerinoides trilobus", 1},
        {"A,|Base of Globigerinoides trilobus,|B", 10.0f, "A,\nBase of Globigerinoides trilobus,\nB", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int lines = 0;
        EXPECT_EQ(wrapEventLabel(c.text, c.width, characters, lines), c.wrapped);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(EventsLayout, GroupsAreSortedByDepthWhenShiftsReorderThem)
{
    std::vector<EventLabel> labels = {{0, 1200.0f, 0, 'F', "A", 1}, {0, 1100.0f, 0, 'F', "B", 1},
                                      {0, 2600.5f, 0, 'L', "C", 1}, {0, 1000.0f, 0, 'S', "D", 1}};
    sortLabelGroups(labels);
    std::string order;
    for (const EventLabel& l : labels)
        order += l.text;
    EXPECT_EQ(order, "DBAC");
}

TEST(EventsLayout, OverlappingBlocksArePushedApart)
{
    const float top = 0.0f, base = 100.0f;
    {
        // Two overlapping labels are not moved.
        std::vector<float> p = {10.0f, 10.5f};
        spreadEventLabels(p, {2.0f, 2.0f}, top, base);
        EXPECT_EQ(p, (std::vector<float>{10.0f, 10.5f}));
    }
    {
        // Three at one place: the middle stays, the outer two part evenly.
        std::vector<float> p = {10.0f, 10.0f, 10.0f};
        spreadEventLabels(p, {2.0f, 2.0f, 2.0f}, top, base);
        EXPECT_FLOAT_EQ(p[1], 10.0f);
        EXPECT_NEAR(p[0], 8.0f, 0.03f);
        EXPECT_NEAR(p[2], 12.0f, 0.03f);
        EXPECT_NEAR(p[1] - p[0], p[2] - p[1], 1e-4f);
    }
    {
        // Against the panel's top the first stays at the top and the rest go down.
        std::vector<float> p = {0.5f, 0.5f, 0.5f, 0.5f};
        spreadEventLabels(p, {2.0f, 2.0f, 2.0f, 2.0f}, top, base);
        EXPECT_FLOAT_EQ(p[0], 0.0f);
        for (std::size_t i = 1; i < p.size(); ++i)
            EXPECT_NEAR(p[i] - p[i - 1], 2.0f, 0.05f) << i;
    }
    {
        // Against the base the last block ends at the base.
        std::vector<float> p = {97.0f, 97.0f, 97.0f, 97.0f, 97.0f};
        spreadEventLabels(p, {3.0f, 3.0f, 3.0f, 3.0f, 3.0f}, top, base);
        EXPECT_FLOAT_EQ(p[4], 97.0f);
        EXPECT_NEAR(p[0], 85.0f, 0.1f);
    }
    {
        // Blocks that need no spreading keep their places, even past the panel's top.
        std::vector<float> p = {-5.0f, 10.0f, 20.0f};
        spreadEventLabels(p, {2.0f, 2.0f, 2.0f}, top, base);
        EXPECT_EQ(p, (std::vector<float>{-5.0f, 10.0f, 20.0f}));
    }
}

// Labels the passes leave on each other are set apart, in order and inside
// the column, where it holds them all; where it does not, a crowd that has
// room among its neighbours is set apart in it, and a crowd that has none
// stays as the passes left it.
TEST(EventsLayout, LabelsLeftOnEachOtherAreSetApartWhereTheColumnHolds)
{
    std::vector<float> crowd, tooMany;
    for (int i = 0; i < 40; ++i)
        crowd.push_back(50.0f + 0.5f * float(i));
    for (int i = 0; i < 70; ++i)
        tooMany.push_back(50.0f + 0.29f * float(i));
    const struct {
        const char* name;
        std::vector<float> at;
        float height;
        bool apart;
    } cases[] = {
        {"forty half a millimetre apart", crowd, 2.4f, true},
        {"two on each other", {10.0f, 10.5f}, 2.0f, true},
        {"three at the foot", {146.0f, 146.0f, 146.0f}, 2.4f, true},
        {"more than the column holds", tooMany, 2.4f, false},
    };
    const float top = 0.0f, base = 150.0f;
    // Labels from `first` on that cannot stand apart in their room share it
    // alike: each stands on the next by the same amount, in order, within the column.
    auto sharedAlike = [&](const std::vector<float>& p, std::size_t first, float height) {
        float least = 1e9f, most = -1e9f;
        for (std::size_t i = first + 1; i < p.size(); ++i) {
            least = std::min(least, p[i] - p[i - 1]);
            most = std::max(most, p[i] - p[i - 1]);
        }
        EXPECT_GT(least, 0.0f);
        EXPECT_LT(most, height);
        EXPECT_LE(most - least, 0.01f);
        EXPECT_LE(p.back() + height, base + 1e-3f);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> h(c.at.size(), c.height);
        std::vector<float> passes = c.at;
        spreadEventLabels(passes, h, top, base);
        std::vector<float> p = passes;
        settleEventLabels(p, c.at, h, top, base);
        if (!c.apart) {
            EXPECT_GE(p.front(), top - 1e-4f);
            sharedAlike(p, 0, c.height);
            continue;
        }
        EXPECT_GE(p.front(), top - 1e-4f);
        EXPECT_LE(p.back() + c.height, base + 1e-4f);
        // The passes leave overlaps of hundredths of a millimetre.
        for (std::size_t i = 1; i < p.size(); ++i)
            EXPECT_GE(p[i] - p[i - 1], c.height - 0.05f) << i;
    }
    {
        // The crowd keeps its room; the foot shares what is left below it.
        SCOPED_TRACE("a crowd with room above a foot that cannot hold its own");
        std::vector<float> at(20, 60.0f);
        for (int i = 0; i < 60; ++i)
            at.push_back(130.0f + 0.1f * float(i));
        const std::vector<float> h(at.size(), 2.4f);
        std::vector<float> passes = at;
        spreadEventLabels(passes, h, top, base);
        std::vector<float> p = passes;
        settleEventLabels(p, at, h, top, base);
        // The passes leave overlaps of hundredths of a millimetre.
        for (std::size_t i = 1; i < 20; ++i)
            EXPECT_GE(p[i] - p[i - 1], 2.4f - 0.05f) << i;
        // No further from the crowd's depth than the passes took the farthest, plus one label.
        float farthest = 0.0f;
        for (std::size_t i = 0; i < 20; ++i)
            farthest = std::max(farthest, std::fabs(passes[i] - at[i]));
        for (std::size_t i = 0; i < 20; ++i)
            EXPECT_LE(std::fabs(p[i] - at[i]), farthest + 2.4f + 0.001f) << i;
        EXPECT_GE(p[20] - p[19], 2.4f - 0.05f);
        sharedAlike(p, 20, 2.4f);
    }
    // Labels the passes set apart keep the passes' places.
    std::vector<float> three = {10.0f, 10.0f, 10.0f}, h(3, 2.0f);
    spreadEventLabels(three, h, top, base);
    std::vector<float> kept = three;
    settleEventLabels(kept, {10.0f, 10.0f, 10.0f}, h, top, base);
    EXPECT_EQ(kept, three);
}

namespace {

// A label whose event stands at page y `at`: its name, `lines` high, hangs
// below a top, sits above a base and is centred on other kinds.
EventLabel listed(float at, char kind, int lines, float f, bool writesDepth = true)
{
    EventLabel l;
    l.kind = kind;
    l.lines = lines;
    const float name = static_cast<float>(lines) * f;
    l.y = kind == 'F' ? at : kind == 'L' ? at - name : at - name * 0.5f;
    l.depthY = at;
    l.depthWritten = writesDepth;
    return l;
}

} // namespace

// Names and depth texts placed as one: names clear of names, depths clear
// of depths, every name nearer its own depth than any other (from the middle
// of its nearest line), inside the column where it holds them; labels with
// room keep their places.
TEST(EventsLayout, EachNameStaysNearerItsOwnDepthThanAnyOther)
{
    const float f = 2.5f;
    std::vector<EventLabel> tops, mixed, foot, apart;
    for (int i = 0; i < 40; ++i)
        tops.push_back(listed(50.0f + 0.5f * float(i), 'F', 1, f));
    for (int i = 0; i < 30; ++i)
        mixed.push_back(listed(60.0f + 0.7f * float(i), "FLS"[i % 3], 1 + i % 3, f));
    for (int i = 0; i < 6; ++i)
        foot.push_back(listed(199.0f - 0.29f * float(5 - i), 'L', 1, f));
    for (int i = 0; i < 3; ++i)
        apart.push_back(listed(20.0f + 20.0f * float(i), "FLS"[i], 2, f));
    // 190 mm of names touching, 209 mm with a tenth of a line between depths.
    std::vector<EventLabel> touching;
    for (int i = 0; i < 76; ++i)
        touching.push_back(listed(12.0f + 0.7f * float(i), 'F', 1, f));
    // 197.5 mm of names touching, held only where the labels below the crowd,
    // with room of their own, also write their depths on their rows.
    std::vector<EventLabel> crowdAboveRoom;
    for (int i = 0; i < 74; ++i)
        crowdAboveRoom.push_back(listed(12.0f + 0.7f * float(i), 'F', 1, f));
    for (int i = 0; i < 5; ++i)
        crowdAboveRoom.push_back(listed(179.7f + 6.0f * float(i), 'F', 1, f));
    const struct {
        const char* name;
        std::vector<EventLabel> labels;
        bool kept;   // each keeps its place; else each depth stands on its name's row
        bool touching = false;   // depth texts touch, not a tenth of a line apart
    } cases[] = {
        {"forty tops half a millimetre apart", tops, false},
        {"tops, bases and others of one to three lines", mixed, false},
        {"bases crowded at the column's foot", foot, false},
        {"tops the column holds only touching", touching, false, true},
        {"a crowd above labels with room, held only touching", crowdAboveRoom, false, true},
        {"a base and a top of one sample, one depth", {listed(100.0f, 'L', 1, f), listed(100.0f, 'F', 1, f, false)},
         true},
        {"labels with room", apart, true},
    };
    const float top = 10.0f, base = 210.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EventLabel> labels = c.labels;
        placeEventLabels(labels, f, top, base);
        ASSERT_EQ(labels.size(), c.labels.size());
        struct Placed {
            float nameTop, nameFoot, depth;
        };
        std::vector<Placed> placed;
        for (const EventLabel& l : labels)
            placed.push_back({l.y + top, l.y + top + static_cast<float>(l.lines) * f, l.depthY + top});
        std::vector<std::size_t> writers;
        for (std::size_t i = 0; i < labels.size(); ++i)
            if (labels[i].depthWritten)
                writers.push_back(i);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            SCOPED_TRACE(i);
            const Placed& p = placed[i];
            if (c.kept) {
                EXPECT_NEAR(p.nameTop, c.labels[i].y, 1e-4f);
                EXPECT_NEAR(p.depth, c.labels[i].depthY, 1e-4f);
            } else {
                const EventLabel& l = labels[i];
                const int row = l.kind == 'F' ? 0 : l.kind == 'L' ? l.lines - 1 : (l.lines - 1) / 2;
                EXPECT_NEAR(p.depth, p.nameTop + (float(row) + 0.5f) * f, 1e-3f) << "on its row";
            }
            EXPECT_GE(std::min(p.nameTop, p.depth - 0.5f * f), top - 0.05f);
            EXPECT_LE(std::max(p.nameFoot, p.depth + 0.5f * f), base + 0.05f);
            if (i > 0) {
                EXPECT_GE(p.nameTop, placed[i - 1].nameFoot - 0.05f) << "names apart";
            }
            // The name's line nearest the depth.
            auto distance = [&](float depth) {
                float nearest = 1e9f;
                for (float line = p.nameTop; line < p.nameFoot - 0.01f; line += f)
                    nearest = std::min(nearest, std::fabs(line + 0.5f * f - depth));
                return nearest;
            };
            for (std::size_t w : writers)
                if (p.depth != placed[w].depth) {
                    EXPECT_LT(distance(p.depth), distance(placed[w].depth)) << "nearer label " << w << "'s depth";
                }
        }
        for (std::size_t k = 1; k < writers.size(); ++k)
            EXPECT_GE(placed[writers[k]].depth - placed[writers[k - 1]].depth, f * (c.touching ? 1.0f : 1.1f) - 0.05f)
                << "depths apart";
    }
}

// Six tops 0.29 mm apart in a column 10.7 mm long: their 12 mm of names
// share it, each on the next. Depth texts that the names' rows would leave on
// each other stand apart where the depths written around them leave room,
// each within a line of its row; where none does, they keep their rows.
TEST(EventsLayout, DepthsOfSharedNamesStandApartWhereTheirRoomHoldsThem)
{
    const float f = 2.0f, top = 100.0f, base = 110.7f;
    const struct {
        const char* name;
        std::vector<bool> writes;
        bool apart;
    } cases[] = {
        {"two depths written, side by side", {true, false, false, true, true, false}, true},
        {"the last two written", {true, false, false, false, true, true}, true},
        {"every depth written", std::vector<bool>(6, true), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<EventLabel> labels;
        for (std::size_t i = 0; i < c.writes.size(); ++i)
            labels.push_back(listed(top + 0.29f * float(i), 'F', 1, f, c.writes[i]));
        placeEventLabels(labels, f, top, base);
        float share = 0.0f;
        std::vector<float> depths;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            SCOPED_TRACE(i);
            const EventLabel& l = labels[i];
            if (i > 0) {
                const float step = l.y - labels[i - 1].y;
                EXPECT_LT(step, f - 0.05f) << "names share the column";
                if (i > 1) {
                    EXPECT_NEAR(step, share, 0.01f) << "alike";
                }
                share = step;
            }
            if (!l.depthWritten)
                continue;
            depths.push_back(l.depthY);
            const float row = l.y + 0.5f * f;
            if (c.apart) {
                EXPECT_LE(std::fabs(l.depthY - row), f + 0.01f) << "within a line of its row";
            } else {
                EXPECT_NEAR(l.depthY, row, 1e-3f) << "on its row";
            }
            EXPECT_GE(l.depthY - 0.5f * f, -0.05f);
            EXPECT_LE(l.depthY + 0.5f * f, base - top + 0.05f);
        }
        bool onEachOther = false;
        for (std::size_t k = 1; k < depths.size(); ++k)
            onEachOther = onEachOther || depths[k] - depths[k - 1] < f - 0.05f;
        EXPECT_EQ(onEachOther, !c.apart);
    }
}

TEST(EventsLayout, StandardNamesSpreadAlongTheGraph)
{
    // Three names at one place near the graph's left end: the first is kept
    // half a font from the end.
    std::vector<float> q = {0.2f, 0.2f, 0.2f};
    spreadStandardNames(q, 2.0f, 150.0f);
    EXPECT_FLOAT_EQ(q[0], 1.0f);
    EXPECT_NEAR(q[1], 3.0f, 0.05f);
    EXPECT_NEAR(q[2], 5.0f, 0.05f);
    // And the last half a font from the right end.
    std::vector<float> r = {149.9f, 149.9f, 149.9f};
    spreadStandardNames(r, 2.0f, 150.0f);
    EXPECT_FLOAT_EQ(r[2], 149.0f);
    EXPECT_NEAR(r[0], 145.0f, 0.05f);
}

TEST(EventsLayout, StandardNamesThatFitStandClearOfEachOtherInTheirOrder)
{
    // Positions along a graph of 50 mm, names 2 mm wide.
    std::vector<float> crowdedLeft(24), crowdedRight(24), runOfSteps, descending;
    for (std::size_t i = 0; i < crowdedLeft.size(); ++i) {
        crowdedLeft[i] = 0.29f * float(i);
        crowdedRight[i] = 49.9f - 0.07f * float(crowdedRight.size() - i);
    }
    for (int i = 0; i < 25; ++i)
        runOfSteps.push_back(12.0f + 0.7f * float(i % 5) + 0.1f * float(i));
    for (int i = 0; i < 20; ++i)
        descending.push_back(30.0f - 0.7f * float(i));
    const struct {
        const char* name;
        std::vector<float> q;
    } cases[] = {
        {"two at one place", {20.0f, 20.0f}},
        {"two a fraction apart", {20.0f, 20.7f}},
        {"crowded at the left end", crowdedLeft},
        {"crowded at the right end", crowdedRight},
        {"every place of the graph taken", std::vector<float>(25, 25.0f)},
        {"a run of near places", runOfSteps},
        {"a standard that runs the other way", descending},
    };
    const float name = 2.0f, graph = 50.0f;
    for (const auto& c : cases) {
        std::vector<float> q = c.q;
        spreadStandardNames(q, name, graph);
        std::vector<std::size_t> order(q.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Each name keeps its rank along the graph, as its tick does.
        std::stable_sort(order.begin(), order.end(), [&c](std::size_t a, std::size_t b) { return c.q[a] < c.q[b]; });
        for (std::size_t k = 0; k < order.size(); ++k) {
            EXPECT_GE(q[order[k]], name * 0.5f - 0.001f) << c.name << " " << k;
            EXPECT_LE(q[order[k]], graph - name * 0.5f + 0.001f) << c.name << " " << k;
            if (k > 0) {
                EXPECT_GE(q[order[k]] - q[order[k - 1]], name - 0.001f) << c.name << " " << k;
            }
        }
    }
    // Names that stand clear where they are keep their places.
    std::vector<float> clear = {3.0f, 10.7f, 20.29f};
    spreadStandardNames(clear, name, graph);
    EXPECT_EQ(clear, (std::vector<float>{3.0f, 10.7f, 20.29f}));
}
