// Every registered panel kind reads back what it writes: a stored text made
// into a panel and written again gives the same text, within the stored
// length, on both databases and under a decimal-comma locale. And the
// factory's common rules: zero widths, unknown kinds, header heights,
// templates taking the chart's range and well.
#include "chart/BackgroundBands.h"
#include "chart/KeptPanel.h"
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/WellList.h"
#include "platform/zapp/zGeometry.h"
#include "panels/DepthKeyPanel.h"
#include "panels/SampLithPanel.h"
#include "panels/VertScalePanel.h"
#include "panels/ZoneColumnPanel.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>


#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// Stored texts of each kind; "@W" is an ordinary demo well, "@O" the elevation well.
const std::map<int, std::vector<std::string>>& sampleTexts()
{
    // Fields are counted from 0 and split at the bars: 0 is the type code, 1 the header height, 4
    // the width, 6 and 7 the depth range, 8 the scale, 9 the units and 11 the title, with the
    // kind's own fields from 12 on. Later texts of a kind may leave out optional fields at the
    // end. The first text also feeds the damage and scale tests, so a shorter one in its place
    // would narrow them. Fractions such as .29 have no exact binary form, so a writer that cut
    // digits off instead of rounding would show up.
    static const std::map<int, std::vector<std::string>> texts = {
        {PANEL_DEPTH_KEY,
         {"1|70|10.5|20|15|1073|1000|2000|1000|M|0|Depth|C|0|0|@W|1|Age (Ma)|0|0",
          "1|70|0|0|20.7|500|2048.29|3100.7|2000|F|0|Depth in feet|A|0|1|@W|0|Age: Ma|1|1",
          "1|55.5|0|0|12|500|-250.29|-0.7|500|M|0|Elevation|C|1|0|@O|1|Age (Ma)|1|0",
          "1|70|0|0|15|500|1000|2000|1000|M|0|Depth|C"}},
        {PANEL_BLANK,
         {"2|70|100.5|20|12|70|0|0|-1|M|0|Blank 12mm|1|1|4|2|170|0|12~34~",
          "2|70|0|0|0.7|70|0|0|-1|M|0|Blank 0.7mm|0|0|3|1|0|7|5~0~-3~~9~",
          "2|70|0|0|5|70|0|0|-1|M|0|Blank 5mm|1|1|10|2|300|0",
          "2|70|0|0|5|70|0|0|-1|M|0|Blank 5mm"}},
        {PANEL_WELL_NAME,
         {"11|70|0|0|583.5|10|0|0|-1|M|0|Well Name Panel|0|1|10|1|0|4.0",
          "11|70|0|0|50|120.29|0|0|-1|M|0|Well List|1|0|120|0|1|3.5",
          "11|70|0|0|40|10.7|0|0|-1|M|0|Well Name Panel|0|0|10|1"}},
        {PANEL_HEADER,
         {"12|0|0|0|583.5|40|0|0|-1|M|0|Chart Header|1|40|1|J. Smith|Harrow correlation 0.29|Ages: 0.7 Ma|1|1|1|@W|"
          "|1||0|1|1|20.0|0|1||0",
          "12|0|0|0|583.5|45|0|0|-1|M|0|Chart Header|0|45|0|^^^^| |^^^^|0|0|0|@O|Line one\r\nLine 2 at 57\u00b0N\r\n"
          "Three|0|Encl. 3/0.7|1|0|0|25.5|1|0|Bold 0.29|1",
          "12|0|0|0|583.5|30|0|0|-1|M|0|Chart Header|1|30|1|^^^^|Elevation section|^^^^|1|1|0|@O",
          "12|0|0|0|583.5|30|0|0|-1|M|0|Chart Header|1|30|1|A|B|C|0|1"}},
        {PANEL_CHART_KEY,
         {"13|70|0|0|583.5|30|0|0|-1|M|0|Chart Key|0|30|1|1|1|1|0|0|0|0|1|1|0|1",
          "13|70|0|0|60.7|400|0|0|-1|M|0|Legend: 0.29|1|400|1|1|0|1|1|1|1|1|0|0|1|0",
          "13|70|0|0|583.5|25|0|0|-1|M|0|Key|0|25|0|0|0|1|0|0|0|0"}},
        {PANEL_CHRONOSTRATIGRAPHY,
         {"6|70|0|0|30|500|1000|2048.29|1000|M|0|Chronostratigraphy|15|1|1|1|@W|0|1|0|0|1|1|3.0|0|0|0|0|0|0",
          "6|55.5|0|0|12.7|500|-3100.7|-0.7|2000|F|0|Chrono (V2)|12|1|0|0|@O|0|1|0|1|0|0|2.5|1|1|0|0|0|1",
          "6|70|0|0|30|500|1000|2000|1000|M|0|Chronostratigraphy|15|1|1|1|@W|0|0|0|0|1|1|0.29"}},
        {PANEL_LITHOSTRATIGRAPHY,
         {"7|70|0|0|60|500|1000|2048.29|1000|M|0|Lithostratigraphy|15|1|1|1|1|1|@W|0|0|0|0|1|1|3.0",
          "7|70|0|0|45|500|0.7|3100.29|500|F|0|Litho|15|0|1|1|1|0|@W|0|1|0|1|0|0|0.29",
          "7|70|0|0|60|500|-2048.29|-0.7|1000|M|0||15|1|1|1|1|1|@O|0"}},
        {PANEL_SAMPLES,
         {"21|70|0|0|30|500|1000|2048.29|1000|M|0|Samples|30|@W|0|1|1|0|1|1|0|1|0|1|0|1|1|0|1",
          "21|70|0|0|24|500|-3100.7|-0.7|2000|F|0|Samples (feet)|24|@O|0|0|1|1|0|0|1|0|1|0|1|0",
          "21|70|0|0|30|500|1000|2000|1000|M|0||30|@W|0|1|1|0|1|1|0|1|0|0|0|1"}},
        {PANEL_COMMENTS,
         {"15|70|0|0|60|500|1000|2048.29|1000|M|0|Comments|60|0|1|0|1|1|1|@W|2.50|0|1|0|1|1|0|Y,",
          "15|70|0|0|45|500|-3100.7|-0.7|2000|F|0|Comments (0.7)|45|1|0|1|0|0|0|@O|2.00|0|0|0|0|0|1|N,ADM,",
          "15|70|0|0|60|500|1000|2000|1000|M|0|Comments|60|0|1|0|0|0|1|@W"}},
        {PANEL_SEQUENCE,
         {"8|70|0|0|35|500|1000|2048.29|1000|M|0|Sequence|10|1|@W|0|0|0|0|1|15.00|1|1|0|3.0|1|1",
          "8|70|0|0|24.7|500|-3100.7|-0.7|2000|F|0|Sequence (V2)|12|0|@O|0|1|1|1|0|12.70|1|-1|1|2.5|1|0",
          "8|70|0|0|30|500|1000|2000|1000|M|0||15|1|@W|0|0|0|0|1"}},
        {PANEL_BIOZONE,
         {"9|70|0|0|60|500|1000|2048.29|1000|M|0|Caldra Basin Foraminiferal Zonation|15|1|1|1|1|4|1|@W|0|0|0|0|1|0|1|1|"
          "3.0|3~4~",
          "9|70|0|0|30|500|-2048.29|-0.7|1000|M|0||12|0|1|1|0|4|0|@O|0|1|0|1|0|1|1|0|0.7|4~",
          "9|70|0|0|45|500|3280.84|6561.68|2000|F|0|Bio|15|1|1|1|1|4|1|@W"}},
        {PANEL_INTERPRETED_LITHOLOGY,
         {"4|70|0|0|30|500|1000|2048.29|1000|M|0|Lithology and Grain Size|15|0|1|@W|0|1|0|1|0",
          "4|55.5|0|0|25|500|-2048.29|-0.7|500|M|0|Lith 0.29|25|1|1|@O|0|0|1|0|1",
          "4|70|0|0|15|500|3280.84|6561.68|2000|F|0|Lithology|15|0|1|@W|0"}},
        {PANEL_CORES,
         {"16|70|0|0|15|500|2000|2048.29|1000|M|0|Cores|15|0|@W|0|0.70",
          "16|55.5|0|0|7.7|500|-2048.29|-0.7|500|M|0|Kerne|7|1|@O|2",
          "16|70|0|0|15|500|6561.68|6720.11|2000|F|0|Cores|15|1|@W"}},
        {PANEL_CASING,
         {"17|70|0|0|15|500|2000|2048.29|1000|M|0|Casing|15|1|@W|0|2.50",
          "17|70|0|0|5|500|-2048.29|-0.7|500|M|0|Casing|5|0|@O|1|3.29"}},
        {PANEL_MARKERS,
         {"19|70|0|0|10|500|2000|2048.29|1000|M|0|Markers|10|0|@W|0",
          "19|55.5|0|0|20.7|500|-2048.29|-0.7|500|M|0|Seismic 0.29|20|1|@O|1",
          "19|70|0|0|10|500|6561.68|6720.11|2000|F|0||12|1|@W"}},
        {PANEL_VERTICAL_SCALE,
         {"24|70|0|0|20|500|1000|2048.29|1000|M|0|TVD|@W|0|1",
          "24|55.5|0|0|12.7|500|-250.29|-0.7|500|M|0|Elevation 0.29|@O|0|4",
          "24|70|0|0|30|500|3280.84|6720.7|2000|F|0|Age|@W|1|3",
          "24|70|0|0|30|500|1000|2000|1000|M|0|TWT"}},
        {PANEL_SAMPLE_LITHOLOGY,
         {"25|70|0|0|30|500|1000|2048.29|1000|M|0|Sample lithology|@W|0|3.00",
          "25|55.5|0|0|12.7|500|-250.29|-0.7|500|M|0|Cuttings 0.29|@O|1|0.70",
          "25|70|0|0|30|500|3280.84|6720.7|2000|F|0||@W|0|2.29"}},
        {PANEL_WIRELINE_LOG,
         {"18|70|0|0|40|500|1000|2048.29|1000|M|0|Wireline Log|-|@W|M|1|100.00|0.70|1|1|1|0|0|1|2|0.29|0|1|1",
          "18|55.5|0|0|15|500|-3100.7|-0.7|2000|F|0|Logs 0.29|-|@O|F|0|50.00|-2.50|-1|0|0|0|0|29|30|0.00|1|0|0",
          "18|70|0|0|15|500|1000|2000|1000|M|0|Logs|-|@W|M|0|50.00|0.00|-1|0|0|0|0"}},
        {PANEL_PALAEOENVIRONMENT,
         {"10|70|0|0|60|500|1000|2048.29|1000|M|0|Palaeoenvironment|10|1|0|@W|1|0|0|0|0|M||1|1|0.7",
          "10|70|0|0|15|500|3280.84|6561.68|2000|F|0||15|1|-1|@W|0|0|0|1|0|F||0|0|1.0",
          "10|70|0|0|15|500|1000|2048.29|1000|M|0|Old|7|1|0|@W"}},
        {PANEL_STRIPLOG,
         {"23|70|0|0|60|500|1000|2048.29|1000|M|0|Striplog|60|M|@W|0|1|0|1|1|1|0|1|N,ABC,XY/2,|1|0|255,0,0|0,255,0|1|2|0|1",
          "23|70|0|0|50|500|3280.84|6561.68|2000|F|0||50|P|@W|0|1|1|1|0|0|1|1|Y,|0|1|10,20,30|0,255,0"}},
        {PANEL_SAMPLE_AGE,
         {"20|70|0|0|40|500|1000|2048.29|1000|M|0|Sample Age|40|@W|0.000|40.000|0|1|0|1|1|0|1",
          "20|70|0|0|36|500|-2048.29|-0.7|500|M|0|Sr 0.29|36|@O|0.290|0.700|0|0|1|0|0|2|2",
          "20|70|0|0|40|500|3280.84|6561.68|2000|F|0||40|@W|0.000|500.000|1"}},
        {PANEL_EVENTS,
         {"22|70|0|0|180|500|1000|2048.29|1000|M|0|Events|80|@W|0|0|1|1|1|1|2.5|0.00|500.00|5.000|1|1|1|1|1|1",
          "22|55.5|0|0|80|500|-2048.29|-0.7|500|M|0|Events 0.29|64|@O|0|1|2|0|0|0|2.7|0.29|250.70|0.700|0|0|0|0|0|1",
          "22|70|0|0|80|500|3280.84|6561.68|2000|F|0|Events|80|@W|0|0|1|0|1|1|2.5|0.00|400.00|4.000"}},
        {PANEL_INTERVAL_COMMENTS,
         {"26|70|0|0|60|500|2000|2048.29|1000|M|0|Comments|60|1|@W|2.00|0|0",
          "26|55.5|0|0|12.7|500|-2048.29|-0.7|500|M|0|Kommentar \"Öl\" 0.29|12|0|@O|0.70|2|1",
          "26|70|0|0|60|500|6561.68|6720.11|2000|F|0||60|1|@W|2.29"}},
        {PANEL_TAXON,
         {"14|70|0|0|40|500|1000|2048.29|1000|M|0|Forams|1,100,0,D,3,1,1,0,0,0,0, 30,0,0,255,1,1,0,0,1,1,1,0,1,0,0,0,0,"
          "1,1,1,1,1,1,0,0,     ,0,0,100,0,0,10,3.00,0,0,0,1,0,1,1,0,1,0|30|M|0|^^^^|@W|D|Y,|0|0",
          "14|70|0|0|40|500|-2048.29|-0.7|500|M|0|Nanno 0.29|3,50,1,C,10,2,5,1,0,0,1,  5,12,200,7,0,1,0,0,1,1,1,0,1,"
          "0,0,0,0,1,1,1,1,1,1,1,0,PF   ,1,1,29,0,0,10,2.70,0,0,0,1,0,1,1,0,1,0|5|N|0|PF|@O|C|N,JDS,|0|0",
          "14|70|0|0|40|500|3280.84|6561.68|2000|F|0||1,100,0,D,6,1,2,0,0,0,0, 30,0,0,255,1,1,0,0,1,1,1,0,1,0,0,0,0,"
          "1,1,1,1,1,1,0,0,     ,0,0,100,0,0,10,3.00,0,0,0,1,0,1,1,0,1,0|30|P|0|^^^^|@W|D|Y,"}},
        {PANEL_CHROMALOG,
         {"27|70|0|0|20|500|1000|2048.29|1000|M|0|Chromalog|@W|0|",
          "27|55.5|0|0|12.7|500|-250.29|-0.7|500|M|0|Gas 0.29|@O|1|",
          "27|70|0|0|20|500|3280.84|6720.7|2000|F|0||@W|0"}},
    };
    return texts;
}

