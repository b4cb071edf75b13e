// What every panel has in common: heights kept in step with the depth range,
// depth read-out at a page point, offsets, the attributes' common fields, and
// the inverting selection frames.
#include "drawing/DrawPrimitives.h"
#include "chart/PageGeometry.h"
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/WellList.h"
#include "platform/zapp/zGeometry.h"
#include "tests/chart/LayoutKinds.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// A panel kind as the real kinds are built: the base plus the options that
// only some kinds hold, read through the registered layout reader.
class TestPanel : public PanelBase {
public:
    // With the default arguments the panel covers x 10 to 25 and y 20 to 50 mm. The height tests
    // rely on this: a kind that ignores a change must still be 30 mm high afterwards.
    TestPanel(int type, float px = 10.0f, float py = 20.0f, float w = 15.0f, float h = 30.0f)
        : PanelBase(type, px, py, w, h, "Test")
    {
    }
    // Set directly by a test before the call under test; it matters only where the base code asks
    // for LAYOUT_VERTICAL.
    int vertical = 0;
    // Answers the one option this kind holds and passes every other one to PanelBase, so the
    // base's own answers stay in force.
    int layoutOption(PanelLayoutOption option) const override
    {
        return option == LAYOUT_VERTICAL ? vertical : PanelBase::layoutOption(option);
    }
};

// Registers the layout kinds before each test and clears them afterwards, so that no test depends
// on what an earlier one registered.
class PanelBaseTest : public testing::Test {
protected:
    void SetUp() override { registerLayoutKinds(); }
    void TearDown() override { clearPanelKinds(); }
};

// The limit of 255 characters is checked on both ways in: setTitle gets 300 characters, and the
// constructor gets 256, just one too many.
TEST_F(PanelBaseTest, ConstructionGivesTheUnboundDefaultsAndCutsLongTitles)
{
    TestPanel panel(6);
    EXPECT_EQ(panel.selected, 0);
    EXPECT_EQ(panel.wellId, 0);
    EXPECT_EQ(panel.yOffset, 0.0f);
    EXPECT_EQ(panel.scale, -1.0f);
    EXPECT_EQ(panel.units, 'F');
    EXPECT_EQ(panel.depthMode, 0);
    EXPECT_EQ(panel.isZonePanel(), 0);

    const std::string longTitle(300, 'x');
    panel.setTitle(longTitle.c_str());
    EXPECT_EQ(panel.title, std::string(255, 'x'));
    PanelBase named(6, 0, 0, 1, 1, std::string(256, 'y').c_str());
    EXPECT_EQ(named.title.size(), 255u);
}

// A column's height is header + 3 mm + the range at its scale. 100 m at 1:1000 is 100 mm, giving
// 173; 100 ft is 30.48 m and so 30.48 mm, giving 103.48. The four special kinds keep their 30 mm.
TEST_F(PanelBaseTest, DepthRangeSetsTheHeightExceptForBandsAndBlanks)
{
    struct Case {
        int type;
        char units;
        float expectedHeight;
    };
    const Case cases[] = {
        {6, 'M', 70.0f + 3.0f + 100.0f},
        {6, 'F', 70.0f + 3.0f + 30.48f},
        {1, 'M', 173.0f},
        {PANEL_BLANK, 'M', 30.0f},
        {PANEL_WELL_NAME, 'M', 30.0f},
        {PANEL_HEADER, 'M', 30.0f},
        {PANEL_CHART_KEY, 'M', 30.0f},
    };
    for (const Case& c : cases) {
        TestPanel panel(c.type);
        panel.headerHeight = 70.0f;
        panel.setDepthRange(1000.0f, 1100.0f, 1000.0f, c.units);
        EXPECT_NEAR(panel.height, c.expectedHeight, 1e-3) << "type " << c.type << " " << c.units;
        // A kind that keeps its height must also leave its depths alone. An expected height of 30
        // therefore doubles as the mark for "range not stored".
        const bool stored = panel.topDepth == 1000.0f;
        EXPECT_EQ(stored, c.expectedHeight != 30.0f) << "type " << c.type;
    }
}

