// The chromalog dialog: a new panel's defaults from the chart, the range typed
// top above base held negated, the file read at every save, the values back
// from a panel, the file choice and its cancel, and one insert run through the
// real form.
#include "chart/ChartScales.h"
#include "chart/PanelKind.h"
#include "dialogs/DPlotChlog.h"
#include "model/ChartSettings.h"
#include "platform/zapp/zFileDialog.h"
#include "panels/ChromalogPanel.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every file dialog chooses the path, or is cancelled when it is empty.
class ChosenFile : public zFileDialogService {
public:
    // The members are set in the order they are declared, so the path is in place before this
    // object installs itself as the file dialog service. The call hands back the service it
    // replaces, which is kept for the destructor.
    explicit ChosenFile(std::string path) : path_(std::move(path)), previous_(setFileDialogService(this)) {}
    // Puts the former service back, so these objects must end in the reverse order of their
    // making, as locals in nested scopes do.
    ~ChosenFile() override { setFileDialogService(previous_); }
    bool choose(const zFileDialogRequest& r, std::string& path) override
    {
        // The request is copied before the test for an empty path, so that a cancelled choice can
        // still be checked for its title.
        request = r;
        // A cancelled choice leaves the caller's path untouched.
        if (path_.empty())
            return false;
        path = path_;
        return true;
    }
    zFileDialogRequest request;

private:
    std::string path_;
    zFileDialogService* previous_;
};

// Runs the chromalog values and form without a database, on chart settings fixed in SetUp. The
// members at the end copy the globals while the fixture is being constructed, which is before
// SetUp overwrites them; moving those copies into SetUp after the assignments would lose the
// originals.
class ChromalogDialog : public testing::Test {
protected:
    void SetUp() override
    {
        CH_UNITS = 'M';
        CH_SCALET = 0;
        CH_WELL = 0;
        CH_SCALE = 1000.0f;
        CH_TDEPTH = 2048.29f;
        CH_BDEPTH = 3000.7f;
        // The fraction is there for the defaults test: 25.9 has to come out as 25, not as 26.
        CH_CLWDTH = 25.9f;
        chartScales = {500, 1000, 2000};
    }
    void TearDown() override
    {
        // The drivers set by the tests capture locals by reference, so none may stay installed
        // once a test has returned.
        setDialogDriver(nullptr);
        clearPanelKinds();
        CH_CLWDTH = width_;
        chartScales = scales_;
    }

    std::string writeFile(const std::string& name, const std::string& text) const
    {
        const std::string path = folder_.file(name);
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // path is handed back.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path;
    }

    ScriptedMessages messages;

private:
    TempFolder folder_;
    KeptChartSettings kept_;
    float width_ = CH_CLWDTH;
    std::vector<int> scales_ = chartScales;
};

} // namespace

TEST_F(ChromalogDialog, SettingsReachThePanelAndComeBack)
{
    ChlogValues values;
    values.defaults();
    EXPECT_EQ(values.title, "Chromalog");
    EXPECT_EQ(values.width, 25) << "the column width cut to whole millimetres";
    EXPECT_FLOAT_EQ(values.top, 2048.29f);
    EXPECT_FLOAT_EQ(values.base, 3000.7f);
    EXPECT_EQ(values.scaleText, "1000");
    EXPECT_EQ(values.dataFile, "");

    struct Row {
        float top, base, storedTop, storedBase;
    };
    // The first range runs downwards and is stored as typed. The second has its top, 250.29, above
    // its base, 0.7, so both are negated: -250.29 to -0.7, which again runs from the smaller to
    // the larger number.
    const Row rows[] = {{2048.29f, 3000.7f, 2048.29f, 3000.7f}, {250.29f, 0.7f, -250.29f, -0.7f}};
    const std::string file = writeFile("dialog 0.7.chl", "h\n2100.7,2200.29,1,2,3\n");
    for (const Row& r : rows) {
        SCOPED_TRACE(r.top);
        // SetUp leaves the mode at 0, so the depthMode of 1 expected after the save has to come
        // from this setting.
        CH_SCALET = 1;
        ChromalogPanel panel(0.0f, 100.0f, 'M', 1000.0f, 0, 10.0f);
        values.top = r.top;
        values.base = r.base;
        // From here on the values differ from the defaults checked above (18 against 25, "500"
        // against "1000"), so a field that was not copied would show.
        values.width = 18;
        values.scaleText = "500";
        values.title = "Gas | 0.29";
        values.dataFile = file;
        values.saveToPanel(panel);
        EXPECT_FLOAT_EQ(panel.topDepth, r.storedTop);
        EXPECT_FLOAT_EQ(panel.baseDepth, r.storedBase);
        EXPECT_EQ(panel.depthMode, 1);
        EXPECT_FLOAT_EQ(panel.scale, 500.0f);
        EXPECT_FLOAT_EQ(panel.getWidth(), 18.0f);
        // The bar in the title is turned into a slash on the way to the panel.
        EXPECT_EQ(panel.title, "Gas / 0.29");
        EXPECT_EQ(panel.dataFile(), file);
        ASSERT_EQ(panel.intervals().size(), 1u) << "the file is read on save";

        // An elevation panel shows its range as typed.
        panel.elevation = r.top > r.base ? 1 : 0;
        // A fresh object, so that what is compared below can come from the panel and not from the
        // values just saved. In the second round the elevation flag makes -250.29 read 250.29
        // again.
        ChlogValues back;
        back.loadFromPanel(panel);
        EXPECT_FLOAT_EQ(back.top, r.top);
        EXPECT_FLOAT_EQ(back.base, r.base);
        EXPECT_EQ(back.width, 18);
        EXPECT_EQ(back.scaleText, "500");
        EXPECT_EQ(back.dataFile, file);
    }
    // Neither round showed a message, so the one expected below belongs to the file that is gone.
    EXPECT_TRUE(messages.texts().empty());

    // A file gone since it was chosen: the user is told at the save.
    ChromalogPanel panel(0.0f, 100.0f, 'M', 1000.0f, 0, 10.0f);
    // Writing the file and then removing it gives a path whose folder exists and whose file does
    // not.
    values.dataFile = writeFile("gone.chl", "");
    std::filesystem::remove(values.dataFile);
    values.saveToPanel(panel);
    // The save goes through all the same: the panel is left without intervals and one message
    // names the path.
    EXPECT_TRUE(panel.intervals().empty());
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Unable to open Chromalog data file : \r\n\r\n" + values.dataFile});
}