// Each test runs once per database kind. Loading a panel can change chart-wide globals such as
// CH_PANELHD and CH_SCALET, so SetUp fixes their starting values and TearDown restores what it
// found.
class PanelKindsTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        DemoFixture& demo = DemoFixture::shared(GetParam());
        // A fatal failure here keeps the test body from running, though TearDown still runs.
        ASSERT_TRUE(demo.built());
        demo.use();
        // The values follow the member order of saved_. The three depth and scale members are all
        // floats, so a swapped pair would still compile and then restore the wrong globals.
        saved_ = {CH_UNITS, CH_PANELHD, CH_SCALET, CH_TDEPTH, CH_BDEPTH, CH_SCALE, CH_WELL};
        CH_UNITS = 'M';
        CH_PANELHD = 70.0f;
        CH_SCALET = 0;
        // The factory finds kinds through this registration. Without it, load would treat the
        // sample texts as unknown kinds.
        registerPanelKinds();
        // The ordering by well_id makes the choice repeatable: the ordinary well is the lowest id
        // whose type is not "O", while among elevation wells the last row read wins.
        int slot = executeSql("SELECT i.well_id, w.type FROM WELL_IDENT i, WELLS w WHERE i.well_code = w.well_code "
                              "ORDER BY i.well_id");
        // fetchRow returns 0 for as long as it delivers a row. If the query gives no statement the
        // loop is skipped, both ids stay 0 and the assertions below stop the test.
        while (slot && fetchRow(slot) == 0) {
            const int id = getColumnInt(slot, 1);
            if (getColumnText(slot, 2) == "O")
                elevationWell_ = id;
            else if (!ordinaryWell_)
                ordinaryWell_ = id;
        }
        closeStatement(slot);
        rollbackTransaction();
        ASSERT_GT(ordinaryWell_, 0);
        ASSERT_GT(elevationWell_, 0);
    }
    void TearDown() override
    {
        // The panels go first, while the kinds they refer to are still registered; clearPanelKinds
        // comes further down.
        chart.reset();
        CH_UNITS = saved_.units;
        CH_PANELHD = saved_.header;
        CH_SCALET = saved_.mode;
        CH_TDEPTH = saved_.top;
        CH_BDEPTH = saved_.base;
        CH_SCALE = saved_.scale;
        CH_WELL = saved_.well;
        clearPanelKinds();
        resetBackgroundBandSettings();
        rollbackTransaction();
    }
    // Both database kinds belong to one test suite, so this runs once after the last of them, and
    // the shared demo data is built once per kind instead of once per test.
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }

    // Replaces the first "@W" and the first "@O" with well ids known only after SetUp. A text with
    // neither mark comes back unchanged, and a second copy of the same mark would stay in the
    // text.
    std::string withWells(std::string text) const
    {
        for (auto [mark, id] : {std::pair{"@W", ordinaryWell_}, std::pair{"@O", elevationWell_}}) {
            auto at = text.find(mark);
            if (at != std::string::npos)
                text.replace(at, 2, std::to_string(id));
        }
        return text;
    }

    // The last panel of a fresh chart made from the text, or null.
    PanelBase* load(const std::string& text, int useStored = 1, int offset = 0)
    {
        // Each call replaces the chart and destroys the previous PanelList, so a pointer from an
        // earlier load must not be used again. Tests copy or write out what they need from one
        // panel before loading the next.
        chart = std::make_unique<PanelList>();
        // With useStored 0 the text is treated as a template, whose range, scale and well give way
        // to the chart's. A refused text gives null, which callers must check before they use the
        // panel.
        if (!chart->createPanel(0, 0, text, useStored, 0, offset, "ADM"))
            return nullptr;
        return chart->panels().back();
    }

    std::unique_ptr<PanelList> chart;
    // Zero means that no such well has been found, the same value a panel reports when it has no
    // well.
    int ordinaryWell_ = 0;
    int elevationWell_ = 0;
    // Collects the messages shown while a test runs. They add up over several loads, so a test
    // that compares the whole list clears it before each case.
    ScriptedMessages messages_;