// Kinds that follow the range are recomputed from the new header: 50 + 3 + 100 = 153 mm. The chart
// key does so only when its vertical option is set, which is why that case sets the flag.
TEST_F(PanelBaseTest, HeaderHeightChangesTheHeightAsEachKindKeepsIt)
{
    struct Case {
        const char* what;
        int type;
        int vertical;
        float expectedHeader;
        float expectedHeight;
    };
    // Every panel starts 30 mm high with a range of 100 m at 1:1000 stored.
    const Case cases[] = {
        {"header keeps everything", PANEL_HEADER, 0, 0.0f, 30.0f},
        {"blank is all header", PANEL_BLANK, 0, 50.0f, 50.0f},
        {"well name keeps its height", PANEL_WELL_NAME, 0, 50.0f, 30.0f},
        {"horizontal key keeps its height", PANEL_CHART_KEY, 0, 50.0f, 30.0f},
        {"vertical key follows the range", PANEL_CHART_KEY, 1, 50.0f, 153.0f},
        {"column follows the range", 6, 0, 50.0f, 153.0f},
    };
    for (const Case& c : cases) {
        TestPanel panel(c.type);
        panel.vertical = c.vertical;
        // The range is written straight into the fields because setDepthRange ignores it for some
        // of these kinds and changes the height of others. This way they all start from the same
        // state.
        panel.topDepth = 1000.0f;
        panel.baseDepth = 1100.0f;
        panel.scale = 1000.0f;
        panel.units = 'M';
        panel.setHeaderHeight(50.0f);
        EXPECT_EQ(panel.headerHeight, c.expectedHeader) << c.what;
        EXPECT_NEAR(panel.height, c.expectedHeight, 1e-3) << c.what;
    }
}

// The result tells whether the point lies on the panel, edges included, and not whether a depth
// was found: the header and an unset scale give 1 with depth 0. At 1:1000 each millimetre below
// 91.5 is one metre, so the bottom edge at 180 reads 500 + 88.5.
TEST_F(PanelBaseTest, DepthAtAPagePoint)
{
    // Panel from x 10 to 25, y 20 to 180; data area from 20 + 70 + 1.5.
    struct Case {
        const char* what;
        float px, py;
        char units;
        float scale;
        int expectedResult;
        float expectedDepth;
    };
    const Case cases[] = {
        {"left of the panel", 9.99f, 100.0f, 'M', 1000.0f, 0, 0.0f},
        {"right of the panel", 25.01f, 100.0f, 'M', 1000.0f, 0, 0.0f},
        {"above the panel", 12.0f, 19.9f, 'M', 1000.0f, 0, 0.0f},
        {"below the panel", 12.0f, 180.1f, 'M', 1000.0f, 0, 0.0f},
        {"in the header", 12.0f, 91.0f, 'M', 1000.0f, 1, 0.0f},
        {"scale unset", 12.0f, 100.0f, 'M', -1.0f, 1, 0.0f},
        {"data-area top", 12.0f, 91.5f, 'M', 1000.0f, 1, 500.0f},
        {"1 mm down in metres", 12.0f, 92.5f, 'M', 1000.0f, 1, 501.0f},
        {"1 mm down in feet", 12.0f, 92.5f, 'F', 1000.0f, 1, 500.0f + 3.280839895013123f},
        {"right and bottom edges", 25.0f, 180.0f, 'M', 1000.0f, 1, 500.0f + 88.5f},
    };
    for (const Case& c : cases) {
        TestPanel panel(6, 10.0f, 20.0f, 15.0f, 160.0f);
        panel.headerHeight = 70.0f;
        panel.topDepth = 500.0f;
        panel.units = c.units;
        panel.scale = c.scale;
        // A value that no case expects, so a call that returns without writing the depth fails the
        // check, even for points outside the panel.
        float depth = -99.0f;
        EXPECT_EQ(panel.yToDepth(c.px, c.py, depth), c.expectedResult) << c.what;
        EXPECT_NEAR(depth, c.expectedDepth, 1e-3) << c.what;
    }
}

