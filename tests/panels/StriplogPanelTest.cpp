// The biostratigraphy striplog against small wells on a fresh database of
// either kind: the analyses its header lists (all, or one analyst's by key),
// where rows, taxa and arrows land, the footnotes and their block, feet and
// elevation wells, and the stored text with its analyst budget.
//
// Wells: 1 "Alpha 1" in metres, 2 "Feet 1" in feet, 3 "Ridge 1" an elevation
// well. Analyst ABC (user 1) made analyses 10 and 11 ("ABC/2") of well 1, XY
// (user 2) analysis 12 and the palynology analysis 15; the analysis ids are
// not the users' ids.
#include "chart/ChartKeyList.h"
#include "db/Database.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "chart/ColourFunctions.h"
#include "panels/StriplogPanel.h"
#include "tests/chart/ChartTestSettings.h"
#include "tests/panels/StoredPanels.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using Fig = RecordedFigure;

// Measures with a metric of its own, the monospaced face wider than the
// others, and keeps the texts it was asked to measure.
class OwnMetricDisplay : public RecordingDisplay {
public:
    zDimension getTextDim(const char* text, int length) override
    {
        measured.emplace_back(text, static_cast<std::size_t>(length));
        const zFont* f = font();
        const int height = f ? std::abs(f->logFont().height) : 35;
        const int advance = f && f->logFont().faceName == "Courier New" ? height * 3 / 4 : height * 2 / 3;
        return {length * advance, height};
    }
    const void* textMeasuring() const override
    {
        static const char ownMetric = 0;
        return &ownMetric;
    }
    std::vector<std::string> measured;
};

// Everything a drawing shows: its figures, and each text's font and colour.
std::string shown(const RecordingDisplay& d)
{
    std::string out = d.script();
    for (const Fig& f : d.figuresOf(Fig::Text))
        out += " " + std::to_string(f.font.height) + (f.font.italic ? "i" : "") + "," +
               std::to_string(f.textColor.red()) + "," + std::to_string(f.textColor.green());
    return out;
}

// A text's width as the display measured it.
int measuredWidth(const Fig& f)
{
    RecordingDisplay d;
    zFont font(f.font);
    d.pushFont(&font);
    const int width = d.getTextDim(f.text.c_str(), static_cast<int>(f.text.size())).width;
    d.popFont();
    return width;
}