private:
    struct {
        char units;
        float header;
        int mode;
        float top, base, scale;
        int well;
    } saved_;
};

TEST_P(PanelKindsTest, EveryKindReadsBackWhatItWrites)
{
    // The loop runs over the registered kinds and not over the sample table, so a newly registered
    // kind without sample texts fails the test instead of being passed over.
    const std::vector<const PanelKind*> kinds = panelKinds();
    ASSERT_FALSE(kinds.empty());
    for (const PanelKind* kind : kinds) {
        auto samples = sampleTexts().find(kind->typeCode);
        ASSERT_NE(samples, sampleTexts().end()) << kind->name << ": give it stored texts to read back";
        for (const std::string& stored : samples->second) {
            SCOPED_TRACE(stored);
            PanelBase* first = load(withWells(stored));
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(first->typeCode, kind->typeCode);
            std::string written;
            first->writeAttributes(written);
            // size() counts bytes, not characters, so a letter outside ASCII stored as UTF-8, such
            // as the one in "Öl", uses up two of the 255.
            EXPECT_LE(written.size(), 255u);
            // The striplog's analysts and colours, the taxon panel's settings
            // and analysts and the comments panel's analysts are comma lists by their format.
            const PanelFields fields(written);
            // A number formatted under a decimal-comma locale would read 2048,29. Field 12 of the
            // taxon panel holds its settings, and field 19 there and field 27 of the comments
            // panel hold analysts, so these are left out, as is the whole striplog. The sample
            // titles must stay free of commas for this check to work.
            for (int n = 0; n < fields.count(); ++n)
                if (kind->typeCode != PANEL_STRIPLOG && (kind->typeCode != PANEL_TAXON || (n != 12 && n != 19)) &&
                    (kind->typeCode != PANEL_COMMENTS || n != 27))
                    EXPECT_EQ(fields.text(n).find(','), std::string::npos) << "a decimal comma reached field " << n;
            // Replaces the chart that held first, which is no longer needed because its text is
            // already in written.
            PanelBase* second = load(written);
            ASSERT_NE(second, nullptr);
            std::string again;
            second->writeAttributes(again);
            // Compared with the first written text and not with the stored one, because writing
            // fills in optional fields that a short text leaves out. A vertical scale stored up to
            // its title "TWT", for example, is written with "|0|0|4" added. From then on the text
            // must no longer change.
            EXPECT_EQ(again, written);
        }
    }
    // No message at all means that none of the sample texts was refused, corrected or kept as an
    // unknown kind.
    EXPECT_TRUE(messages_.texts().empty());
}