// The offset is applied to the panel's original position: 20 + 15 = 35, then 20 + 5 = 25, and 0
// brings it back to 20.
TEST_F(PanelBaseTest, OffsetsReplaceEachOtherInsteadOfAdding)
{
    TestPanel panel(6, 10.0f, 20.0f);
    EXPECT_EQ(panel.setYOffset(15.0f), 15.0f);
    // Repeating the same offset must leave y at 35; adding it again would give 50.
    EXPECT_EQ(panel.setYOffset(15.0f), 15.0f);
    EXPECT_EQ(panel.y, 35.0f);
    panel.setYOffset(5.0f);
    EXPECT_EQ(panel.y, 25.0f);
    panel.setYOffset(0.0f);
    EXPECT_EQ(panel.y, 20.0f);
}

// A kind whose width is computed from its columns, not stored.
class WideningPanel : public TestPanel {
public:
    // The stored width of 15 and the computed width of 40 differ on purpose, so a test can tell
    // which of the two a method used.
    WideningPanel() : TestPanel(6, 10.0f, 20.0f, 15.0f, 30.0f) {}
    float getWidth() override { return 40.0f; }
};

// getRect uses the stored width and cuts the sums: 10.9 + 15 = 25.9 becomes 25, and 20.7 + 30 =
// 50.7 becomes 50. The frame asks getWidth instead, so its right side is at 52.9 mm rather than
// 27.9.
TEST_F(PanelBaseTest, RectangleTruncatesTheStoredExtentWhileFramesAskTheKind)
{
    WideningPanel panel;
    // Both fractions are above one half, so rounding instead of truncating would give 11 and 21
    // and fail.
    panel.x = 10.9f;
    panel.y = 20.7f;
    zRect r;
    panel.getRect(r);
    EXPECT_EQ(r, (zRect{10, 20, 25, 50}));

    RecordingDisplay display;
    panel.toggleSelectFrame(&display);
    int right = 0;
    for (const RecordedFigure& f : display.figures())
        for (const zPoint& p : f.points)
            right = std::max(right, p.x);
    EXPECT_EQ(right, toLogical(10.9f + 40.0f + 2.0f));
}

// Two millimetres out from a panel at 10, 20 to 25, 50 is 8, 18 to 27, 52. The selecting call
// draws in red and leaves selected at 1; the removing call draws in blue and leaves it at 0.
TEST_F(PanelBaseTest, SelectionFramesAreInvertedDashedOutlinesTwoMillimetresOut)
{
    struct Case {
        const char* what;
        bool select;
        zColor colour;
        int selectedAfter;
    };
    const Case cases[] = {
        {"selecting", true, zColor(255, 0, 0), 1},
        {"removing", false, zColor(0, 0, 255), 0},
    };
    for (const Case& c : cases) {
        TestPanel panel(6, 10.0f, 20.0f, 15.0f, 30.0f);
        // Each case starts from the opposite of the state it expects, so a call that leaves the
        // flag untouched fails.
        panel.selected = c.select ? 0 : 1;
        RecordingDisplay display;
        c.select ? panel.toggleSelectFrame(&display) : panel.toggleMarkFrame(&display);

        // The expected dashes are recorded by drawing the same frame on a second display, so the
        // test does not repeat the dash pattern point by point.
        RecordingDisplay expected;
        drawFrame(&expected, 8.0f, 18.0f, 27.0f, 52.0f, DASH_LONG);
        EXPECT_EQ(display.script(), expected.script()) << c.what;
        // Without this check the loop below would pass on an empty recording.
        ASSERT_FALSE(display.figures().empty());
        for (const RecordedFigure& f : display.figures()) {
            if (f.kind != RecordedFigure::Line)
                continue;
            // R2_NOT inverts the pixels under the line, so drawing the same outline a second time
            // restores what was there.
            EXPECT_EQ(f.drawMode, R2_NOT) << c.what;
            ASSERT_TRUE(f.hasPen);
            EXPECT_EQ(f.pen.color(), c.colour) << c.what;
            EXPECT_EQ(f.pen.width(), 0) << c.what;
            EXPECT_EQ(f.pen.style(), PS_SOLID) << c.what;
        }
        // The display has to come back as it was handed over: normal copy mode, no lock held and
        // no pen left selected, as later drawing shares it.
        EXPECT_EQ(display.drawMode(), R2_COPYPEN) << c.what;
        EXPECT_EQ(display.lockCount(), 0) << c.what;
        EXPECT_EQ(display.pen(), nullptr) << c.what;
        EXPECT_EQ(panel.selected, c.selectedAfter) << c.what;
    }
}

