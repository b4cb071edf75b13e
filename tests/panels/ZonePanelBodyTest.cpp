// One column of zones: placement on the page, boundaries, values, labels,
// colours, gaps, hiatuses and the background bands.
#include "chart/BackgroundBands.h"
#include "chart/ChartKeyList.h"
#include "panels/ZonePanelBody.h"
#include "tests/chart/BoundaryLetters.h"
#include "tests/chart/WellDrawingFixture.h"
#include "tests/panels/AgeGapBlanks.h"
#include "tests/panels/NamedTexts.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

// The y of every line drawn straight across the column's middle (the
// boundary lines between their connectors).
std::vector<int> boundaryYs(const RecordingDisplay& d)
{
    std::vector<int> v;
    for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
        if (f.points[0] == (zPoint{110, f.points[0].y}) && f.points[1] == (zPoint{290, f.points[0].y}))
            v.push_back(f.points[0].y);
    return v;
}

} // namespace

class ZonePanelBody : public WellDrawingTest {
protected:
    // Well 1 read again with a line of correlation of 10 Ma at 1000 m, 20
    // and 30 Ma at a hiatus at 1500 m and 40 Ma at 2000 m.
    Well& wellWithHiatus()
    {
        db->exec("INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES "
                 "(1, 0, 7, 0, 0, 0, 0.5)");
        db->exec("INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (1, 0, 1000, 10, 0), "
                 "(1, 0, 1500, 20, 0), (1, 0, 1500, 30, 4), (1, 0, 2000, 40, 0)");
        well = std::make_unique<Well>(1);
        // Mapped by age, as the chart maps its wells.
        well->setScaleMode({3, "", 0, 0, 0});
        return *well;
    }
    // Its column in age mode from 1000 to 2000 m: the hiatus from y 70 to 90.
    static ColumnArea hiatusColumn()
    {
        ColumnArea a = column(1000, 1100, 20, 3);
        a.base = 2000;
        a.scale = 5000;
        return a;
    }
};

TEST_P(ZonePanelBody, NothingWithoutAWellOrZones)
{
    RecordingDisplay d;
    auto zones = list(3, {zone(1010, 1020, "Albian")});
    auto empty = list(3, {});
    drawZonePanel(&d, nullptr, zones.get(), column(1000, 1100, 20), {});
    drawZonePanel(&d, well.get(), empty.get(), column(1000, 1100, 20), {});
    drawZonePanel(&d, well.get(), nullptr, column(1000, 1100, 20), {});
    EXPECT_TRUE(d.figures().empty());
}

TEST_P(ZonePanelBody, AZoneCutByThePanelTopHasNoTopBoundary)
{
    RecordingDisplay d;
    auto zones = list(3, {zone(990, 1020, "Albian"), zone(1020, 1200, "Aptian")});
    drawZonePanel(&d, well.get(), zones.get(), column(1000, 1100, 20), {});
    // Only the boundary between them at 1020 m, drawn by both zones.
    EXPECT_EQ(boundaryYs(d), (std::vector<int>{700, 700}));
    // The labels fill the visible stretches: 50..70 and 70..150.
    std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "Albian");
    // Centred: 1.25 mm above the middles at 60 and 110 mm.
    EXPECT_EQ(t[0].points[0].y, 587);
    EXPECT_EQ(t[1].points[0].y, 1087);
}

TEST_P(ZonePanelBody, CoreShiftsByTheEndsSampleType)
{
    struct Case {
        int core, other;
        std::string type;
        int y;
    };
    // The top at 1030 m moves 2.5 m down where the options correct its sample type.
    const std::vector<Case> cases = {
        {0, 0, "CO", 800}, {1, 0, "CO", 825}, {0, 1, "CO", 825}, {1, 0, "CU", 800}, {0, 1, "CU", 825},
        {0, 1, "SC", 800}, {1, 1, "LOG", 800}, {1, 1, "SC", 800},
    };
    for (const Case& c : cases) {
        CH_CORECR = c.core;
        CH_OTHERCR = c.other;
        RecordingDisplay d;
        auto zones = list(3, {zone(1030, 1060, "Albian", 3, -1, c.type, "SC")});
        drawZonePanel(&d, well.get(), zones.get(), column(1000, 1100, 20), {});
        EXPECT_EQ(boundaryYs(d), (std::vector<int>{c.y})) << c.core << c.other << c.type;
    }
}