TEST_P(PanelKindsTest, DepthKeyReadsItsFields)
{
    CH_UNITS = 'M';
    auto* key = dynamic_cast<DepthKeyPanel*>(load(withWells(sampleTexts().at(PANEL_DEPTH_KEY)[1])));
    ASSERT_NE(key, nullptr);
    // Stored in feet as the alternative unit of a metre chart: converted to
    // metres and back to feet, the key shows feet.
    EXPECT_EQ(key->getUnitsChoice(), 'A');
    EXPECT_EQ(key->units, 'F');
    // The tolerance covers the trip from feet to metres and back. EXPECT_FLOAT_EQ allows about
    // 0.001 at this size, which two conversions in float may exceed.
    EXPECT_NEAR(key->topDepth, 2048.29f, 0.01f);
    EXPECT_NEAR(key->baseDepth, 3100.7f, 0.01f);
    EXPECT_EQ(key->depthMode, 1);
    // SetUp left the chart's mode at 0, so the 1 can only have come from the panel's stored text.
    EXPECT_EQ(CH_SCALET, 1);
    // The stored width is the whole two-column panel.
    EXPECT_FLOAT_EQ(key->getWidth(), 20.7f);
    // Half of 20.7. Reading the stored width as that of one column would double the panel each
    // time it is saved and loaded.
    EXPECT_FLOAT_EQ(key->getColumnWidth(), 10.35f);
    EXPECT_EQ(key->getWell(), ordinaryWell_);
    EXPECT_EQ(key->ageLabel, "Age: Ma");
    EXPECT_EQ(key->showSeaLevel, 1);
    EXPECT_EQ(key->showSeaBed, 1);

    auto* elevation = dynamic_cast<DepthKeyPanel*>(load(withWells(sampleTexts().at(PANEL_DEPTH_KEY)[2])));
    ASSERT_NE(elevation, nullptr);
    // This text refers to the elevation well, whose range runs upwards from below zero, so the
    // negative top must survive loading.
    EXPECT_EQ(elevation->elevation, 1);
    EXPECT_FLOAT_EQ(elevation->topDepth, -250.29f);

    // The optional fields absent: no well, the constructor's label, flags off.
    auto* bare = dynamic_cast<DepthKeyPanel*>(load(sampleTexts().at(PANEL_DEPTH_KEY)[3]));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getWell(), 0);
    EXPECT_EQ(bare->ageLabel, "Age (Ma)");
    EXPECT_EQ(bare->showTerminalDepth, 0);
}

