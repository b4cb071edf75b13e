// The correlation line commands of the main window on the demo's stored
// chart: its own lines hung on the datum, correlating a picked interval, and
// the correlation lines dialog run through its forms as a user would.
#include "app/canvas/MainPane1.h"
#include "chart/Cline.h"
#include "chart/HitRectangles.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "dialogs/DCorrIGD.h"
#include "dialogs/DCorrelationLine.h"
#include "dialogs/Dclines.h"
#include "model/IGDBase.h"
#include "model/WellList.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/zFileDialog.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/DemoWindowFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Tests correlation lines on the stored demo chart, from the geometry of the painted lines to the
// commands and dialogs that create, order, delete, save and export them. Most checks read the
// global line list, which the dialogs change directly. Dialogs are run by a driver callback set
// before the command; it gets each dialog that opens, nested ones included, and must end it with
// OK or Cancel. Commands that correlate an interval take it from the selected hit object, so a
// test picks one first.
class CorrelationCommands : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        // A fatal assertion in the base setup returns from that function alone, so without this
        // check the chart would be loaded on a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_EQ(main->loadChart(chartNamed("Demo correlation")), 1);
        // Emptied so that the line dialog opens with its defaults and not with values remembered
        // by an earlier test.
        putUserPref(currentUser.user_id, "CH_CLINECH", "");
    }
    void TearDown() override
    {
        // The driver goes first because the lambdas capture locals of the test body by reference,
        // and those are gone by now. The hit objects are global and refer to items of the chart,
        // so they are cleared before the window is taken down.
        setDialogDriver(nullptr);
        hitObjects.clear();
        DemoWindowTest::TearDown();
    }
    // Selects the first chronostratigraphy panel and its first interval that
    // passes the test.
    IGDZone* pickInterval(const std::function<bool(IGDZone&)>& wanted)
    {
        // Hits and panel selections of an earlier pick are dropped, so that one panel and one
        // interval at most are selected afterwards.
        hitObjects.clear();
        for (PanelBase* panel : chartDocument->panels())
            panel->selected = 0;
        for (PanelBase* panel : chartDocument->panels()) {
            if (panel->typeCode != 6)
                continue;
            panel->selected = 1;
            panel->makeHitObjects();
            hitObjects.rewind();
            while (auto* object = static_cast<gfxObject*>(hitObjects.next())) {
                // Hits on anything other than an interval give null here and are skipped.
                auto* zone = dynamic_cast<IGDZone*>(object->item());
                if (zone && wanted(*zone)) {
                    object->setSelected(1);
                    return zone;
                }
            }
            // The search ends with the first panel of this type: if none of its intervals passes,
            // the result is null even when a later panel has a match.
            return nullptr;
        }
        return nullptr;
    }
    // An id that is missing or is no list gives an empty vector, not a failure, so callers should
    // check the size before they index.
    static std::vector<std::string> rows(zFormDialog& d, int id)
    {
        std::vector<std::string> out;
        if (auto* list = dynamic_cast<zListControl*>(d.control(id)))
            for (int i = 0; i < list->count(); ++i)
                out.push_back(list->textAt(i));
        return out;
    }

};

// The cast is unchecked, so the id must be that of a push button in the given dialog.
void press(zFormDialog& d, int id)
{
    static_cast<zPushButton*>(d.control(id))->press();
}

} // namespace