TEST_P(ZonePanelBody, SharedBoundaryValuesAreWrittenOnce)
{
    RecordingDisplay d;
    auto zones = list(3, {zone(1010, 1030, "A"), zone(1030, 1050, "B"), zone(1060, 1080, "C")});
    ZoneColumnOptions o;
    o.plotBoundaryValues = 1;
    o.fontSize = 3.0f;
    drawZonePanel(&d, well.get(), zones.get(), column(1000, 1100, 20), o);
    std::vector<std::string> texts = d.texts();
    std::vector<std::string> values;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(values),
                 [](const std::string& t) { return t.size() == 4; });
    EXPECT_EQ(values, (std::vector<std::string>{"1010", "1030", "1050", "1060", "1080"}));
    // Values in half the font size: below the top line, above the base line.
    std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
    EXPECT_EQ(t[0].font.height, 15);
    EXPECT_EQ(t[0].points[0], (zPoint{111, 602}));
    auto base = std::find_if(t.begin(), t.end(), [](const RecordedFigure& f) { return f.text == "1050"; });
    ASSERT_NE(base, t.end());
    // Right-aligned 1.1 mm in, 0.2 mm above: 4 characters of 0.7 mm, 1.5 mm high.
    EXPECT_EQ(base->points[0], (zPoint{261, 983}));
}

// A boundary's bold letter (types beyond the usual three) stands on its line
// in the column's middle: the depths written on the boundary and the key
// numbers of labels too long for the column, thin zones' too, keep clear of
// it. A boundary that two zones share writes its letter once.
TEST_P(ZonePanelBody, BoundaryLettersStandClearOfDepthsAndKeyNumbers)
{
    for (int type : {5, 6, 7, 8, 9, 12}) {
        SCOPED_TRACE("boundary type " + std::to_string(type));
        const std::string longName = "Globorotalia menardii partial range";
        auto zones = list(3, {zone(1010, 1030, longName, type, type), zone(1030, 1050, "B", type, type),
                              zone(1060, 1061, longName + " 2", type, type), zone(1070, 1090, "D", type, type)});
        ZoneColumnOptions o;
        o.plotBoundaryValues = 1;
        o.fontSize = 3.0f;
        RecordingDisplay d;
        drawZonePanel(&d, well.get(), zones.get(), column(1000, 1100, 12), o);
        const std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
        int depths = 0, numbers = 0;
        for (const RecordedFigure& f : texts)
            if (f.font.weight < 700) {
                depths += f.text.size() == 4 && f.text.find_first_not_of("0123456789") == std::string::npos;
                numbers += f.text.rfind('*', 0) == 0;
            }
        const int letters = expectLettersOverNoText(texts);
        EXPECT_EQ(letters, 7);
        EXPECT_EQ(depths, 5) << d.script();
        EXPECT_EQ(numbers, 1) << d.script();
    }
}

TEST_P(ZonePanelBody, ZonesShorterThanFourMillimetresAreShownFour)
{
    RecordingDisplay d;
    auto zones = list(3, {zone(1040, 1041, "A", 3, 3)});
    drawZonePanel(&d, well.get(), zones.get(), column(1000, 1100, 20), {});
    // True 90..91 mm, shown 88.5..92.5 with slanted 1 mm connectors.
    std::vector<RecordedFigure> lines = d.figuresOf(RecordedFigure::Line);
    auto connector = std::find_if(lines.begin(), lines.end(), [](const RecordedFigure& f) {
        return f.points[0] == (zPoint{100, 900});
    });
    ASSERT_NE(connector, lines.end());
    EXPECT_EQ(connector->points[1], (zPoint{110, 885}));
    EXPECT_EQ(boundaryYs(d), (std::vector<int>{885, 925}));
}