class StriplogPanelDb : public SchemaTest {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        SchemaTest::SetUp();
        for (const char* sql : fixtureRows)
            run(sql);
        for (int id : {1, 2, 3})
            ensureWellLoaded(id);
    }
    void TearDown() override
    {
        wellList.deleteWells();
        SchemaTest::TearDown();
    }

    // At x 10 on the page's top, 1 mm a metre (1:1000) below 900 m, 24 mm
    // wide: one taxon a line after the 7 mm depth texts ("1110.00"). Upright names for whole texts.
    std::unique_ptr<StriplogPanel> panel(int wellId, float top = 900.0f, float base = 2600.0f, char units = 'M',
                                         int all = 1, std::vector<std::string> analysts = {})
    {
        auto p = std::make_unique<StriplogPanel>(top, base, units, 1000.0f, 0, 0.0f);
        p->x = 10.0f;
        p->setColumnWidth(24.0f);
        p->useItalics = 0;
        p->allAnalysts = all;
        p->analysts = std::move(analysts);
        p->loadData(wellId, 'M');
        return p;
    }

    // The texts written at a logical y (the text's top), in order.
    static std::vector<std::string> textsAt(const RecordingDisplay& d, int top)
    {
        std::vector<std::string> out;
        for (const Fig& f : d.figuresOf(Fig::Text))
            if (f.points[0].y == top)
                out.push_back(f.text);
        return out;
    }
    // The header's analyses lines as drawn: each analyst, in its colour, and the line after it.
    static std::vector<std::string> analysesLines(const RecordingDisplay& d)
    {
        std::vector<std::string> out;
        const auto texts = d.figuresOf(Fig::Text);
        for (std::size_t i = 1; i < texts.size(); ++i)
            if (texts[i].text.rfind(": ", 0) == 0 && texts[i].points[0].y == texts[i - 1].points[0].y) {
                const zColor c = texts[i - 1].textColor;
                out.push_back(texts[i - 1].text + " (" + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
                              std::to_string(c.b) + ")" + texts[i].text);
            }
        return out;
    }
    static bool wrote(const RecordingDisplay& d, const std::string& text)
    {
        const auto t = d.texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // Arrow heads at the right edge x (logical): the upper barb of each arrow.
    static std::vector<int> arrowsAt(const RecordingDisplay& d, int right)
    {
        std::vector<int> ys;
        for (const Fig& f : d.figuresOf(Fig::Line))
            if (f.points[1].x == right && f.points[0].x == right - 5 && f.points[0].y == f.points[1].y - 5)
                ys.push_back(f.points[1].y);
        return ys;
    }

    static constexpr const char* fixtureRows[] = {
        "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'F1'), (3, 'R1')",
        "INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('A1', 'Alpha 1', 'W', 'M', 1), "
        "('F1', 'Feet 1', 'W', 'F', 1), ('R1', 'Ridge 1', 'O', 'M', 1)",
        "INSERT INTO USERDEF (user_id, name, abr, disc, user_priv, COLOUR) VALUES "
        "(1, 'Anne B', 'ABC', 'M', 1, '255,0,0'), (2, 'Xavier Y', 'XY', 'M', 1, '0,0,255')",
        "INSERT INTO ANALY_HDR (analy_id, well_id, analyst, disc_id, analy_no, date_from, date_to, comments) VALUES "
        "(10, 1, 1, 'M', 1, '2021-03-04', '2021-05-06', 'First pass'), "
        "(11, 1, 1, 'M', 2, '2022-01-02', NULL, 'Second look'), "
        "(12, 1, 2, 'M', 1, NULL, NULL, 'Review'), "
        "(13, 2, 2, 'M', 1, NULL, NULL, 'Feet'), (14, 3, 2, 'M', 1, NULL, NULL, 'Ridge'), "
        "(15, 1, 2, 'P', 1, NULL, NULL, 'Pollen')",
        "INSERT INTO GENUS (gen_id, cat_mnem, genus) VALUES (1, 'FORAM', 'Gen')",
        "INSERT INTO SPECIES (spec_id, gen_id, species) VALUES (1, 1, 'aa'), (2, 1, 'bb'), (3, 1, 'cc'), "
        "(4, 1, 'dd'), (5, 1, 'ee'), (6, 1, 'ff'), (7, 1, 'gg'), (8, 1, 'hh')",
        // 101 to 103 rows 2.0 and 2.3 mm apart; 104 a sidewall core with
        // eight taxa 10 mm above the core 105 (ABC/2); 106 deep (XY); 107
        // holds pollen only. 202 and 302 stand half a metre from the feet and
        // elevation wells' first rows.
        "INSERT INTO SAMPLES (samp_id, well_id, top_depth, base_depth, type) VALUES "
        "(101, 1, 1000, 1000, 'CU'), (102, 1, 1002, 1002, 'CU'), (103, 1, 1004.3, 1004.3, 'CU'), "
        "(104, 1, 1100, 1100, 'SC'), (105, 1, 1110, 1110, 'CO'), (106, 1, 2500.3, 2500.3, 'CU'), "
        "(107, 1, 1050, 1050, 'CU'), (201, 2, 1000, 1000, 'CU'), (202, 2, 1000.5, 1000.5, 'CU'), "
        "(301, 3, 1200, 1200, 'CU'), (302, 3, 1200.5, 1200.5, 'CU')",
        "INSERT INTO SMPDTL (samp_id, well_id, analy_id, modified) VALUES "
        "(101, 1, 10, '2021-03-05'), (102, 1, 10, '2021-03-06'), (103, 1, 10, '2021-04-07'), "
        "(104, 1, 10, '2021-03-08'), (105, 1, 11, '2022-01-03'), (106, 1, 12, '2020-12-31'), "
        "(107, 1, 15, NULL), (201, 2, 13, NULL), (202, 2, 13, NULL), (301, 3, 14, NULL), (302, 3, 14, NULL)",
        "INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, abund, marker, medium) "
        "VALUES (101, 1, 10, 1, 'I', 'P', NULL, 'Y', 5), (101, 1, 10, 3, 'R', 'P', 'C', 'N', 0), "
        "(102, 1, 10, 2, 'I', 'P', NULL, 'N', 7), (103, 1, 10, 2, 'I', '?', NULL, 'N', 2)",
        "INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, abund, marker, medium) "
        "VALUES (104, 1, 10, 1, 'I', 'P', NULL, 'N', 1), (104, 1, 10, 2, 'I', 'P', NULL, 'N', 1), "
        "(104, 1, 10, 4, 'I', 'P', NULL, 'N', 1), (104, 1, 10, 5, 'I', 'P', NULL, 'N', 1), "
        "(104, 1, 10, 6, 'I', 'P', NULL, 'N', 1), (104, 1, 10, 7, 'I', 'P', NULL, 'N', 1), "
        "(104, 1, 10, 8, 'I', 'P', NULL, 'N', 1), (104, 1, 10, 3, 'I', 'P', NULL, 'N', 1)",
        "INSERT INTO TAXONOCC (samp_id, well_id, analy_id, spec_id, status, ident_type, abund, marker, medium) "
        "VALUES (105, 1, 11, 5, 'I', 'P', 'R', 'N', 0), (106, 1, 12, 6, 'I', 'P', NULL, 'N', 3), "
        "(107, 1, 15, 7, 'I', 'P', NULL, 'N', 1), (201, 2, 13, 1, 'I', 'P', NULL, 'N', 4), "
        "(202, 2, 13, 2, 'I', 'P', NULL, 'N', 6), (301, 3, 14, 1, 'I', 'P', NULL, 'N', 4), "
        "(302, 3, 14, 2, 'I', 'P', NULL, 'N', 6)",
    };

    ChartSettingsGuard settings;
};

} // namespace