// The script is in tenths of a millimetre, so 10, 20 to 25, 50 becomes 100, 200 to 250, 500. The
// null pen keeps the fill from drawing a border.
TEST_F(PanelBaseTest, EraseFillsThePanelWhiteWithoutOutline)
{
    TestPanel panel(6, 10.0f, 20.0f, 15.0f, 30.0f);
    RecordingDisplay display;
    panel.erase(&display);
    ASSERT_EQ(display.figures().size(), 1u);
    const RecordedFigure& f = display.figures()[0];
    EXPECT_EQ(display.script(), "R100,200,250,500");
    ASSERT_TRUE(f.hasBrush);
    EXPECT_EQ(f.brush.color(), zColor(255, 255, 255));
    ASSERT_TRUE(f.hasPen);
    EXPECT_EQ(f.pen.style(), PS_NULL);
    EXPECT_EQ(display.pen(), nullptr);
    EXPECT_EQ(display.brush(), nullptr);
    EXPECT_EQ(display.lockCount(), 0);
}

TEST_F(PanelBaseTest, AttributesStartWithTheTwelveCommonFields)
{
    TestPanel panel(1, 10.5f, 20.0f, 15.0f, 1073.0f);
    panel.setTitle("Depth");
    panel.headerHeight = 70.0f;
    panel.topDepth = 1000.0f;
    panel.baseDepth = 2000.0f;
    panel.scale = 1000.0f;
    panel.units = 'M';
    // The old content must disappear: writeAttributes replaces the text and does not append to it.
    std::string text = "left over";
    panel.writeAttributes(text);
    EXPECT_EQ(text, "1|70|10.5|20|15|1073|1000|2000|1000|M|0|Depth");

    // Positions keep 3 decimals and depths and offsets 5, cut without rounding
    // from the float's own shortest text, so that reading a text back gives
    // the float it was written from (0.1 + 0.25 is the float 0.35).
    TestPanel cut(6, 1234.5678f, 0.1f, 2.0f, 3.0f);
    cut.headerHeight = 62.5f;
    cut.topDepth = 1234.5678f;
    cut.baseDepth = -12.0f;
    cut.scale = 500.0f;
    cut.units = 'F';
    cut.setYOffset(0.25f);
    // An empty title still gets its separator, so the text ends in a bar and the number of fields
    // stays twelve.
    cut.setTitle("");
    cut.writeAttributes(text);
    EXPECT_EQ(text, "6|62.5|1234.567|0.35|2|3|1234.5677|-12|500|F|0.25|");
    TestPanel small(6, 0.0f, 0.0f, 1.0f, 1.0f);
    // The shortest text of this float has more than five decimals; cutting gives 0.12345 where
    // rounding would give 0.12346.
    small.topDepth = 0.123456789f;
    small.baseDepth = -0.7f;
    small.writeAttributes(text);
    EXPECT_NE(text.find("|0.12345|-0.7|"), std::string::npos) << text;
}