TEST_P(ZonePanelBody, BackgroundColoursOneOrSplit)
{
    auto coloured = [](float top, float base, int upper, int lower) {
        auto* z = new IGDZone(3, top, base, 'N', "U", 'N', "L");
        z->setUpperTermId(upper);
        z->setLowerTermId(lower);
        return z;
    };
    RecordingDisplay d;
    ZoneColumnOptions o;
    o.backgroundColours = 1;
    // Red over black (no colour): one red zone. Red over blue: split.
    auto zones = list(3, {coloured(1010, 1030, 11, 13), coloured(1040, 1060, 11, 12)});
    drawZonePanel(&d, well.get(), zones.get(), column(1000, 1100, 20), o);
    std::vector<RecordedFigure> fills = d.figuresOf(RecordedFigure::Polygon);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].points.size(), 8u);
    EXPECT_EQ(fills[0].brush.color(), zColor(255, 0, 0));
    EXPECT_EQ(fills[0].pen.width(), 2);
    EXPECT_EQ(fills[1].points,
              (std::vector<zPoint>{{100, 900}, {110, 900}, {290, 900}, {110, 1100}, {100, 1100}}));
    EXPECT_EQ(fills[1].brush.color(), zColor(255, 0, 0));
    EXPECT_EQ(fills[2].brush.color(), zColor(0, 0, 255));

    // Without colours the zones stay white, and the gaps are still hatched.
    RecordingDisplay plain;
    drawZonePanel(&plain, well.get(), zones.get(), column(1000, 1100, 20), {});
    EXPECT_EQ(plain.count(RecordedFigure::Polygon), 0);
    auto hatch = plain.figuresOf(RecordedFigure::Line);
    EXPECT_TRUE(std::any_of(hatch.begin(), hatch.end(), [](const RecordedFigure& f) {
        return f.pen.color() == zColor(0, 0, 255) && f.points[0].x == 110 && f.points[0].y == 500;
    }));
}

TEST_P(ZonePanelBody, BandsForTheBlankPanels)
{
    backgroundBands.clear();
    BackgroundBandSettings saved = backgroundBandSettings;
    // An earlier test of the program may have opened a chart with settings of its own.
    backgroundBandSettings = BackgroundBandSettings{};
    backgroundBandSettings.enabled = 1;
    auto* z = new IGDZone(3, 1010, 1030, 'N', "Albian", 'N', "Aptian");
    z->setUpperTermId(11);
    z->setLowerTermId(12);
    z->setHierarchy(1);
    auto* deeper = new IGDZone(3, 1030, 1050, 'N', "Sub", 'N', "");
    deeper->setUpperTermId(11);
    deeper->setHierarchy(2);   // below the banded level
    auto zones = list(3, {z, deeper});
    ZoneColumnOptions o;
    addZoneBands(well.get(), zones.get(), column(1000, 1100, 20), o);
    ASSERT_EQ(backgroundBands.size(), 1u);
    const BackgroundIGD& b = backgroundBands[0];
    EXPECT_EQ(b.wellId, 1);
    EXPECT_FLOAT_EQ(b.topY, 60);
    EXPECT_FLOAT_EQ(b.bottomY, 80);
    EXPECT_EQ(b.upperTermId, 11);
    EXPECT_EQ(b.lowerTermId, 12);
    EXPECT_EQ(b.upperColour, zColor(255, 0, 0));
    EXPECT_EQ(b.lowerLabel, "Aptian");

    // Another interpretation than the chart's records no band.
    backgroundBands.clear();
    o.version = 3;
    addZoneBands(well.get(), zones.get(), column(1000, 1100, 20), o);
    EXPECT_TRUE(backgroundBands.empty());
    backgroundBandSettings = saved;
}