// Every analysis of the discipline is listed by its own record, whatever the
// users' ids; one analyst chosen as "ABC/2" shows that analysis alone.
TEST_P(StriplogPanelDb, AnalysesListedAndOneAnalystByKey)
{
    auto all = panel(1);
    std::vector<std::string> listed;
    for (const AnalystHeader& a : all->analyses())
        listed.push_back(a.analyst + " " + std::to_string(a.analy_no) + " " + a.comments);
    EXPECT_EQ(listed, (std::vector<std::string>{"ABC 1 First pass", "ABC 2 Second look", "XY 1 Review"}));
    all->setColumnWidth(120.0f);
    all->colourByAnalyst = 1;
    clearUserColours();
    RecordingDisplay d;
    all->draw(&d, nullptr);
    EXPECT_EQ(analysesLines(d), (std::vector<std::string>{"ABC (255,0,0): 04-Mar-2021 - 06-May-2021, First pass",
                                                          "ABC (255,0,0): 02-Jan-2022 - , Second look",
                                                          "XY (0,0,255): Review"}))
        << d.script();
    // Too wide for the panel less 13 mm: the chart key number instead, the same twice.
    all->setColumnWidth(24.0f);
    RecordingDisplay narrow, again;
    all->draw(&narrow, nullptr);
    all->draw(&again, nullptr);
    EXPECT_TRUE(wrote(narrow, "*1"));
    EXPECT_TRUE(wrote(again, "*1"));
    EXPECT_FALSE(wrote(again, "*3"));

    auto second = panel(1, 900.0f, 2600.0f, 'M', 0, {"ABC/2"});
    ASSERT_EQ(second->analyses().size(), 1u);
    EXPECT_EQ(second->analyses()[0].comments, "Second look");
    second->setColumnWidth(60.0f);
    RecordingDisplay one;
    second->draw(&one, nullptr);
    // Only the core of analysis 11 has a row: its symbol's circle, its depth
    // and analyst (in the analyst's colour), its one taxon.
    EXPECT_EQ(one.count(Fig::Ellipse), 1) << one.script();
    EXPECT_EQ(textsAt(one, 2805), (std::vector<std::string>{"1110.00", "ABC/2", "Gen ee", "R"})) << one.script();
    EXPECT_FALSE(wrote(one, "1000"));
    EXPECT_FALSE(wrote(one, "2500"));
    for (const Fig& f : one.figuresOf(Fig::Text))
        if (f.text == "ABC/2")
            EXPECT_EQ(f.textColor, zColor(255, 0, 0));

    // Two analysts listed: the rows of XY's analysis are left out.
    auto two = panel(1, 900.0f, 2600.0f, 'M', 0, {"ABC", "ABC/2"});
    two->setColumnWidth(60.0f);
    RecordingDisplay some;
    two->draw(&some, nullptr);
    EXPECT_TRUE(wrote(some, "1000"));
    EXPECT_TRUE(wrote(some, "1110.00"));
    EXPECT_FALSE(wrote(some, "2500"));

    // Chosen analysts name their header lines, in their colours, as all analysts do.
    for (const auto& [chosen, lines] : std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>{
             {{"ABC/2"}, {"ABC (255,0,0): 02-Jan-2022 - , Second look"}},
             {{"XY", "ABC"},
              {"XY (0,0,255): Review", "ABC (255,0,0): 04-Mar-2021 - 06-May-2021, First pass"}},
         }) {
        auto some = panel(1, 900.0f, 2600.0f, 'M', 0, chosen);
        some->setColumnWidth(120.0f);
        some->colourByAnalyst = 1;
        RecordingDisplay header;
        some->draw(&header, nullptr);
        EXPECT_EQ(analysesLines(header), lines) << header.script();
    }
}