TEST_P(PanelKindsTest, VerticalScaleReadsItsFields)
{
    const auto& texts = sampleTexts().at(PANEL_VERTICAL_SCALE);
    auto* tvd = dynamic_cast<VertScalePanel*>(load(withWells(texts[0])));
    ASSERT_NE(tvd, nullptr);
    EXPECT_EQ(tvd->getWell(), ordinaryWell_);
    // Field 14 holds the mode by its number: 1 here is true vertical depth, and the 4 in the
    // second text is two-way time.
    EXPECT_EQ(tvd->scaleMode, VertScalePanel::TRUE_VERTICAL_DEPTH);
    EXPECT_FLOAT_EQ(tvd->getWidth(), 20.0f);
    EXPECT_FLOAT_EQ(tvd->baseDepth, 2048.29f);
    EXPECT_EQ(tvd->elevation, 0);

    auto* elevation = dynamic_cast<VertScalePanel*>(load(withWells(texts[1])));
    ASSERT_NE(elevation, nullptr);
    EXPECT_EQ(elevation->elevation, 1) << "the well's type sets the flag";
    EXPECT_EQ(elevation->scaleMode, VertScalePanel::TWO_WAY_TIME);

    auto* age = dynamic_cast<VertScalePanel*>(load(withWells(texts[2])));
    ASSERT_NE(age, nullptr);
    EXPECT_EQ(age->depthMode, 1);
    EXPECT_EQ(CH_SCALET, 1) << "a stored depth mode becomes the chart's";
    EXPECT_EQ(age->units, 'F');

    // Without its own fields: no well, the chart's depth mode, two-way time.
    CH_SCALET = 0;
    // This text ends with the title, so the well, depth mode and scale mode all have to come from
    // defaults.
    auto* bare = dynamic_cast<VertScalePanel*>(load(texts[3]));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getWell(), 0);
    EXPECT_EQ(bare->title, "TWT");
    EXPECT_EQ(bare->scaleMode, VertScalePanel::TWO_WAY_TIME);
    std::string written;
    bare->writeAttributes(written);
    // The last six characters are the three fields the stored text lacked: well 0, depth mode 0
    // and scale mode 4. The defaults are written out in full, so the next load no longer depends
    // on them.
    EXPECT_EQ(written.substr(written.size() - 6), "|0|0|4");

    // A template takes the chart's well and range.
    CH_WELL = elevationWell_;
    CH_TDEPTH = -300.7f;
    CH_BDEPTH = -0.29f;
    // The text itself names the ordinary well and starts at 1000, so neither the well nor the top
    // checked below can have come from it.
    auto* templated = dynamic_cast<VertScalePanel*>(load(withWells(texts[0]), 0));
    ASSERT_NE(templated, nullptr);
    EXPECT_EQ(templated->getWell(), elevationWell_);
    EXPECT_FLOAT_EQ(templated->topDepth, -300.7f);
    // The flag follows the well taken from the chart, not the well named in the template.
    EXPECT_EQ(templated->elevation, 1);
}