TEST_P(CorrelationCommands, DemoChartHangsOnItsDatumWithGapsWhereAWellLacksAnItem)
{
    // Counts the lines by kind. Later tests build on this mix: there is no line of kind B, and
    // there are two of kind T.
    std::map<char, int> kinds;
    for (const Cline* line : clineList)
        ++kinds[line->kind];
    const Cline* datum = chartDatum();
    EXPECT_EQ(kinds, (std::map<char, int>{{'F', 1}, {'P', 1}, {'T', 2}}));
    ASSERT_NE(datum, nullptr);
    EXPECT_EQ(datum->kind, 'T');
    EXPECT_EQ(datum->label.rfind("Top ", 0), 0u) << datum->label;

    // The whole chart at 3 pixels a millimetre.
    const std::unique_ptr<QtDisplayImage> painted = paintedChart();
    QtDisplayImage& image = *painted;
    // With the variable set to a folder, the picture is kept there for a look by eye.
    if (const char* keep = std::getenv("VX_KEEP_IMAGES"))
        image.save(std::string(keep) + "/demo-correlation-lines.png");
    const std::size_t wells = wellList.wells().size();
    ASSERT_GE(wells, 3u);
    // The wells that hold the datum hang on it: its points lie at one level.
    ASSERT_GE(datum->pointCount(), 2u);
    for (float y : datum->y)
        EXPECT_NEAR(y, datum->y.front(), 0.01f);
    // The datum line is ink between its first two wells.
    const float midX = (datum->x[0] + datum->x[1]) / 2.0f;
    // Line coordinates are in millimetres and the image has 3 pixels to each, so points at x 40
    // and 80 are probed at pixel 180.
    EXPECT_FALSE(image.pixel(int(midX * 3), int(datum->y[0] * 3)) == zColor(255, 255, 255));
    // A well without the item leaves a gap: fewer points, or one not joined.
    int gaps = 0;
    for (const Cline* line : clineList) {
        SCOPED_TRACE(line->label);
        EXPECT_GE(line->pointCount(), 2u);
        // With four wells, a line of three points has a gap, and so has a line of four points
        // where one join is 0. The join loop starts at 1 because the first point has no point
        // before it.
        bool gap = line->pointCount() < wells;
        for (std::size_t i = 1; i < line->pointCount(); ++i)
            gap = gap || line->join[i] == 0;
        gaps += gap;
    }
    EXPECT_GE(gaps, 1);
}

TEST_P(CorrelationCommands, CorrelateTopMakesOneLinePerBoundaryAndVersion)
{
    const Cline* datumLine = chartDatum();
    ASSERT_NE(datumLine, nullptr);

    // Nothing picked: nothing happens.
    int runs = 0;
    // Counts the dialogs that open, so a count still at 0 shows that the command ended before its
    // dialog.
    setDialogDriver([&](zFormDialog& d) {
        ++runs;
        d.pressCancel();
    });
    hitObjects.clear();
    main->correlate(1);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(boxes->texts().empty());

    // The datum's own top is there already.
    ASSERT_NE(pickInterval([&](IGDZone& z) { return z.getUpperTermId() == datumLine->itemId; }), nullptr);
    main->correlate(1);
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(boxes->texts().size(), 1u);
    // The label starts with "Top ", four characters, which are cut off here because the message
    // supplies them itself.
    EXPECT_EQ(boxes->texts()[0], "Correlation of ' Top " + datumLine->label.substr(4) + "' already exists.");

    // Another interval's base, made the datum in its place.
    IGDZone* zone = pickInterval([&](IGDZone& z) {
        // An interval without a lower term is looked up by its upper one. Terms that already have
        // a line of kind B are passed over, since those would bring up the message about an
        // existing line instead of the dialog.
        const int term = z.getLowerTermId() >= 1 ? z.getLowerTermId() : z.getUpperTermId();
        for (const Cline* line : clineList)
            if (line->kind == 'B' && line->itemId == term)
                return false;
        return z.getUpperTermId() > 0;
    });
    ASSERT_NE(zone, nullptr);
    const std::size_t before = clineList.count();
    CorrelationLineValues shown;
    setDialogDriver([&](zFormDialog& d) {
        ++runs;
        auto& dialog = static_cast<DCorrelationLine&>(d);
        EXPECT_EQ(d.resourceId(), IDD_CORRELATION_LINE);
        // The values are copied out, because the dialog may not be used once its run is over.
        shown = dialog.values;
        static_cast<zCheckBox*>(d.control(IDC_CLINE_SECONDARY_DATUM))->check(true);
        // The click handler is called by hand after the box is ticked. The order, secondary first
        // and then primary, shows that choosing the primary datum clears the secondary one.
        dialog.datumClicked(IDC_CLINE_SECONDARY_DATUM);
        static_cast<zCheckBox*>(d.control(IDC_CLINE_PRIMARY_DATUM))->check(true);
        dialog.datumClicked(IDC_CLINE_PRIMARY_DATUM);
        EXPECT_FALSE(static_cast<zCheckBox*>(d.control(IDC_CLINE_SECONDARY_DATUM))->isChecked());
        d.pressOk();
    });
    // Reset so that the flag checked below can only come from the correlation. The argument 0
    // takes the base of the interval, where 1 took its top.
    chartDocument->setModified(0);
    main->correlate(0);
    EXPECT_EQ(runs, 1);
    // Nothing remembered: 1.0 mm, label on, 3.0 mm font, tag lines on.
    EXPECT_EQ(shown.labelText.rfind("Base ", 0), 0u) << shown.labelText;
    EXPECT_FLOAT_EQ(shown.width, 1.0f);
    EXPECT_EQ(shown.plotLabel, 1);
    EXPECT_FLOAT_EQ(shown.fontSize, 3.0f);
    EXPECT_EQ(shown.plotEnds, 1);
    ASSERT_EQ(clineList.count(), before + 1);
    int datums = 0;
    const Cline* made = nullptr;
    for (const Cline* line : clineList) {
        // Adds one for each line marked as datum. The sum must stay 1: the new line takes the mark
        // and the old datum line loses it.
        datums += line->datum == 'Y';
        if (line->kind == 'B')
            made = line;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->datum, 'Y');
    EXPECT_EQ(datums, 1);
    EXPECT_EQ(datumLine->datum, 'N');
    EXPECT_EQ(chartDocument->isModified(), 1);
    std::string remembered;
    getUserPref(currentUser.user_id, "CH_CLINECH", remembered);
    // Width, font size, label and tag lines (the store keeps no trailing blank).
    EXPECT_EQ(remembered.substr(0, remembered.find_last_not_of(' ') + 1), "1.000000 3.000000 1 1");
}