// Rows 2.0 mm apart: the second is a whole-row footnote with its tick and
// arrow; the next, 2.3 mm below it, is written. The marker is red, the
// doubtful taxon marked "?"; the reworked one does not fit and is footnoted.
TEST_P(StriplogPanelDb, CollidingRowsAndColours)
{
    auto p = panel(1);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // The widest depth text is 7 mm: taxa start at 10 + 2 + 2.5 + 7 = 21.5 mm.
    EXPECT_EQ(textsAt(d, 1705), (std::vector<std::string>{"1000", "Gen aa", "5"})) << d.script();
    EXPECT_TRUE(textsAt(d, 1725).empty()) << d.script();
    EXPECT_EQ(textsAt(d, 1747), (std::vector<std::string>{"1004", "?Gen bb", "2"})) << d.script();
    for (const Fig& f : d.figuresOf(Fig::Text))
        if (f.text == "Gen aa" && f.points[0].y == 1705) {
            EXPECT_EQ(f.textColor, zColor(255, 0, 0));
            EXPECT_EQ(f.points[0].x, 215);
        }
    // The row tick of 102 and the arrows of 101 (overflow) and 102.
    EXPECT_EQ(arrowsAt(d, 340), (std::vector<int>{1715, 1735, 2783}));
    ASSERT_EQ(p->footnotes().size(), 3u);
    EXPECT_EQ(p->footnotes()[1].sample->samp_id, 102);
    EXPECT_EQ(p->footnotes()[1].wholeRow, 1);
    ASSERT_EQ(p->footnotes()[0].occurrences.size(), 1u);
    EXPECT_EQ(p->footnotes()[0].occurrences[0]->status, 'R');

    // Markers only: the row without a marker shows nothing at all.
    p->markersOnly = 1;
    RecordingDisplay markers;
    p->draw(&markers, nullptr);
    EXPECT_EQ(textsAt(markers, 1705), (std::vector<std::string>{"1000", "Gen aa", "5"}));
    EXPECT_TRUE(textsAt(markers, 1747).empty()) << markers.script();
    EXPECT_TRUE(wrote(markers, "Only marker occurrences plotted"));
}

