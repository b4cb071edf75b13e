// The picks column of a sequence panel: boundaries coloured by surface type,
// systems tracts between picks, and the picks' labels.
#include "chart/SequencePicks.h"
#include "chart/ChartKeyList.h"
#include "model/Surface.h"
#include "tests/chart/BoundaryLetters.h"
#include "tests/chart/WellDrawingFixture.h"
#include "tests/panels/AgeGapBlanks.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const zColor highstand(200, 0, 0), transgressive(0, 160, 0), lowstand(20, 20, 220);

// The colours of the lines drawn straight across the column's middle.
std::vector<zColor> boundaryColours(const RecordingDisplay& d)
{
    std::vector<zColor> v;
    for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Line))
        if (f.points[0].x == 110 && f.points[1].x == 290 && f.points[0].y == f.points[1].y)
            v.push_back(f.pen.color());
    return v;
}

} // namespace

class SequencePicks : public WellDrawingTest {
protected:
    void SetUp() override
    {
        WellDrawingTest::SetUp();
        std::copy(tractColours, tractColours + 3, savedTracts);
        tractColours[highstandTract] = highstand;
        tractColours[transgressiveTract] = transgressive;
        tractColours[lowstandTract] = lowstand;
    }
    void TearDown() override
    {
        std::copy(savedTracts, savedTracts + 3, tractColours);
        WellDrawingTest::TearDown();
    }

    // Picks at the samples of the ids, of the surface types, named "S<id>".
    void addPicks(SQPickList& picks, const std::vector<std::pair<int, int>>& sampleAndType)
    {
        for (auto [sampId, type] : sampleAndType) {
            auto* p = new SQPick(sampId, sampId, "", 3, 0);
            p->sample = sample(sampId);
            p->surface.type = type;
            p->surface.name = "S" + std::to_string(sampId);
            p->surface.age = 0.0f;
            picks.push(p);
        }
    }

    zColor savedTracts[3];
};

TEST_P(SequencePicks, TractsBetweenPicksAndBoundariesBySurfaceType)
{
    SQPickList picks;
    // 1000 m lies above the panel, 1400 m below it.
    addPicks(picks, {{101, 3}, {102, 1}, {103, 2}, {104, 3}, {105, 3}});
    RecordingDisplay d;
    SequencePickOptions o;
    drawSequencePicks(&d, well.get(), &picks, column(1050, 1350, 20), o);

    std::vector<RecordedFigure> tracts = d.figuresOf(RecordedFigure::Polygon);
    ASSERT_EQ(tracts.size(), 4u);
    // Highstand from the panel's top (the pick above it is not drawn) to 1100 m.
    EXPECT_EQ(tracts[0].points, (std::vector<zPoint>{{100, 1000}, {300, 1000}, {300, 500}, {200, 500}}));
    EXPECT_EQ(tracts[0].brush.color(), zColor(255, 150, 150));   // red lightened
    EXPECT_EQ(tracts[1].points, (std::vector<zPoint>{{200, 2000}, {300, 2000}, {300, 1000}, {100, 1000}}));
    EXPECT_EQ(tracts[1].brush.color(), zColor(150, 255, 150));
    EXPECT_EQ(tracts[2].points, (std::vector<zPoint>{{200, 2000}, {300, 2000}, {300, 3000}, {200, 3000}}));
    EXPECT_EQ(tracts[2].brush.color(), zColor(80, 80, 255));
    // The last tract reaches down to the panel's base; the pick below is not drawn.
    EXPECT_EQ(tracts[3].points, (std::vector<zPoint>{{200, 3000}, {300, 3000}, {300, 3500}, {200, 3500}}));
    EXPECT_EQ(tracts[0].pen.width(), 2);

    // Boundaries of the three picks inside the panel, in their surfaces' colours.
    EXPECT_EQ(boundaryColours(d), (std::vector<zColor>{highstand, transgressive, lowstand}));
    EXPECT_EQ(d.texts(), (std::vector<std::string>{"S102", "S103", "S104"}));
}