TEST_P(CorrelationCommands, LinesDialogAddsSeaLinesReordersDeletesAndCorrelatesIntervals)
{
    const std::size_t demoLines = clineList.count();
    std::vector<std::string> listed;
    int intervalRuns = 0;
    // One driver serves three dialogs, told apart by resource id, because the lines dialog opens
    // the other two from its own buttons while it is still running.
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == IDD_CORRELATION_LINE) {
            d.pressOk();
            return;
        }
        if (d.resourceId() == IDD_CORRELATE_INTERVALS) {
            ++intervalRuns;
            auto& settings = static_cast<DCorrIGD&>(d);
            EXPECT_EQ(settings.values.dataTypeText, "Chronostratigraphy");
            EXPECT_EQ(settings.values.tops, 1);
            EXPECT_EQ(settings.values.bases, 0);
            d.pressOk();
            return;
        }
        ASSERT_EQ(d.resourceId(), IDD_CORRELATION_LINES);
        auto& lines = static_cast<Dclines&>(d);
        auto* list = static_cast<zListBox*>(d.control(IDC_CLINES_LIST));
        press(d, IDC_CLINES_SEA_BED);
        press(d, IDC_CLINES_SEA_LEVEL);
        press(d, IDC_CLINES_SEA_LEVEL);
        const std::vector<std::string> r = rows(d, IDC_CLINES_LIST);
        // Three presses add two lines, as the second sea level is refused with a box. New sea
        // lines go to the front, so the one added last is listed first.
        EXPECT_EQ(r.size(), demoLines + 2);
        EXPECT_EQ(r[0], "Sea Level");
        EXPECT_EQ(r[1], "Sea Bed");
        EXPECT_EQ(lines.modified, 0) << "adding alone asks for no new layout";
        // Nothing selected; then the first cannot move up.
        list->selection(-1);
        press(d, IDC_CLINES_EDIT);
        list->selection(0);
        press(d, IDC_CLINES_MOVE_UP);
        list->selection(1);
        press(d, IDC_CLINES_MOVE_UP);
        EXPECT_EQ(rows(d, IDC_CLINES_LIST)[0], "Sea Bed");
        // The selection follows the moved line from row 1 to row 0.
        EXPECT_EQ(list->selection(), 0);
        // The last deleted: no selection; the first: the new first.
        list->selection(list->count() - 1);
        press(d, IDC_CLINES_DELETE);
        EXPECT_EQ(list->selection(), -1);
        list->selection(0);
        press(d, IDC_CLINES_DELETE);
        EXPECT_EQ(list->selection(), 0);
        EXPECT_EQ(rows(d, IDC_CLINES_LIST)[0], "Sea Level");
        EXPECT_EQ(lines.modified, 1);
        // Every chronostratigraphic top of the wells, once however often asked.
        press(d, IDC_CLINES_ADD_ALL);
        const int afterFirst = list->count();
        press(d, IDC_CLINES_ADD_ALL);
        EXPECT_EQ(list->count(), afterFirst);
        // Two lines were added and two deleted, so the list was back at its starting length before
        // the tops came in.
        EXPECT_GT(afterFirst, static_cast<int>(demoLines));
        listed = rows(d, IDC_CLINES_LIST);
        d.pressCancel();
    });
    main->correlationLinesDialog();
    // Each press of the button asks for the settings again, even when it then adds nothing.
    EXPECT_EQ(intervalRuns, 2);
    EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"Sea Level line already exists",
                                                        "You must select an item from the list",
                                                        "Already first in list"}));
    EXPECT_EQ(boxes->shown()[0].title, "VXChart");
    EXPECT_EQ(boxes->shown()[1].title, "Vxchart");
    EXPECT_EQ(chartDocument->isModified(), 1);
    // The dialog was left with Cancel, yet the line list still matches what it showed: edits take
    // effect at once and are not undone.
    ASSERT_EQ(listed.size(), clineList.count());
    int tops = 0;
    for (const Cline* line : clineList)
        tops += line->kind == 'T';
    EXPECT_GT(tops, 2);
}