// Eight taxa in a 24 mm panel, the next row 10 mm lower: four lines 2.3 mm
// apart (first downhole occurrences first), one arrow on the fourth, and the
// other four taxa in one footnote, which the block lists whatever part of the
// chart was repainted last.
TEST_P(StriplogPanelDb, LongRowWrapsToFourLinesAndFootnotes)
{
    auto p = panel(1);
    RecordingDisplay d;
    p->draw(&d, nullptr);
    // The row at 1100 m: y = 271.5 mm, texts 1 mm higher.
    EXPECT_EQ(textsAt(d, 2705), (std::vector<std::string>{"1100.0", "Gen cc", "1"})) << d.script();
    EXPECT_EQ(textsAt(d, 2727), (std::vector<std::string>{"Gen dd", "1"}));
    EXPECT_EQ(textsAt(d, 2750), (std::vector<std::string>{"Gen ee", "1"}));
    EXPECT_EQ(textsAt(d, 2773), (std::vector<std::string>{"Gen ff", "1"}));
    EXPECT_EQ(arrowsAt(d, 340).back(), 2783);
    ASSERT_EQ(p->footnotes().size(), 3u);
    std::vector<int> failed;
    for (const Fssabnd* o : p->footnotes()[2].occurrences)
        failed.push_back(o->spec_id);
    EXPECT_EQ(failed, (std::vector<int>{7, 8, 1, 2}));

    // Only the top of the chart repainted: the row is not written, yet the
    // footnote block is complete.
    const zRect top{0, 0, 250, 100};
    RecordingDisplay part;
    p->draw(&part, &top);
    EXPECT_FALSE(wrote(part, "1100.0"));
    RecordingDisplay notes;
    const float height = p->drawFootnotes(&notes, 5.0f, 150.0f, 195.0f);
    EXPECT_TRUE(wrote(notes, "Striplog Footnotes for well: Alpha 1 (Micro)")) << notes.script();
    EXPECT_EQ(notes.texts(), (std::vector<std::string>{"Striplog Footnotes for well: Alpha 1 (Micro)", "1000",
                                                       "Gen cc", "C", "1002", "Gen bb", "7", "1100.0", "Gen aa",
                                                       "1", ", Gen bb", "1", ", Gen gg", "1", ", Gen hh", "1"}))
        << notes.script();
    // Title 6.4 mm, three footnote lines of 3.2 mm and the closing 3.2 mm.
    EXPECT_NEAR(height, 6.4f + 3.2f * 4, 0.001f);
    // The frame closes at the block's height: the next block starts there.
    const auto lines = notes.figuresOf(Fig::Line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[lines.size() - 2].points[1].y, static_cast<int>((150.0f + height) * 10.0f));

    // A window or a printed page over part of the block draws only the lines
    // it shows (the title at 156.4 mm, the lines at 159.6, 162.8 and 166 mm),
    // and the block keeps its height wherever it stands.
    struct Shown {
        const char* name;
        zRect area;
        std::vector<std::string> texts;
    };
    const Shown shown[] = {
        {"below the block", {0, 180, 250, 300}, {}},
        {"above the block", {0, 0, 250, 140}, {}},
        {"beside the block", {205, 140, 400, 200}, {}},
        {"the last line", {0, 168, 250, 172},
         {"1100.0", "Gen aa", "1", ", Gen bb", "1", ", Gen gg", "1", ", Gen hh", "1"}},
        {"the whole block", {0, 140, 250, 200}, notes.texts()},
    };
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.name);
        RecordingDisplay window;
        EXPECT_FLOAT_EQ(p->drawFootnotes(&window, 5.0f, 150.0f, 195.0f, &s.area), height);
        EXPECT_EQ(window.texts(), s.texts) << window.script();
    }

    p->plotFootnotes = 0;
    RecordingDisplay none;
    EXPECT_EQ(p->drawFootnotes(&none, 5.0f, 150.0f, 195.0f), 0.0f);
    EXPECT_TRUE(none.figures().empty());
}