TEST_P(SequencePicks, LinesOrNeither)
{
    for (int mode : {0, -1}) {
        SQPickList picks;
        addPicks(picks, {{102, 1}, {103, 2}, {104, 3}});
        picks.rewind();
        auto* first = static_cast<SQPick*>(picks.next());
        first->surface.age = 12.345f;
        RecordingDisplay d;
        SequencePickOptions o;
        o.tractMode = mode;
        o.plotBoundaryValues = 1;
        o.plotAges = 1;
        drawSequencePicks(&d, well.get(), &picks, column(1050, 1350, 20), o);
        EXPECT_EQ(d.count(RecordedFigure::Polygon), 0) << mode;
        if (mode == 0)
            EXPECT_EQ(boundaryColours(d), (std::vector<zColor>(3, zColor(0, 0, 0))));
        else
            EXPECT_TRUE(boundaryColours(d).empty());
        // Depths (one decimal for sidewall cores and logs, two for cores),
        // the age and the names still appear.
        EXPECT_EQ(d.texts(), (std::vector<std::string>{"1100.0", "12.35", "S102", "1200.00", "S103", "1300.0",
                                                        "S104"}))
            << mode;
    }
}

TEST_P(SequencePicks, NoTractBetweenATransgressiveAndAHighstandSurface)
{
    for (auto types : {std::pair{2, 1}, std::pair{2, 2}, std::pair{1, 1}}) {
        SQPickList picks;
        addPicks(picks, {{102, types.first}, {103, types.second}});
        RecordingDisplay d;
        drawSequencePicks(&d, well.get(), &picks, column(1050, 1350, 20), {});
        EXPECT_EQ(d.count(RecordedFigure::Polygon), types.first == 1 ? 1 : 0) << types.first << types.second;
    }
}

TEST_P(SequencePicks, QualifierAndTextOfThePick)
{
    SQPickList picks;
    addPicks(picks, {{102, 1}, {103, 2}});
    picks.rewind();
    auto* first = static_cast<SQPick*>(picks.next());
    first->qualifier = '?';
    auto* second = static_cast<SQPick*>(picks.next());
    second->inf = "sb 2";
    second->qualifier = '~';
    RecordingDisplay d;
    drawSequencePicks(&d, well.get(), &picks, column(1050, 1350, 20), {});
    EXPECT_EQ(d.texts(), (std::vector<std::string>{"?S102", "~sb 2"}));
    // Centred above the line in two thirds of the font size.
    const RecordedFigure label = d.figuresOf(RecordedFigure::Text).at(0);
    EXPECT_EQ(label.font.height, 16);
    EXPECT_NEAR(label.points[0].y, 982, 1);   // 100 mm less 1.6 mm of text and 0.2 mm
}

// A pick at a hiatus stands on its older side, its line on the blank's
// edge: the blank cuts the tracts beneath the picks, not the picks. Its name
// would stand above its line in the hiatus's band, where nothing is
// written: the chart key names the pick by its age instead.
TEST_P(SequencePicks, APickAtAHiatusStandsOverItsBlank)
{
    db->exec("INSERT INTO LOC (well_id, interp_id, std_id, red, green, blue, linewidth) VALUES (1, 0, 7, 0, 0, 0, 0.5)");
    db->exec("INSERT INTO LOCNODE (well_id, interp_id, depth, csu, bnd) VALUES (1, 0, 1000, 10, 0), "
             "(1, 0, 1200, 20, 0), (1, 0, 1200, 30, 4), (1, 0, 1400, 40, 0)");
    Well aged(1);
    aged.loadSamples(0);
    // Mapped by age, as the chart maps its wells.
    aged.setScaleMode({3, "", 0, 0, 0});
    SQPickList picks;
    for (auto [sampId, type] : std::vector<std::pair<int, int>>{{102, 1}, {103, 2}, {104, 3}}) {
        auto* p = new SQPick(sampId, sampId, "", 3, 0);
        for (Sample* s : aged.samples.samples())
            if (s->samp_id == sampId)
                p->sample = s;
        p->surface.type = type;
        p->surface.name = "S" + std::to_string(sampId);
        picks.push(p);
    }
    ColumnArea a = column(1000, 1400, 20, 3);
    a.scale = 5000;   // 10 Ma at y 50, 0.2 mm a unit: the hiatus from y 70 to 90
    RecordingDisplay d;
    SequencePickOptions o;
    o.plotBoundaryValues = 1;
    drawSequencePicks(&d, &aged, &picks, a, o);
    const std::vector<RecordedBlank> blanks = recordedBlanks(d);
    ASSERT_EQ(blanks.size(), 1u);
    EXPECT_EQ(blanks[0].top, 700);
    EXPECT_EQ(blanks[0].bottom, 900);
    const std::vector<std::string> texts = d.texts();
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "S103"), texts.end());
    EXPECT_GE(expectDataAboveBlanks(d, isTextOrLevelLine), 1);   // the line on its edge
    for (const RecordedFigure& f : d.figuresOf(RecordedFigure::Text)) {
        const zRect box = recordedTextBox(f);
        EXPECT_FALSE(box.bottom > 701 && box.top < 899) << f.text << " in the blank";
    }
    chartKeyList.clear();
    registerSequencePickKeys(&d, &aged, &picks, a, o);
    ASSERT_EQ(chartKeyList.entries().size(), 1u);
    EXPECT_EQ(chartKeyList.entries()[0].text, "S103 (" + aged.name() + " 30.00 Ma)");
    EXPECT_FALSE(chartKeyList.entries()[0].numberShown);
    chartKeyList.clear();
}