namespace {

// Answers the save dialog with one path.
class ChosenFile : public zFileDialogService {
public:
    // Installs itself for its own lifetime and puts the previous service back at the end, so it
    // must live until the last dialog that asks for a file has closed.
    explicit ChosenFile(std::string path) : path_(std::move(path)) { previous_ = setFileDialogService(this); }
    ~ChosenFile() override { setFileDialogService(previous_); }
    bool choose(const zFileDialogRequest&, std::string& path) override
    {
        path = path_;
        return true;
    }

private:
    std::string path_;
    zFileDialogService* previous_ = nullptr;
};

} // namespace

TEST_P(CorrelationCommands, TopsCorrelatedHungOnADatumSavedAndExported)
{
    // Starts with an empty list, so the rows of the dialog come from the correlation alone.
    clearLines();
    // The process id in the name keeps test processes that run side by side from sharing a file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("vx-lines-" + std::to_string(::getpid()) + ".csv");
    ChosenFile chosen(file.string());
    std::string datumLabel;
    setDialogDriver([&](zFormDialog& d) {
        if (d.resourceId() == IDD_CORRELATE_INTERVALS) {
            d.pressOk();
            return;
        }
        if (d.resourceId() == IDD_CORRELATION_LINE) {
            datumLabel = static_cast<DCorrelationLine&>(d).values.labelText;
            static_cast<zCheckBox*>(d.control(IDC_CLINE_PRIMARY_DATUM))->check(true);
            d.pressOk();
            return;
        }
        auto* list = static_cast<zListBox*>(d.control(IDC_CLINES_LIST));
        press(d, IDC_CLINES_ADD_ALL);
        ASSERT_GE(list->count(), 2);
        // Row 1 is the line made datum here, and the checks below find it again at index 1 of the
        // line list.
        list->selection(1);
        press(d, IDC_CLINES_EDIT);
        EXPECT_EQ(rows(d, IDC_CLINES_LIST)[1], datumLabel + " (datum)");
        press(d, IDC_CLINES_WRITE_FILE);
        d.pressCancel();
    });
    main->correlationLinesDialog();
    ASSERT_FALSE(datumLabel.empty());

    // Hung on the datum: the wells that hold it show it at one level.
    main->canvas()->invalidate();
    // Painted at once, so that the points checked next belong to the new datum.
    main->canvas()->paintNow();
    const Cline* datum = clineList.at(1);
    ASSERT_EQ(datum->datum, 'Y');
    ASSERT_GE(datum->pointCount(), 2u);
    for (float y : datum->y)
        EXPECT_NEAR(y, datum->y.front(), 0.01f);

    // Saved with the chart and read back.
    const std::size_t count = clineList.count();
    ASSERT_TRUE(main->saveChart());
    ASSERT_EQ(main->loadChart(chartNamed("Demo correlation")), 1);
    ASSERT_EQ(clineList.count(), count);
    // The line is fetched again by index, because the earlier pointer dates from before the chart
    // was reloaded.
    EXPECT_EQ(clineList.at(1)->label, datumLabel);
    EXPECT_EQ(clineList.at(1)->datum, 'Y');

    // The export lists the datum line's picks.
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Removed before the checks, so the file is gone even when one of them fails.
    std::filesystem::remove(file);
    EXPECT_EQ(text.str().rfind("Well, Depth, Line No., Line, Type of Line\r\n", 0), 0u);
    // The line number in the file is the list index, so the datum line at index 1 is written as 1,
    // followed by its label.
    EXPECT_NE(text.str().find(",1, " + datumLabel + ", "), std::string::npos) << text.str();
}

VX_DB_SUITE(CorrelationCommands);