// Without rows the header gives today and 1 January 1900, month names in
// English; a feet well and an elevation well place their rows by their unit.
TEST_P(StriplogPanelDb, NoRowsFeetAndElevationWells)
{
    auto empty = panel(1, 100.0f, 200.0f);
    RecordingDisplay d;
    empty->draw(&d, nullptr);
    EXPECT_TRUE(wrote(d, "Date analysed: from " + RWDate::today().asString("%d-%b-%Y") + " to 01-Jan-1900"));
    EXPECT_TRUE(empty->footnotes().empty());
    EXPECT_EQ(empty->drawFootnotes(&d, 5.0f, 150.0f, 195.0f), 0.0f);

    // The dates of the rows, in English on a German machine too.
    const bool german = std::setlocale(LC_TIME, "de_DE.UTF-8") != nullptr;
    auto all = panel(1);
    RecordingDisplay dated;
    all->draw(&dated, nullptr);
    std::setlocale(LC_TIME, "C");
    EXPECT_TRUE(wrote(dated, "Date analysed: from 31-Dec-2020 to 03-Jan-2022")) << german << dated.script();

    // 1000 m is 3280.84 ft: 3280.84 - 3000 ft = 85.6 m below the top.
    auto feet = panel(2, 3000.0f, 3500.0f, 'F');
    RecordingDisplay f;
    feet->draw(&f, nullptr);
    EXPECT_EQ(textsAt(f, 1560), (std::vector<std::string>{"3281", "Gen aa", "4"})) << f.script();

    // The elevation well's range is held negated: 1300 m up to 1100 m.
    auto ridge = panel(3, -1300.0f, -1100.0f);
    RecordingDisplay r;
    ridge->draw(&r, nullptr);
    EXPECT_EQ(textsAt(r, 1705), (std::vector<std::string>{"-1200", "Gen aa", "4"})) << r.script();
}