// Whether a pick writes its depth and age is decided where its texts stand
// once near picks are moved apart: two picks a metre apart (a millimetre at
// 1:1000, less than the texts' height) both write theirs, none over another.
TEST_P(SequencePicks, NearPicksWriteTheirDepthsAndAgesWhereTheirTextsStand)
{
    db->exec("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (106, 1, 1100.7, 1100.7, 'CU')");
    well = std::make_unique<Well>(1);
    well->loadSamples(0);
    for (bool elevation : {false, true}) {
        SCOPED_TRACE(elevation ? "listed from the deepest" : "listed from the top");
        SQPickList picks;
        addPicks(picks, elevation ? std::vector<std::pair<int, int>>{{106, 2}, {102, 1}}
                                  : std::vector<std::pair<int, int>>{{102, 1}, {106, 2}});
        picks.rewind();
        while (auto* p = static_cast<SQPick*>(picks.next()))
            p->surface.age = p->sample->samp_id == 102 ? 12.345f : 12.9f;
        RecordingDisplay d;
        SequencePickOptions o;
        o.plotBoundaryValues = 1;
        o.plotAges = 1;
        drawSequencePicks(&d, well.get(), &picks, column(1050, 1350, 20), o);
        std::vector<std::string> texts = d.texts();
        std::sort(texts.begin(), texts.end());
        EXPECT_EQ(texts, (std::vector<std::string>{"1100.0", "1101", "12.35", "12.90", "S102", "S106"}));
        const std::vector<RecordedFigure> figures = d.figuresOf(RecordedFigure::Text);
        for (std::size_t i = 0; i < figures.size(); ++i)
            for (std::size_t j = i + 1; j < figures.size(); ++j)
                EXPECT_FALSE(boxesOverlap(recordedTextBox(figures[i]), recordedTextBox(figures[j])))
                    << figures[i].text << " and " << figures[j].text;
    }
}

// The bold letter of a boundary (types beyond the usual three) stands on its
// line in the column's middle; the pick's depth and age below it and its
// name or key number above it keep clear of it, near picks or not.
TEST_P(SequencePicks, BoundaryLettersStandClearOfDepthsAgesAndKeyNumbers)
{
    db->exec("INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES (106, 1, 1104, 1104, 'CU')");
    well = std::make_unique<Well>(1);
    well->loadSamples(0);
    for (int type : {5, 6, 7, 8, 9, 12}) {
        SCOPED_TRACE("boundary type " + std::to_string(type));
        SQPickList picks;
        addPicks(picks, {{102, 1}, {106, 2}, {103, 3}, {104, 1}});
        picks.rewind();
        int n = 0;
        while (auto* p = static_cast<SQPick*>(picks.next())) {
            p->bnd = type;
            p->surface.age = 20.7f + float(n);
            // A name too long for the column goes to the key as its number.
            if (n++ == 2)
                p->surface.name = "Maximum flooding surface 29";
        }
        RecordingDisplay d;
        SequencePickOptions o;
        o.plotBoundaryValues = 1;
        o.plotAges = 1;
        o.fontSize = 3.0f;
        drawSequencePicks(&d, well.get(), &picks, column(1050, 1350, 12), o);
        const std::vector<RecordedFigure> texts = d.figuresOf(RecordedFigure::Text);
        int written = 0;
        bool number = false;
        for (const RecordedFigure& f : texts)
            if (f.font.weight < 700) {
                ++written;
                number = number || f.text.rfind('*', 0) == 0;
            }
        const int letters = expectLettersOverNoText(texts);
        EXPECT_EQ(letters, 4);
        // Four depths, four ages and four names or numbers.
        EXPECT_EQ(written, 12) << d.script();
        EXPECT_TRUE(number);
    }
}

TEST_P(SequencePicks, NothingWithoutAWell)
{
    SQPickList picks;
    addPicks(picks, {{102, 1}, {103, 2}});
    RecordingDisplay d;
    drawSequencePicks(&d, nullptr, &picks, column(1050, 1350, 20), {});
    EXPECT_TRUE(d.figures().empty());
}

VX_WELL_DRAWING_SUITE(SequencePicks);
