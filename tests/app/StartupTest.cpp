// Start-up on a fresh database: the preferences with their defaults, what is
// written back, the special colours, labels, scales and probes.
#include "app/canvas/MainPane1.h"
#include "app/window/WMain.h"
#include "app/window/tbMainMainTools.h"
#include "chart/CategoryColours.h"
#include "chart/ChartLabels.h"
#include "chart/ChartScales.h"
#include "chart/ReservedColours.h"
#include "db/Database.h"
#include "model/ChartCaches.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "resources/ResourceIds.h"
#include "platform/zapp/zComboBox.h"
#include "platform/zapp/zMenu.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Parameterised tests that start the program on a database of the given DbKind and compare the
// result with fixed values. A test first puts its rows into an AppDatabase, then builds
// AppWithArguments from the connection text, ScriptedMessages, and last the WMain whose start-up
// is under test. The outcome is read from program-wide globals such as CH_UNITS and chartScales
// and from the window's tool bar and menu. Colours, labels and the chart font need the further
// step chartCaches::readForOpen(). Since the globals outlive a window, the order of rows, resets
// and window matters. Two plain tests at the end work without a database.
class Startup : public ::testing::TestWithParam<DbKind> {};

// One row of a table that mixes int, char, float and double globals. The templated constructor
// widens the actual value to double, so one comparison serves them all: CH_UNITS holding 'M'
// becomes 77.0, and so does the expected 'M'. The value is copied when the row is built, so a
// table made before the window would hold the state before start-up.
struct Expected {
    template <class A>
    Expected(const char* n, A a, double e) : name(n), actual(static_cast<double>(a)), expected(e)
    {
    }
    const char* name;
    double actual;
    double expected;
};

} // namespace

// The preferences are checked from three sides: what the window shows, what the globals hold, and
// what start-up has stored for the user.
TEST_P(Startup, UserWithoutPreferencesGetsEveryDefault)
{
    AppDatabase data(GetParam());
    AppWithArguments app(data.connectionText());
    ScriptedMessages boxes;
    WMain main(nullptr, "Vantorix - Welldeck");

    EXPECT_EQ(main.text(), "Vantorix Welldeck - unnamed");
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.isMaximized());
    EXPECT_EQ(main.toolbar()->wellField()->text(), "(No default well)");
    // No scale is set: none is shown.
    EXPECT_EQ(main.toolbar()->depthField()->text(), "    0.00m -     1.00m");
    EXPECT_FALSE(main.menu()->isChecked(IDM_FIT_TO_PAGE));
    EXPECT_EQ(chartCanvas, main.canvas());

    // Built after the window on purpose, because each row copies its global at this point.
    const Expected values[] = {
        {"CH_ENVCOLW", CH_ENVCOLW, 5.0},   {"CH_TXCOLW", CH_TXCOLW, 3.5},     {"CH_TXSTCO", CH_TXSTCO, 30.0},
        {"CH_LMARGIN", CH_LMARGIN, 0.0},   {"CH_TMARGIN", CH_TMARGIN, 0.0},   {"CH_BORDER", CH_BORDER, 0},
        {"CH_SPCLINE", CH_SPCLINE, 1},     {"CH_THFR", CH_THFR, 0},           {"CH_BLANK", CH_BLANK, 5.0},
        {"CH_TDEPTH", CH_TDEPTH, 0.0},     {"CH_BDEPTH", CH_BDEPTH, 1.0},     {"CH_SHOWDP", CH_SHOWDP, 1},
        {"CH_SCALE", CH_SCALE, -1.0},      {"CH_SCALET", CH_SCALET, 0},       {"CH_WELL", CH_WELL, -1},
        {"CH_CLWDTH", CH_CLWDTH, 16.0},    {"CH_UNITS", CH_UNITS, 'M'},       {"CH_SNAPPNG", CH_SNAPPNG, 0},
        {"snapStep", snapStep, 0.0},       {"CH_MONOLTH", CH_MONOLTH, 0},     {"CH_CORECR", CH_CORECR, 0},
        {"CH_OTHERCR", CH_OTHERCR, 0},     {"CH_PANELHD", CH_PANELHD, 70.0},  {"CH_HHEIGHT", CH_HHEIGHT, 70.0},
        {"CH_LITHSCH", CH_LITHSCH, 1},     {"CH_COMCOL", CH_COMCOL, 60.0},    {"CH_COMFNT", CH_COMFNT, 2.0},
        {"CH_LTHCOLW", CH_LTHCOLW, 30.0},  {"SYN_SCH", SYN_SCH, 1},           {"ASYN_SCH", ASYN_SCH, 1},
        {"CH_MSYN", CH_MSYN, 0},           {"CH_LOGCOLW", CH_LOGCOLW, 50.0},  {"CH_LOGPDG", CH_LOGPDG, 1},
        {"CH_LOGNGD", CH_LOGNGD, 0},       {"CH_LOGDGI", CH_LOGDGI, 100.0},   {"CH_WLOGTR", CH_WLOGTR, 1},
        {"CH_WLOGDR", CH_WLOGDR, 2},       {"CH_WLOGPP", CH_WLOGPP, 0},       {"CH_LOGFLT", CH_LOGFLT, 0.0},
        {"CH_DEFPUB", CH_DEFPUB, 1},       {"INTERP_ID", INTERP_ID, 0},       {"CH_IGDCLI", CH_IGDCLI, 0},
        {"CHRTTIMUL", CHRTTIMUL, 1.0},     {"CH_FITPAGE", CH_FITPAGE, 0},
    };
    // Exact comparison works for the float globals because these defaults, such as 3.5 and 16.0,
    // have an exact binary form. A default like 0.1 would differ once widened from float to
    // double.
    for (const auto& v : values)
        EXPECT_DOUBLE_EQ(v.actual, v.expected) << v.name;
    EXPECT_EQ(CH_WNLDIR, "logs\\");
    EXPECT_EQ(CH_PROJECT, "");
    EXPECT_EQ(WSEARCH, "%|%|%|%|");
    EXPECT_TRUE(logTemplateTraces);
    EXPECT_TRUE(geodeticDatumColumn);
    EXPECT_TRUE(plotEndsColumn);

    // The chart settings that showing them writes back, and nothing else.
    std::map<std::string, std::string> written{{"CH_TDEPTH", "0.000000"}, {"CH_BDEPTH", "1.000000"},
                                               {"CH_SCALE", "-1.000000"}, {"CH_SCALET", "0"},
                                               {"CH_UNITS", "1"},         {"CH_CLWDTH", "16.000000"}};
    // The maps are compared whole, so an additional key fails the test just as a missing one or a
    // different text does. Numbers are compared as stored text: "16.000000" would not match "16".
    EXPECT_EQ(userPreferences(1), written);
    EXPECT_TRUE(boxes.shown().empty());
}