// The texts of each line, in the rows and in the footnote block alike, stand
// one after the other: the taxa begin after the depth and the analyst as
// measured in the font they are written in, which is larger in the block.
TEST_P(StriplogPanelDb, NoTextOfALineOverprintsTheOneBefore)
{
    struct Case {
        const char* name;
        int well;
        float top, base;
        char units;
        int all;
        std::vector<std::string> analysts;
    };
    const Case cases[] = {
        {"metre well", 1, 900.0f, 2600.0f, 'M', 1, {}},
        {"metre well with its analysts", 1, 900.0f, 2600.0f, 'M', 0, {"ABC", "ABC/2", "XY"}},
        {"feet well", 2, 3000.0f, 3500.0f, 'F', 1, {}},
        {"elevation well", 3, -1300.0f, -1100.0f, 'M', 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = panel(c.well, c.top, c.base, c.units, c.all, c.analysts);
        RecordingDisplay rows, block;
        p->draw(&rows, nullptr);
        ASSERT_GT(p->drawFootnotes(&block, 5.0f, 300.0f, 195.0f), 0.0f);
        for (const RecordingDisplay* d : {&rows, &block}) {
            std::map<int, std::vector<Fig>> lines;
            for (const Fig& f : d->figuresOf(Fig::Text))
                lines[f.points[0].y].push_back(f);
            int checked = 0;
            for (auto& [y, texts] : lines) {
                std::sort(texts.begin(), texts.end(),
                          [](const Fig& a, const Fig& b) { return a.points[0].x < b.points[0].x; });
                // An abundance stands 0.05 mm after its name: a tenth of a
                // millimetre of rounding is not an overprint.
                for (std::size_t i = 1; i < texts.size(); ++i, ++checked)
                    EXPECT_GE(texts[i].points[0].x, texts[i - 1].points[0].x + measuredWidth(texts[i - 1]) - 1)
                        << "'" << texts[i - 1].text << "' and '" << texts[i].text << "' at y " << y;
            }
            EXPECT_GT(checked, 0);
        }
    }
}

// A panel drawn once and then changed draws what a panel made with the
// change draws: nothing of an earlier drawing outlives a change of the
// panel's settings, scale, range or place, of its data or the well's, of the
// well's depth mapping, the chart's font or the display's measures.
TEST_P(StriplogPanelDb, AChangeShowsAtTheNextPaint)
{
    struct Change {
        const char* name;
        std::function<void(StriplogPanel&)> apply;
        int depthMode = 0;
        bool measuredOtherwise = false;   // drawn first on a display that measures otherwise
        std::function<void()> prepare = [] {};
    };
    // A palynology panel of the same well, its data loaded before the first drawing.
    std::unique_ptr<StriplogPanel> pollen;
    auto loadPollen = [&] {
        pollen = std::make_unique<StriplogPanel>(900.0f, 2600.0f, 'M', 1000.0f, 0, 0.0f);
        pollen->depthMode = 2;
        pollen->loadData(1, 'P');
    };
    const Change changes[] = {
        {"scale", [](StriplogPanel& p) { p.setScale(2000.0f); }},
        {"top of the range", [](StriplogPanel& p) { p.setTopDepth(950.7f); }},
        {"moved down the page", [](StriplogPanel& p) { p.y += 20.29f; }},
        {"column width", [](StriplogPanel& p) { p.setColumnWidth(40.0f); }},
        {"markers only", [](StriplogPanel& p) { p.markersOnly = 1; }},
        {"abundances as recorded in words", [](StriplogPanel& p) { p.abundanceDisplay = 2; }},
        {"markers not grouped first", [](StriplogPanel& p) { p.groupMarkersAndFdo = 0; }},
        {"one analyst",
         [](StriplogPanel& p) {
             p.allAnalysts = 0;
             p.analysts = {"ABC"};
         }},
        {"equally spaced samples",
         [](StriplogPanel& p) {
             // As Chart Properties applies a scale type.
             p.depthMode = 2;
             p.setDepthRange(p.topDepth, p.baseDepth, p.scale, p.units);
             mapAsItsChart(p);
         }},
        {"the chart's font", [](StriplogPanel&) { chartFontFace = "Courier New"; }},
        {"reloaded after the database changed",
         [this](StriplogPanel& p) {
             run("UPDATE TAXONOCC SET medium = 9 WHERE samp_id = 101 AND spec_id = 1");
             p.reload();
         }},
        {"the well read again for another panel",
         [this](StriplogPanel&) {
             run("UPDATE TAXONOCC SET medium = 8 WHERE samp_id = 102 AND spec_id = 2");
             panel(1)->reload();
         }},
        {"the well's spacing made for a palynology panel beside it",
         [&](StriplogPanel& p) { mapAsTheirChart({&p, pollen.get()}, 2); }, 2, false, loadPollen},
        {"a display that measures otherwise", [](StriplogPanel&) {}, 0, true},
    };
    auto drawing = [](StriplogPanel& p, RecordingDisplay& d) {
        p.draw(&d, nullptr);
        p.drawFootnotes(&d, 5.0f, 300.0f, 195.0f);
        return shown(d);
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        chartFontFace = "Arial";
        wellList.deleteWells();
        for (int id : {1, 2, 3})
            ensureWellLoaded(id);
        c.prepare();
        auto p = panel(1);
        p->depthMode = c.depthMode;
        mapAsItsChart(*p);
        RecordingDisplay plain;
        OwnMetricDisplay own;
        const std::string before = drawing(*p, c.measuredOtherwise ? plain : own);
        c.apply(*p);
        OwnMetricDisplay after;
        const std::string changed = drawing(*p, after);
        EXPECT_NE(changed, before);

        auto fresh = panel(1);
        fresh->depthMode = c.depthMode;
        mapAsItsChart(*fresh);
        c.apply(*fresh);
        OwnMetricDisplay expected;
        EXPECT_EQ(changed, drawing(*fresh, expected));
    }
}

// Once laid out, a paint measures only what it writes: a window below the
// footnote block or above the rows measures no depth and no taxon.
TEST_P(StriplogPanelDb, AWindowMeasuresOnlyWhatItShows)
{
    auto p = panel(1);
    OwnMetricDisplay d;
    p->draw(&d, nullptr);
    const float height = p->drawFootnotes(&d, 5.0f, 300.0f, 195.0f);
    ASSERT_GT(height, 0.0f);
    auto measuredRowTexts = [](const OwnMetricDisplay& w) {
        std::vector<std::string> rowTexts;
        for (const std::string& t : w.measured)
            if (t.rfind("Gen", 0) == 0 || t.rfind(", Gen", 0) == 0 || t.rfind("?Gen", 0) == 0 ||
                (!t.empty() && std::isdigit(static_cast<unsigned char>(t[0]))))
                rowTexts.push_back(t);
        return rowTexts;
    };

    const zRect below{0, 300 + static_cast<int>(height) + 5, 250, 600};
    OwnMetricDisplay under;
    EXPECT_FLOAT_EQ(p->drawFootnotes(&under, 5.0f, 300.0f, 195.0f, &below), height);
    EXPECT_TRUE(under.measured.empty()) << under.measured.size();
    EXPECT_TRUE(under.texts().empty());

    const zRect header{0, 0, 250, 60};
    OwnMetricDisplay top;
    p->draw(&top, &header);
    p->drawFootnotes(&top, 5.0f, 300.0f, 195.0f, &header);
    EXPECT_TRUE(measuredRowTexts(top).empty()) << ::testing::PrintToString(measuredRowTexts(top));
    EXPECT_TRUE(wrote(top, "First downhole occurrences are underlined"));
}

TEST(StriplogAnalysts, StoredBudgetKeepsNineteenOfTwentyFourLetterAnalysts)
{
    std::vector<std::string> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.push_back("A" + std::string(1, char('A' + i)) + "CD");
    const std::string text = striplogAnalystsText(0, twenty);
    EXPECT_EQ(("|" + text).size(), 98u);
    EXPECT_EQ(striplogAnalystsKept(twenty), 19u);
    StriplogPanel p(900.0f, 2600.0f, 'M', 1000.0f, 0, 0.0f);
    p.readAnalysts(text);
    EXPECT_EQ(p.allAnalysts, 0);
    EXPECT_EQ(p.analysts, std::vector<std::string>(twenty.begin(), twenty.begin() + 19));
    p.readAnalysts("Y,ABC/2,,XY,");
    EXPECT_EQ(p.allAnalysts, 1);
    EXPECT_EQ(p.analysts, (std::vector<std::string>{"ABC/2", "XY"}));
}

// Stored row, panel, text: equal; a text without the later fields keeps their defaults.
TEST_P(StriplogPanelDb, StoredTextRoundTrip)
{
    registerPanelKinds();
    const std::string text = "23|70|10|0|60|1773|900|2600|1000|M|0|Strip log|60|M|1|0|1|0|1|1|0|1|0|N,ABC/2,XY,|0|"
                             "1|200,0,7|0,128,0|1|2|0|1";
    run("INSERT INTO VXCHPANL (chart_id, panel_no, attributes) VALUES (4, 0, '" + text + "')");
    const auto stored = rows("SELECT attributes FROM VXCHPANL WHERE chart_id=4", 1);
    ASSERT_EQ(stored.size(), 1u);
    const PanelFields fields(stored[0]);
    PanelReadContext context = storedChartContext(fields, 900.0f, 2600.0f, 1000.0f);
    auto back = StriplogPanel::read(fields, context);
    auto& s = static_cast<StriplogPanel&>(*back);
    EXPECT_EQ(s.getWell(), 1);
    EXPECT_EQ(s.getDiscipline(), 'M');
    EXPECT_FLOAT_EQ(s.getWidth(), 60.0f);
    EXPECT_EQ(s.analysts, (std::vector<std::string>{"ABC/2", "XY"}));
    EXPECT_EQ(s.markerColour, zColor(200, 0, 7));
    EXPECT_EQ(s.abundanceDisplay, 2);
    back->x = 10.0f;
    std::string again;
    back->writeAttributes(again);
    EXPECT_EQ(again, text);

    const PanelFields old("23|70|10|0|60|1773|900|2600|1000|M|0|Old|60|P|1|0|1|1|1|1|1|1|1|Y,|1|0|255,0,0|0,255,0");
    auto plain = StriplogPanel::read(old, context);
    auto& o = static_cast<StriplogPanel&>(*plain);
    EXPECT_EQ(o.getDiscipline(), 'P');
    EXPECT_EQ(o.showDepthRange, 0);
    EXPECT_EQ(o.plotOccurrenceComments, 1);
    EXPECT_EQ(o.plotAnalyses, 1);
    clearPanelKinds();
}

VX_DB_SUITE(StriplogPanelDb);