TEST_F(ChromalogDialog, InsertRunsTheFormAndReadsTheTypedFile)
{
    dialogApplication();
    // After the application, which puts its own message boxes in place.
    ScriptedMessages shown;
    EXPECT_EQ(checkTemplate(chlogTemplateSpec()), std::vector<std::string>{});
    registerPanelKinds();
    registerPanelDialogs();
    // The kind is looked up after both registrations; the checks that follow make sure that it
    // exists and has an insert function before it is called.
    const PanelKind* kind = findPanelKind(PANEL_CHROMALOG);
    ASSERT_NE(kind, nullptr);
    ASSERT_TRUE(kind->insert);
    EXPECT_EQ(panelKindForCommand(IDM_INSERT_CHROMALOG), kind);
    EXPECT_EQ(panelKindForCommand(IDM_POPUP_INSERT_CHROMALOG), kind);

    // Two rows follow the header, so two intervals in the finished panel show that this file was
    // read.
    const std::string typed = writeFile("typed.chl", "h\n2100.7,2200.29,1,2,3\n2200.29,2300,4,5,6\n");
    // The driver stands in for the user while the form is up. It runs inside the insert call
    // further down, so the locals it captures must still be alive then.
    setDialogDriver([&](zFormDialog& dialog) {
        EXPECT_EQ(dialog.control(IDC_CHLOG_TITLE)->text(), "Chromalog");
        EXPECT_EQ(dialog.control(IDC_PANEL_WIDTH)->text(), "25");
        EXPECT_EQ(dialog.control(IDC_CHLOG_FILE)->text(), "");
        {
            // Cancelling the choice leaves the field as it was.
            ChosenFile cancelled("");
            static_cast<zPushButton*>(dialog.control(IDC_CHLOG_CHOOSE_FILE))->press();
            EXPECT_EQ(cancelled.request.title, "Select Chromalog File");
            EXPECT_EQ(dialog.control(IDC_CHLOG_FILE)->text(), "");
        }
        // The path is typed without a file dialog, so OK has to take it from the field itself.
        dialog.control(IDC_CHLOG_FILE)->setText(typed);
        dialog.control(IDC_CHLOG_TITLE)->setText("Gas 0.7");
        // The top is left at the chart's default of 2048.29; the new base comes back both through
        // the panel and in result.base.
        dialog.control(IDC_BASE_DEPTH)->setText("2400.7");
        dialog.pressOk();
    });
    PanelDialogResult result;
    // Insert returns a plain pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    auto* panel = dynamic_cast<ChromalogPanel*>(made.get());
    ASSERT_NE(panel, nullptr) << "no range check on OK";
    EXPECT_EQ(result.chartRange, 1);
    EXPECT_FLOAT_EQ(result.base, 2400.7f);
    EXPECT_FLOAT_EQ(result.columnWidth, -1.0f) << "the chart's column width stays";
    EXPECT_EQ(panel->title, "Gas 0.7");
    EXPECT_EQ(panel->dataFile(), typed);
    EXPECT_EQ(panel->intervals().size(), 2u);
    EXPECT_FLOAT_EQ(panel->getWidth(), 25.0f);

    // Replaces the first driver; the same insert now ends in a cancel, giving no panel and leaving
    // accepted at 0.
    setDialogDriver([](zFormDialog& dialog) { dialog.pressCancel(); });
    PanelDialogResult cancelled;
    EXPECT_EQ(kind->insert(nullptr, cancelled), nullptr);
    EXPECT_EQ(cancelled.accepted, 0);
}

TEST_F(ChromalogDialog, AChosenFileFillsTheField)
{
    dialogApplication();
    // Without a database the remembered folder cannot be read or kept.
    ScriptedMessages shown;
    const std::string path = writeFile("chosen 0.29.chl", "h\n");
    DPlotChlog dialog(nullptr);
    // Must be in place before the button is pressed, as the press asks the installed service for
    // the file.
    ChosenFile chosen(path);
    static_cast<zPushButton*>(dialog.control(IDC_CHLOG_CHOOSE_FILE))->press();
    EXPECT_EQ(dialog.control(IDC_CHLOG_FILE)->text(), path);
    // The choice reaches the dialog's values at once, without OK being pressed.
    EXPECT_EQ(dialog.values.dataFile, path);
    EXPECT_EQ(chosen.request.filters.size(), 1u);
}