// Rewritten over the text it was read from, a real whose value nobody changed
// keeps the digits it was read with, whatever form its field writes; a changed
// value, or a stored text that is not a number from end to end, takes the form.
TEST_F(PanelBaseTest, ARealNobodyChangedIsWrittenWithTheDigitsItWasReadWith)
{
    constexpr RealField fixed1{0, "fixed", RealStyle::Fixed, 1};
    constexpr RealField fixed2{0, "fixed", RealStyle::Fixed, 2};
    constexpr RealField whole{0, "whole", RealStyle::Whole};
    constexpr RealField cut3{0, "cut", RealStyle::Shortest, 3};
    struct Case {
        RealField field;
        const char* read;
        // Most rows pass a float widened to double, while the 0.29 row passes a plain double. Both
        // must count as unchanged against the digits read.
        double value;
        const char* written;
    } cases[] = {
        {fixed1, "9.6666", 9.6666f, "9.6666"},
        {fixed2, "9.6666", 9.6666f, "9.6666"},
        {whole, "25.666", 25.666f, "25.666"},
        {cut3, "2600.70555", 2600.70555f, "2600.70555"},
        {fixed1, "1e-7", 1e-7f, "1e-7"},
        {fixed2, "-1E-07", -1e-7f, "-1E-07"},
        {fixed1, "0.29", 0.29, "0.29"},
        {fixed2, "9.6666", 9.67f, "9.67"},
        {whole, "25.666", 25.0f, "25"},
        {fixed1, "1e-7", 0.0f, "0.0"},
        {fixed1, " 9.6666", 9.6666f, "9.7"},
        {fixed1, "9.6666mm", 9.6666f, "9.7"},
        {fixed1, "", 9.6666f, "9.7"},
        {fixed2, "9.6666", 1e-7f, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.read) + " as " + std::to_string(c.value));
        std::string text;
        {
            // The digits apply only while this object lives; the writer is not told of them. The
            // inner block ends that life, which is why the write after the loop gets the field's
            // own form, 9.7.
            StoredDigits digits(c.read);
            StoredTextWriter(text).put(c.field, c.value);
        }
        EXPECT_EQ(text, c.written);
        // Digits kept read back as the value written.
        if (text == c.read)
            EXPECT_EQ(PanelFields(text).get(c.field), static_cast<float>(c.value));
    }
    // Without a text read, the field's form.
    std::string text;
    StoredTextWriter(text).put(fixed1, 9.6666f);
    EXPECT_EQ(text, "9.7");
}

// A panel read from a stored text and written again gives every field it
// holds as it was, though the form of the fields would cut them.
TEST_F(PanelBaseTest, APanelReadAndWrittenGivesItsStoredTextBack)
{
    const std::string stored = "6|9.6666|10|20|25.666|30|1000.123456|2000.98765|1e-7|M|0|Depth";
    // The constructor's defaults already match the stored position 10, 20, the height 30 and the
    // offset 0, so only the remaining fields are filled in below.
    TestPanel panel(6);
    PanelFields fields(stored);
    panel.headerHeight = fields.get(commonField::header);
    panel.width = fields.get(commonField::width);
    panel.topDepth = fields.get(commonField::top);
    panel.baseDepth = fields.get(commonField::base);
    panel.scale = fields.get(commonField::scale);
    panel.units = 'M';
    panel.setTitle("Depth");
    panel.storedAttributes = stored;
    std::string text;
    {
        StoredDigits digits(panel.storedAttributes);
        panel.writeAttributes(text);
    }
    EXPECT_EQ(text, stored);
    // The depth changed: only it takes the field's form.
    panel.topDepth = 1500.123456f;
    {
        // The stored text still holds the old top depth. Its digits no longer match the value, so
        // the top is written as 1500.1234, cut to five decimals at most, while the unchanged base
        // keeps 2000.98765.
        StoredDigits digits(panel.storedAttributes);
        panel.writeAttributes(text);
    }
    EXPECT_EQ(text, "6|9.6666|10|20|25.666|30|1500.1234|2000.98765|1e-7|M|0|Depth");
}