TEST_P(PanelKindsTest, SampleLithologyReadsItsFields)
{
    const auto& texts = sampleTexts().at(PANEL_SAMPLE_LITHOLOGY);
    auto* elevation = dynamic_cast<SampLithPanel*>(load(withWells(texts[1])));
    ASSERT_NE(elevation, nullptr);
    EXPECT_EQ(elevation->getWell(), elevationWell_);
    EXPECT_EQ(elevation->elevation, 1);
    // Field 13 holds the depth mode and field 14 the lithology height, here 1 and 0.70.
    EXPECT_EQ(elevation->depthMode, 1);
    EXPECT_FLOAT_EQ(elevation->lithologyHeight, 0.7f);
    EXPECT_EQ(elevation->title, "Cuttings 0.29");
    EXPECT_FLOAT_EQ(elevation->getWidth(), 12.7f);

    auto* untitled = dynamic_cast<SampLithPanel*>(load(withWells(texts[2])));
    ASSERT_NE(untitled, nullptr);
    EXPECT_EQ(untitled->title, "") << "an empty stored title is kept";
    EXPECT_EQ(untitled->units, 'F');
}

TEST_P(PanelKindsTest, AlternativeUnitsKeyOfAMetreRangeShowsFeet)
{
    struct Case {
        const char* choice;
        char units;
        float base;
    };
    // The stored range is 0 to 100 m. Choice "A" turns it into feet, and 100 / 0.3048 = 328.084.
    // The lower-case "a" is not taken for "A" and leaves the key in metres, just as "C" does.
    for (const Case& c : {Case{"A", 'F', 328.084f}, Case{"a", 'M', 100.0f}, Case{"C", 'M', 100.0f}}) {
        SCOPED_TRACE(c.choice);
        PanelBase* key = load(std::string("1|70|0|0|15|500|0|100|1000|M|0|Depth|") + c.choice);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->units, c.units);
        EXPECT_NEAR(key->baseDepth, c.base, 0.001f);
    }
}

TEST_P(PanelKindsTest, FactoryRefusesZeroWidthsAndKeepsUnknownKinds)
{
    // The limit is 0.5 mm and belongs to the accepted side: 0.4 is refused with a message, and 0.5
    // loads without one.
    EXPECT_EQ(load("1|70|0|0|0.4|500|0|100|1000|M|0|Narrow key|C"), nullptr);
    EXPECT_NE(load("1|70|0|0|0.5|500|0|100|1000|M|0|Thin key|C"), nullptr);
    EXPECT_EQ(messages_.texts(),
              (std::vector<std::string>{"Chart contains zero width panel: 'Narrow key' which is not loaded"}));
    // A kind this program does not know is kept as stored, named by its code.
    const std::pair<const char*, const char*> unknown[] = {
        {"0", "type 0"}, {"3", "type 3"}, {"5", "type 5"}, {"28", "type 28"}, {"-1", "type -1"}};
    // Codes below, between and above the registered ones, and a negative one, must all take the
    // same path.
    for (const auto& [code, kind] : unknown) {
        messages_.clear();
        const std::string text = std::string(code) + "|70|0|0|15|500|0|100|1000|M|0|Odd|C";
        PanelBase* panel = load(text);
        ASSERT_NE(panel, nullptr) << code;
        std::string written;
        panel->writeAttributes(written);
        // The text has to come back unchanged, including the fields this program cannot interpret,
        // so that saving the chart here loses nothing for a program that knows the kind.
        EXPECT_EQ(written, text);
        // The width is still read from the common fields, so the kept panel takes up its place
        // among the others.
        EXPECT_FLOAT_EQ(panel->getWidth(), 15.0f);
        EXPECT_EQ(messages_.texts(),
                  (std::vector<std::string>{"These panels cannot be shown by this program and are kept as they were "
                                            "stored:\n'Odd', " +
                                            std::string(kind) + ": Cannot insert panel: Unknown panel type"}));
    }
}

// Every stored field of each kind replaced in turn by damage, and every text
// cut short: each loads at once with finite geometry that the page holds,
// draws over its visible area with a bounded number of figures, and what it
// writes back loads again.
TEST_P(PanelKindsTest, DamagedStoredTextsLoadBoundedAndWriteBackSound)
{
    // The values fail in different ways: nan and inf parse as floating-point numbers, 1e308 fits a
    // double but not a float, 1e999 overflows even a double, and -2147483649 is one below the
    // smallest 32-bit integer. 1e9 and -3 are ordinary numbers that are merely too large or
    // negative for many fields.
    const char* damage[] = {"nan", "inf", "-inf", "1e308", "-1e308", "1e9", "-1e9", "-3", "1e999", "-2147483649"};
    std::vector<std::string> texts;
    for (const auto& [code, samples] : sampleTexts()) {
        const std::vector<std::string> fields = splitFields(withWells(samples.front()), "|");
        // The separator depends on whether anything has been joined yet. This works because the
        // first part is the type code, which is not empty, so empty fields further on keep their
        // bars.
        auto joined = [](const std::vector<std::string>& parts) {
            std::string out;
            for (const std::string& part : parts)
                out += (out.empty() ? "" : "|") + part;
            return out;
        };
        // Starts at 1 to leave the type code alone, since damage there would only test unknown
        // kinds. Each position gives ten damaged texts and one cut off before that field: the
        // depth key's 20 fields make 19 * 11 = 209 texts.
        for (std::size_t n = 1; n < fields.size(); ++n) {
            for (const char* value : damage) {
                std::vector<std::string> damaged = fields;
                damaged[n] = value;
                texts.push_back(joined(damaged));
            }
            texts.push_back(joined(std::vector<std::string>(fields.begin(), fields.begin() + n)));
        }
    }
    // Drawing is limited to this small area, so a panel that loops over its whole damaged depth
    // range instead of the visible part shows up in the figure count or the time.
    const zRect visible{0, 0, 400, 600};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The two seconds cover loading and drawing together, so a loop that runs over a huge
        // range without drawing anything is caught too.
        const auto start = std::chrono::steady_clock::now();
        // A damaged text may be refused outright, which also counts as bounded, so null is not a
        // failure here. The text that a loaded panel writes back has no such freedom.
        PanelBase* panel = load(text);
        if (!panel)
            continue;
        for (float value : {panel->x, panel->y, panel->height, panel->headerHeight, panel->topDepth, panel->baseDepth,
                            panel->scale}) {
            EXPECT_TRUE(std::isfinite(value));
            EXPECT_LE(std::fabs(value), 1.0e9f);
        }
        // The lower bound is the factory's own limit for zero-width panels, so a corrected width
        // cannot be refused on the next load.
        EXPECT_GE(panel->getWidth(), 0.5f);
        EXPECT_LE(panel->getWidth(), PanelFields::numberLimit);
        RecordingDisplay display;
        panel->draw(&display, &visible);
        EXPECT_LT(display.figures().size(), 200000u);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        std::string written;
        panel->writeAttributes(written);
        // Messages about the damaged text are expected. Clearing them leaves only those from
        // reloading the written text, where a zero width must not appear.
        messages_.clear();
        // From here on panel is no longer valid, because load has replaced its chart.
        PanelBase* again = load(written);
        ASSERT_NE(again, nullptr) << written;
        for (const std::string& shown : messages_.texts())
            EXPECT_EQ(shown.find("zero width"), std::string::npos) << shown;
    }
}