// Each case is a start-up of its own on one shared database: the user's rows are replaced, the
// window is built, and the check looks at the globals or at the window.
TEST_P(Startup, StoredPreferencesAreRead)
{
    // An empty string in stored stands for a NULL value, not for an empty text. The check gets the
    // window because some preferences can be seen only in its tool bar or menu.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> stored;
        std::function<void(WMain&)> check;
    };
    const Case cases[] = {
        {"column width over 3000", {{"CH_CLWDTH", "5000"}}, [](WMain&) { EXPECT_FLOAT_EQ(CH_CLWDTH, 16.0f); }},
        {"column width of 3000", {{"CH_CLWDTH", "3000"}}, [](WMain&) { EXPECT_FLOAT_EQ(CH_CLWDTH, 3000.0f); }},
        {"feet",
         {{"CH_UNITS", "0"}, {"CH_TDEPTH", "10"}, {"CH_BDEPTH", "20.5"}},
         [](WMain& w) {
             EXPECT_EQ(CH_UNITS, 'F');
             // Each depth is padded to eight characters with two decimals, followed by the unit
             // mark: 10 becomes three blanks and 10.00'. No scale is stored, so the part starting
             // with @ is absent.
             EXPECT_EQ(w.toolbar()->depthField()->text(), "   10.00' -    20.50'");
         }},
        {"a scale set",
         {{"CH_SCALE", "2500"}, {"CH_TDEPTH", "2048.7"}, {"CH_BDEPTH", "2100.29"}},
         [](WMain& w) { EXPECT_EQ(w.toolbar()->depthField()->text(), " 2048.70m -  2100.29m @ 1:2500"); }},
        {"any other unit number is metres", {{"CH_UNITS", "7"}}, [](WMain&) { EXPECT_EQ(CH_UNITS, 'M'); }},
        {"snap level 1", {{"CH_SNAPPNG", "1"}}, [](WMain&) { EXPECT_FLOAT_EQ(snapStep, 0.5f); }},
        {"snap level 7", {{"CH_SNAPPNG", "7"}}, [](WMain&) { EXPECT_FLOAT_EQ(snapStep, 0.5f); }},
        {"snap level 4", {{"CH_SNAPPNG", "4"}}, [](WMain&) { EXPECT_FLOAT_EQ(snapStep, 5.0f); }},
        {"fit to page", {{"CH_FITPAGE", "1"}}, [](WMain& w) { EXPECT_TRUE(w.menu()->isChecked(IDM_FIT_TO_PAGE)); }},
        {"empty number keeps the default", {{"CH_BDEPTH", ""}}, [](WMain&) { EXPECT_FLOAT_EQ(CH_BDEPTH, 1.0f); }},
        {"texts",
         {{"WSEARCH", "A%|%|%|%|"}, {"CH_PROJECT", "North Sea"}, {"CH_WNLDIR", "d:\\logs\\"}},
         [](WMain&) {
             EXPECT_EQ(WSEARCH, "A%|%|%|%|");
             EXPECT_EQ(CH_PROJECT, "North Sea");
             EXPECT_EQ(CH_WNLDIR, "d:\\logs\\");
         }},
        {"scale type, scale and synonymy",
         {{"CH_SCALET", "3"}, {"CH_SCALE", "2000"}, {"SYN_SCH", "5"}, {"CHRTTIMUL", "1.5"}},
         [](WMain& w) {
             EXPECT_EQ(CH_SCALET, 3);
             EXPECT_EQ(SYN_SCH, 5);
             EXPECT_FLOAT_EQ(CHRTTIMUL, 1.5f);
             // Scale type 3 changes how the scale is written: the stored 2000 appears as 10mm:2 Ma
             // and not as 1:2000.
             EXPECT_EQ(w.toolbar()->depthField()->text(), "    0.00m -     1.00m @ 10mm:2 Ma");
         }},
    };
    AppDatabase data(GetParam());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start-up writes some settings back itself, so the table holds more than the previous
        // case inserted. Without this delete, a case would read values such as an old CH_SCALE
        // instead of the default.
        data.exec("DELETE FROM PREF_USER");
        // The SQL is put together without escaping, so a key or value in the table above must not
        // contain a single quote. An empty value is inserted as NULL, which is how CH_BDEPTH comes
        // to keep its default of 1.0.
        for (const auto& [key, value] : c.stored)
            data.exec(std::string("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, '") + key +
                      "', " + (*value ? std::string("'") + value + "'" : std::string("NULL")) + ")");
        // Declared inside the loop, so the window, the message script and the application are
        // destroyed in that order before the next case begins.
        AppWithArguments app(data.connectionText());
        ScriptedMessages boxes;
        WMain main(nullptr, "Vantorix - Welldeck");
        c.check(main);
        EXPECT_TRUE(boxes.shown().empty());
    }
}