TEST_P(ZonePanelBody, ElevationWellsSwapTheirEnds)
{
    Well bravo(2);
    RecordingDisplay d;
    ColumnArea a = column(1000, 1100, 20);
    a.top = -1100;
    a.base = -1000;
    // An elevation well's zone is held as stored and drawn negated: from
    // 1010 to 1030 it stands at -1010 below -1030, its ends and types exchanged.
    ASSERT_EQ(bravo.type, 'O');
    auto zones = list(3, {zone(1010, 1030, "Albian", 1, 4)});
    drawZonePanel(&d, &bravo, zones.get(), a, {});
    std::vector<RecordedFigure> lines = d.figuresOf(RecordedFigure::Line);
    // The top (-1030 m, 70 mm below -1100) gets the wave of the base type.
    auto top = std::find_if(lines.begin(), lines.end(), [](const RecordedFigure& f) {
        return f.points == std::vector<zPoint>{{100, 1200}, {110, 1200}};
    });
    ASSERT_NE(top, lines.end());
    ASSERT_LT(top + 3, lines.end());
    EXPECT_EQ(top[1].points[1], (zPoint{110, 1200}));
    EXPECT_EQ(top[2].points[1], (zPoint{112, 1198}));
    // Its base at -1010 m is short-dashed (the top's type): 12 dashes and the rest.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const RecordedFigure& f) {
                                return f.points[0].y == 1400 && f.points[1].y == 1400 && f.points[0].x >= 110 &&
                                       f.points[1].x <= 290;
                            }),
              13);
}

TEST_P(ZonePanelBody, AgeModeHiatusesSplitLabelsAndAreBlanked)
{
    // Lines of correlation give ages 10 Ma at 1000 m, 20 and 30 Ma at a
    // hiatus at 1500 m, 40 Ma at 2000 m.
    db->exec("INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES (1, 0, 7, 0, 0, 0, 0.5)");
    db->exec("INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (1, 0, 1000, 10, 0), "
             "(1, 0, 1500, 20, 0), (1, 0, 1500, 30, 4), (1, 0, 2000, 40, 0)");
    Well aged(1);
    ColumnArea a = column(1000, 1100, 20, 3);
    a.base = 2000;
    a.scale = 5000;   // 0.2 mm a unit of age x 10
    auto zones = list(3, {zone(1200, 1800, "Turonian")});
    // The zone's ends on the page: its top as the value below a gap, its
    // base as the value above one; the hiatus from 200 to 300 is y 70 to 90.
    aged.setScaleMode({3, "", 0, 0, 0});
    const float top = 50 + 0.2f * (aged.scaleDepth(3, 1200, 'M', "CU", 0) - 100);
    const float base = 50 + 0.2f * (aged.scaleDepth(3, 1800, 'M', "CU", 1) - 100);
    ASSERT_LT(top, 70);
    ASSERT_GT(base, 90);
    for (int colours : {1, 0}) {
        RecordingDisplay d;
        ZoneColumnOptions o;
        o.backgroundColours = colours;
        drawZonePanel(&d, &aged, zones.get(), a, o);
        EXPECT_EQ(boundaryYs(d), (std::vector<int>{int(10 * top), int(10 * base)}));
        // The label in both pieces, centred.
        std::vector<RecordedFigure> t = d.figuresOf(RecordedFigure::Text);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].points[0].y, int(10 * ((top + 70) / 2 - 1.25f)));
        EXPECT_EQ(t[1].points[0].y, int(10 * ((90 + base) / 2 - 1.25f)));
        std::vector<RecordedFigure> white = d.figuresOf(RecordedFigure::Rectangle);
        if (colours) {
            ASSERT_EQ(white.size(), 1u);
            EXPECT_EQ(white[0].points, (std::vector<zPoint>{{100, 700}, {300, 900}}));
        } else {
            EXPECT_TRUE(white.empty());
            const RecordedFigure edge = d.figuresOf(RecordedFigure::Line).back();
            EXPECT_EQ(edge.points, (std::vector<zPoint>{{300, 700}, {300, 900}}));
            EXPECT_EQ(edge.pen.color(), zColor(255, 255, 255));
        }
    }
}