// The panels whose texts were mended are named; a wide one keeps the others on the page.
TEST_P(PanelKindsTest, MendedTextsAreNamed)
{
    // A text cut short takes the chart's scale, which a chart with columns has.
    CH_SCALE = 2500.0f;
    const std::string mended =
        "Stored values of these panels were missing or out of range and have been corrected:\n";
    struct Case {
        std::string text;
        float width;
        std::string shown;
    };
    // An unusable or missing width becomes the 30 mm of the kind, while the sound 15 stays even
    // when the depths beside it are corrected or the rest of the text is missing. A panel whose
    // text ends before the title is named by its number. The last case is sound and must give no
    // message.
    const Case cases[] = {
        {"1|70|0|0|1e308|500|1000|2000|1000|M|0|Wide|C", 30.0f, mended + "'Wide', Depth key"},
        {"1|70|0|0|nan|500|1000|2000|1000|M|0|No width|C", 30.0f, mended + "'No width', Depth key"},
        {"1|70|0|0|15|500|-1e9|1e9|1000|M|0|Deep|C", 15.0f, mended + "'Deep', Depth key"},
        {"1|70|0|0|15", 15.0f, mended + "panel 0, Depth key"},
        {"1|70", 30.0f, mended + "panel 0, Depth key"},
        {"1|70|0|0|15|500|1000|2000|1000|M|0|Sound|C", 15.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        messages_.clear();
        PanelBase* panel = load(c.text);
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(panel->getWidth(), c.width);
        // An empty expected text stands for no message at all, not for a message without words.
        EXPECT_EQ(messages_.texts(), c.shown.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown});
    }
    // One panel of a damaged width moves none of the others.
    PanelList document;
    // The middle width is beyond what a float can hold. Taken as it stands, it would push the
    // third panel out to an infinite position.
    for (const char* width : {"15", "1e308", "20"})
        document.createPanel(0, document.count(),
                             std::string("1|70|0|0|") + width + "|500|1000|2000|1000|M|0|Key|C", 1, 0, 0, "ADM");
    ASSERT_EQ(document.count(), 3);
    const auto panels = document.panels();
    // The third panel must lie to the right of the first, and close to it: the first width of 15
    // and the corrected 30 make 45 mm, well inside the 200 allowed even with space between the
    // panels.
    EXPECT_LT(panels[0]->x + 15.0f, panels[2]->x);
    EXPECT_LT(panels[2]->x, 200.0f);
}