// The stored 5 and 6 differ both from the expected 0 and from the usual default of 1, so a zero
// shows that neither the stored id nor the default was used. For CH_MSYN the stored 1 plays the
// same part against 0.
TEST_P(Startup, WithoutSynonymySchemesTheStoredIdsAreIgnored)
{
    AppDatabase data(GetParam());
    data.exec("DROP TABLE SYNSCH");
    data.exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'SYN_SCH', '5')");
    data.exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'ASYN_SCH', '6')");
    data.exec("INSERT INTO PREF_USER (user_id, pref_key, pref_value) VALUES (1, 'CH_MSYN', '1')");
    AppWithArguments app(data.connectionText());
    ScriptedMessages boxes;
    WMain main(nullptr, "Vantorix - Welldeck");
    EXPECT_EQ(SYN_SCH, 0);
    EXPECT_EQ(ASYN_SCH, 0);
    EXPECT_EQ(CH_MSYN, 0);
}

// The special colours are rows a chart draws: start-up reads none of them,
// an open (what every open reads) reads them all.
TEST_P(Startup, SpecialColoursAreReadByAnOpenNotAtStartUp)
{
    // The rows are the bare value lists of an INSERT, with the quotes already around abr. The
    // check takes no argument because all it looks at is global.
    struct Case {
        const char* name;
        std::vector<const char*> rows;   // abr, red, green, blue
        std::function<void()> check;
    };
    const Case cases[] = {
        {"no rows",
         {},
         [] {
             EXPECT_EQ(logColour, zColor(0, 0, 0));
             EXPECT_EQ(reworkedColour, zColor(0, 255, 0));
             EXPECT_EQ(cavedColour, zColor(0, 255, 0));
             EXPECT_EQ(environmentColour, zColor(0, 0, 255));
             EXPECT_EQ(biozoneColours[0], zColor(0, 255, 0));
             EXPECT_EQ(biozoneColours[1], zColor(0, 0, 0));
             EXPECT_EQ(biozoneColours[2], zColor(0, 0, 255));
             EXPECT_EQ(biozoneColours[3], zColor(255, 0, 0));
             EXPECT_EQ(zoneGapColour, zColor(0, 255, 255));
             // An ASSERT inside a lambda leaves only the lambda. It protects the dereference on
             // the next line, while the loop over the cases goes on.
             ASSERT_NE(zoneGapBrush(), nullptr);
             EXPECT_EQ(zoneGapBrush()->style(), BS_SOLID);
             for (const zColor& c : tractColours)
                 EXPECT_EQ(c, zColor(0, 0, 255));
         }},
        {"black rows",
         {"'**HST', 0, 0, 0", "'**REW', 0, 0, 0", "'*CORE', 10, 20, 30"},
         [] {
             // An all-zero row does not count for a tract colour, which stays blue, but it does
             // for the reworked colour, which turns from green to black.
             EXPECT_EQ(tractColours[highstandTract], zColor(0, 0, 255));
             EXPECT_EQ(reworkedColour, zColor(0, 0, 0));
             EXPECT_EQ(coreSampleColour, zColor(10, 20, 30));
         }},
        {"tract colours and fills",
         {"'**LST', 200, 10, 0", "'*IGDU', 1, 2, 3", "'*IGDG', 0, 0, 4", "'*BCZP', 9, 9, 9"},
         [] {
             EXPECT_EQ(tractColours[lowstandTract], zColor(200, 10, 0));
             EXPECT_EQ(tractColours[transgressiveTract], zColor(0, 0, 255));
             // Two rows shape the zone gap: '*IGDU' gives the colour 1, 2, 3, and the blue part of
             // '*IGDG' picks the fill. Here 4 gives a cross hatch; without the row the brush is
             // solid, and 254 in the last case gives no brush at all.
             EXPECT_EQ(zoneGapColour, zColor(1, 2, 3));
             ASSERT_NE(zoneGapBrush(), nullptr);
             EXPECT_EQ(zoneGapBrush()->style(), BS_HATCHED);
             EXPECT_EQ(zoneGapBrush()->hatch(), HS_CROSS);
             EXPECT_EQ(biozoneColours[3], zColor(9, 9, 9));
         }},
        {"vertical lines drawn by the program", {"'*IGDG', 0, 0, 254"}, [] { EXPECT_EQ(zoneGapBrush(), nullptr); }},
    };
    AppDatabase data(GetParam());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.exec("DELETE FROM CATCOL");
        for (const char* row : c.rows)
            data.exec(std::string("INSERT INTO CATCOL (abr, red, green, blue) VALUES (") + row + ")");
        AppWithArguments app(data.connectionText());
        ScriptedMessages boxes;
        // Each case is a run of its own.
        for (zColor& t : tractColours)
            t = zColor(0, 0, 255);
        // The cases share the globals, so what the previous open read must go before the window is
        // built. The tract colours are set back to blue by hand above, since a row of zeros leaves
        // them as they were.
        forgetCategoryColours();
        WMain main(nullptr, "Vantorix - Welldeck");
        EXPECT_EQ(zoneGapBrush(), nullptr) << "nothing read at start-up";
        // The check is meaningful only after a successful read, hence the ASSERT: otherwise it
        // would judge the reset values.
        ASSERT_TRUE(chartCaches::readForOpen());
        c.check();
        EXPECT_TRUE(boxes.shown().empty());
    }
}