// A kind without wells stays unbound: setWell(123) leaves -1, not 123. The column extent is the
// full panel, 10 to 25, and the inner range lies half a millimetre inside it on both sides.
TEST_F(PanelBaseTest, BaseOperationsOfAKindThatOverridesNothing)
{
    TestPanel panel(6, 10.0f, 20.0f, 15.0f, 30.0f);
    panel.setWell(123);
    EXPECT_EQ(panel.getWell(), -1);
    EXPECT_EQ(panel.wellId, -1);
    EXPECT_EQ(panel.itemListAt(12.0f), nullptr);
    EXPECT_EQ(panel.isModified(), 0);
    float left = 0, right = 0;
    panel.columnExtent(1000.0f, left, right);
    EXPECT_EQ(left, 10.0f);
    EXPECT_EQ(right, 25.0f);
    panel.innerXRange(left, right);
    EXPECT_EQ(left, 10.5f);
    EXPECT_EQ(right, 24.5f);
    RecordingDisplay display;
    panel.draw(&display, nullptr);
    EXPECT_TRUE(display.figures().empty());
}

// ---------------------------------------------------------------- with a database

class PanelWellTest : public SchemaTest {
protected:
    void SetUp() override
    {
        // These globals outlive a test, so they are set again before the schema is built and the
        // rows are added.
        fatalDbError = false;
        wellsMasterExists = false;
        currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 8};
        CH_CORECR = CH_OTHERCR = 0;
        SchemaTest::SetUp();
        run("INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES ('C1', 'Deviated', 'W', 'M', 1)");
        run("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'C1')");
        // Pairs of measured and true vertical depth. Between 1000 and 2000 m measured, the
        // vertical depth runs from 990 to 1900, which is 910 m, or 910 mm at 1:1000.
        for (const char* pair : {"0, 0", "1000, 990", "2000, 1900"})
            run(std::string("INSERT INTO WELLTVD (well_id, ddepth, tvdepth) VALUES (1, ") + pair + ")");
    }
    void TearDown() override
    {
        // The well list is global too; emptying it lets the next test count cached wells from
        // zero.
        wellList.deleteWells();
        SchemaTest::TearDown();
    }
};

TEST_P(PanelWellTest, ABoundWellsVerticalScaleSetsTheHeight)
{
    struct Case {
        const char* what;
        int wellId;
        int mode;
        float expectedHeight;
        int wellsCached;
    };
    // The order matters, as the well list is not emptied between cases: the case without a well
    // must come first to find 0 cached. The last case finds 1 because it uses the same well again.
    const Case cases[] = {
        {"no well: the plain range", 0, 1, 70.0f + 3.0f + 1000.0f, 0},
        {"measured depth of the well", 1, 0, 70.0f + 3.0f + 1000.0f, 1},
        {"true vertical depth of the well", 1, 1, 70.0f + 3.0f + 910.0f, 1},
    };
    for (const Case& c : cases) {
        CH_SCALET = c.mode;
        PanelBase panel(6, 0, 0, 20, 10, "Zones");
        panel.wellId = c.wellId;
        panel.depthMode = c.mode;
        panel.headerHeight = 70.0f;
        panel.setDepthRange(1000.0f, 2000.0f, 1000.0f, 'M');
        // The well's mapping as the chart's layout makes it.
        makeDepthMappings({&panel});
        EXPECT_NEAR(panel.height, c.expectedHeight, 1e-2) << c.what;
        EXPECT_EQ(wellList.count(), c.wellsCached) << c.what;
        // Changing the header keeps the height in step with the mapped range.
        panel.setHeaderHeight(50.0f);
        // Only the header's 20 mm may go: 983 becomes 963 for the vertical depth case. Recomputing
        // from the plain range would give 1053.
        EXPECT_NEAR(panel.height, c.expectedHeight - 20.0f, 1e-2) << c.what;
    }
    EXPECT_TRUE(messages_->texts().empty());
}

VX_DB_SUITE(PanelWellTest);

} // namespace