// Two zones meeting at a hiatus: the first runs down to the hiatus's older
// side, where their boundary and the second's age are drawn, on the edge of
// the blank. The blank goes beneath them, over the fills.
TEST_P(ZonePanelBody, ABoundaryAtAHiatusStandsOverItsBlank)
{
    Well& aged = wellWithHiatus();
    const ColumnArea a = hiatusColumn();
    auto zones = list(3, {zone(1200, 1500, "Turonian"), zone(1500, 1800, "Coniacian")});
    RecordingDisplay d;
    ZoneColumnOptions o;
    o.backgroundColours = 1;
    o.plotBoundaryValues = 1;
    drawZonePanel(&d, &aged, zones.get(), a, o);
    const std::vector<RecordedBlank> blanks = recordedBlanks(d);
    ASSERT_EQ(blanks.size(), 1u);
    EXPECT_EQ(blanks[0].top, 700);
    EXPECT_EQ(blanks[0].bottom, 900);
    EXPECT_EQ(boundaryYs(d), (std::vector<int>{580, 900, 900, 1020}));
    EXPECT_GE(expectDataAboveBlanks(d, isTextOrLevelLine), 2);   // the boundary and the age below it
}

// A sub-unit beside one of no thickness (two picks of one sample) where the
// column cannot set its thin zones apart (two others overlap below): the one
// of no thickness is grown over the sub-unit, which still writes its own
// name, or its number that the key lists, or where the key lists nothing
// (a full key, no key panel) its name shortened with the mark.
TEST_P(ZonePanelBody, AZoneOfNoThicknessLeavesItsNeighbourItsName)
{
    for (const int listed : {std::numeric_limits<int>::max(), 0}) {
        SCOPED_TRACE("entries listed: " + std::to_string(listed));
        const std::vector<std::string> names{"CS39", "CS38 transgressive \u00d8len", "Z", "Lower", "Overlap"};
        auto zones = list(3, {zone(1030, 1044.7f, names[0]), zone(1044.7f, 1045.9f, names[1]),
                              zone(1044.7f, 1044.7f, names[2]), zone(1080, 1090, names[3]),
                              zone(1085.29f, 1095, names[4])});
        const ColumnArea area = column(1000, 1100, 12);
        chartKeyList.clear();
        RecordingDisplay d;
        const ZonePlanHold plan = registerZoneKeys(&d, well.get(), zones.get(), area, {});
        chartKeyList.setListed(listed);
        chartKeyList.close();
        drawZonePanel(&d, well.get(), zones.get(), area, {}, plan);
        const std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
        for (const std::string& name : names)
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                    [&](const RecordedFigure& f) { return namesText(f.text, name); }))
                << name << "\n" << d.script();
        // The sub-unit's name stands in what it shows of itself, beside the one of no thickness.
        const std::vector<ShownZone> shown = shownZones(*plan);
        const auto sub =
            std::find_if(shown.begin(), shown.end(), [&](const ShownZone& z) { return z.upperLabel == names[1]; });
        ASSERT_NE(sub, shown.end());
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [&](const RecordedFigure& f) {
                      const zRect box = recordedTextBox(f);
                      return namesText(f.text, names[1]) && box.top >= int(sub->top * 10) - 1 &&
                             box.bottom <= int(sub->bottom * 10) + 1;
                  }),
                  1);
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const RecordedFigure& f) { return shortened(f.text); }),
                  listed == 0 ? 1 : 0);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(boxesOverlap(recordedTextBox(texts[i]), recordedTextBox(texts[j])))
                    << texts[i].text << " and " << texts[j].text;
    }
    chartKeyList.clear();
}

VX_WELL_DRAWING_SUITE(ZonePanelBody);