// The scales offered are a setting read at start-up; the labels and the
// chart font are rows a chart draws, read by its open.
TEST_P(Startup, ScalesAtStartUpLabelsAtAnOpen)
{
    AppDatabase data(GetParam());
    data.exec("INSERT INTO CHLABELS (global, local) VALUES ('Cores', 'Kerne')");
    // The lower-case name does not match the label Casing, so Verrohrung must not turn up: label
    // 32 is expected to stay "Casing".
    data.exec("INSERT INTO CHLABELS (global, local) VALUES ('casing', 'Verrohrung')");
    // A NULL translation counts as none, and the label keeps its own name.
    data.exec("INSERT INTO CHLABELS (global, local) VALUES ('Scheme', NULL)");
    data.exec("INSERT INTO CHLABELS (global, local) VALUES ('chart_font', 'Times New Roman')");
    // Of these six, 0 and -5 are dropped for not being positive. The rest come out in ascending
    // order with the double 1000 kept: 500, 1000, 1000, 2500.
    for (const char* scale : {"2500", "0", "-5", "500", "1000", "1000"})
        data.exec(std::string("INSERT INTO VXSCALES (scale) VALUES (") + scale + ")");
    AppWithArguments app(data.connectionText());
    ScriptedMessages boxes;
    WMain main(nullptr, "Vantorix - Welldeck");
    EXPECT_EQ(chartScales, (std::vector<int>{500, 1000, 1000, 2500}));
    // Before an open the label array is still empty, yet chartLabel() answers with the name it was
    // asked for.
    EXPECT_EQ(chartLabels[31], "");
    EXPECT_EQ(chartLabel("Cores"), "Cores");
    EXPECT_EQ(chartFontFace, "Arial");
    ASSERT_TRUE(chartCaches::readForOpen());
    EXPECT_EQ(chartLabels[31], "Kerne");
    EXPECT_EQ(chartLabels[32], "Casing");
    EXPECT_EQ(chartLabels[0], "Scheme");
    EXPECT_EQ(chartLabels[1], "Samples ");
    EXPECT_EQ(chartFontFace, "Times New Roman");
    // The labels and the font face are global, so they are put back for tests that run later in
    // the same process.
    chartCaches::dropAll();
    chartFontFace = "Arial";
}