// A stored scale that no depth range can be drawn at takes the chart's, and
// the panel is named; the panel stands as it would at the chart's scale. The
// furniture keeps the "none" it stores, unnamed.
TEST_P(PanelKindsTest, AStoredScaleThatCannotBeDrawnTakesTheChartsAndIsNamed)
{
    CH_SCALE = 2500.0f;
    // Negative scales, zero, fractions below 1 and texts that are no number must all be treated
    // alike.
    const char* unusable[] = {"-5000", "-1", "0", "0.5", "0.29", "abc", "nan", "-0.7"};
    for (const auto& [code, samples] : sampleTexts()) {
        const std::vector<std::string> fields = splitFields(withWells(samples.front()), "|");
        // Puts another value into field 8, the scale, and leaves the other fields as stored, so a
        // difference between two loads can only come from the scale.
        auto withScale = [&](const std::string& scale) {
            std::string out;
            for (std::size_t n = 0; n < fields.size(); ++n)
                out += (n ? "|" : "") + (n == 8 ? scale : fields[n]);
            return out;
        };
        messages_.clear();
        // A panel stored at the chart's own scale gives the height that the corrected ones must
        // reach.
        PanelBase* sound = load(withScale("2500"));
        ASSERT_NE(sound, nullptr) << code;
        // Name, height and title are copied now, because the loads in the loop below destroy this
        // panel.
        const std::string name = sound->kind().name;
        const bool depthRange = sound->kind().hasDepthRange;
        const float height = sound->height;
        const std::string title = fields[11].empty() ? "panel 0" : "'" + fields[11] + "'";
        for (const char* scale : unusable) {
            SCOPED_TRACE(withScale(scale));
            messages_.clear();
            PanelBase* panel = load(withScale(scale));
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->kind().name, name);
            const std::string named =
                "Stored values of these panels were missing or out of range and have been corrected:\n" + title +
                ", " + name;
            // Kinds without a depth range store -1 as their scale, so numbers that would be damage
            // elsewhere are normal here.
            if (!depthRange) {
                // What is not a number at all is damage wherever it stands.
                if (std::string(scale) != "nan")
                    EXPECT_TRUE(messages_.texts().empty());
                continue;
            }
            EXPECT_FLOAT_EQ(panel->scale, 2500.0f);
            EXPECT_FLOAT_EQ(panel->height, height);
            // A height no greater than the header would leave no room for the depth range, which
            // is what a negative or zero scale would lead to.
            EXPECT_GT(panel->height, panel->headerHeight);
            // One message is expected, naming the panel once however many of its values follow
            // from the scale.
            EXPECT_EQ(messages_.texts(), std::vector<std::string>{named});
        }
    }
    // Without a scale of the chart's to take, the panel is kept as stored and
    // says why.
    CH_SCALE = -1.0f;
    messages_.clear();
    // Both scales are unusable now, -5000 in the text and -1 in the chart, so there is nothing
    // left to correct the panel with.
    PanelBase* kept = load("1|70|0|0|15|500|1000|2000|-5000|M|0|Deep|C");
    // A null result from load would fail here too, since a dynamic_cast of null gives null.
    ASSERT_NE(dynamic_cast<KeptPanel*>(kept), nullptr);
    std::string written;
    kept->writeAttributes(written);
    // The unusable -5000 is written back as it was and not replaced by a guess, so the panel can
    // still be shown once the chart has a usable scale.
    EXPECT_EQ(written, "1|70|0|0|15|500|1000|2000|-5000|M|0|Deep|C");
    EXPECT_EQ(messages_.texts(), std::vector<std::string>{
                                     "These panels cannot be shown by this program and are kept as they were "
                                     "stored:\n'Deep', Depth key: neither its stored scale nor the chart's can "
                                     "be drawn at"});
}

TEST_P(PanelKindsTest, StoredHeaderHeightsSetTheChartsWithinTheirRange)
{
    PanelList document;
    const char* rest = "|0|0|15|500|0|100|1000|M|0|Depth|C";
    document.createPanel(0, 0, std::string("1|70") + rest, 1, 0, 0, "ADM");
    document.createPanel(0, 1, std::string("1|400") + rest, 1, 0, 0, "ADM");
    document.createPanel(0, 2, std::string("1|60") + rest, 1, 0, 0, "ADM");
    std::vector<float> headers;
    for (PanelBase* panel : document.panels())
        headers.push_back(panel->headerHeight);
    // 70 is accepted; 400 is out of range, so that panel takes the chart's 70; 60 is accepted and
    // becomes the chart's. The first panel still has 70 after that, so a later header height does
    // not reach back to panels already made.
    EXPECT_EQ(headers, (std::vector<float>{70.0f, 70.0f, 60.0f}));
    EXPECT_FLOAT_EQ(CH_PANELHD, 60.0f);
    // Bounds are inclusive, the same as the preferences dialog's; just outside
    // them nothing changes.
    for (auto [stored, chartWide] : {std::pair{49.9f, 60.0f}, std::pair{50.0f, 50.0f}, std::pair{350.1f, 50.0f},
                                     std::pair{350.0f, 350.0f}}) {
        // The cases build on each other: 49.9 leaves the 60 from above, 50 replaces it, 350.1
        // leaves that 50, and 350 replaces it. Changing their order would change the expected
        // values.
        document.createPanel(0, 9, "1|" + formatFloatTrimmed(stored, 1) + rest, 1, 0, 0, "ADM");
        EXPECT_FLOAT_EQ(CH_PANELHD, chartWide) << stored;
    }
    // A template put into an open chart never changes it.
    document.createPanel(0, 3, std::string("1|120") + rest, 0, 0, 3, "ADM");
    // 120 lies within the range and would have been accepted from a stored panel, so only
    // useStored 0 can have kept it out.
    EXPECT_FLOAT_EQ(CH_PANELHD, 350.0f);
}

TEST_P(PanelKindsTest, TemplatesTakeTheChartsRangeAndWell)
{
    // The chart's range, scale and well all differ from those in the text below, so a value taken
    // from the wrong side cannot pass unnoticed.
    CH_TDEPTH = 2500.7f;
    CH_BDEPTH = 3000.29f;
    CH_SCALE = 500.0f;
    CH_WELL = ordinaryWell_;
    // The chart's well is loaded before the template is made into a panel that takes it over.
    ensureWellLoaded(ordinaryWell_);
    PanelBase* key = load(withWells("1|70|0|0|15|500|10|20|1000|M|0|Depth|C|0|0|@O|1|Age (Ma)|0|0"), 0);
    ASSERT_NE(key, nullptr);
    EXPECT_FLOAT_EQ(key->topDepth, 2500.7f);
    EXPECT_FLOAT_EQ(key->baseDepth, 3000.29f);
    EXPECT_FLOAT_EQ(key->scale, 500.0f);
    EXPECT_EQ(key->getWell(), ordinaryWell_);
}

// Runs every test above once for each database kind that TestDatabase offers, with the kind's name
// in the test's name so that a failure shows which database it belongs to.
INSTANTIATE_TEST_SUITE_P(Db, PanelKindsTest, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });

} // namespace