VX_DB_SUITE(Startup);

TEST(ChartScales, FillAComboInListOrderWithoutEmptyingIt)
{
    // A combo box without a window that records the calls made on it. A reset() would clear the
    // rows, and a selection would overwrite the -1, so both would show in the final comparison.
    struct Rows : zComboBoxBase {
        std::vector<std::string> rows;
        int selected = -1;
        void reset() override { rows.clear(); }
        int add(const std::string& t) override
        {
            rows.push_back(t);
            return static_cast<int>(rows.size()) - 1;
        }
        int count() const override { return static_cast<int>(rows.size()); }
        void selection(int r) override { selected = r; }
        int selection() const override { return selected; }
    } combo;
    // The row put in first must survive as the first entry, which proves that the filling appends.
    combo.add("(none)");
    chartScales = {500, 750, 1000};
    fillScaleCombo(combo);
    EXPECT_EQ(combo.rows, (std::vector<std::string>{"(none)", "500", "750", "1000"}));
    EXPECT_EQ(combo.selected, -1);
}

// Graying and checking are tested by their change: the item is seen enabled before it is grayed,
// and the check mark is set and then taken away again.
TEST(PopupMenus, BuiltFromOnePopupOfAMenuResource)
{
    programApplication();
    zPopupMenu help(nullptr, IDR_MAIN_MENU, 4);
    EXPECT_TRUE(help.hasItem(IDM_HELP_CONTENTS));
    EXPECT_TRUE(help.hasItem(IDM_ABOUT));
    EXPECT_FALSE(help.hasItem(IDM_EXIT_APP));
    EXPECT_TRUE(help.isEnabled(IDM_HELP_THIS_DIALOG));
    help.grayItem(IDM_HELP_THIS_DIALOG);
    EXPECT_FALSE(help.isEnabled(IDM_HELP_THIS_DIALOG));
    help.checkItem(IDM_HELP_CONTENTS);
    EXPECT_TRUE(help.isChecked(IDM_HELP_CONTENTS));
    help.checkItem(IDM_HELP_CONTENTS, false);
    EXPECT_FALSE(help.isChecked(IDM_HELP_CONTENTS));
}
