// The header's dialog and its free-format texts: defaults from the chart's
// current well, the style that enables its controls, "Plot on right" moving
// the height, what it writes (the well made the chart's current well), the
// characters left within the stored text with OK refused past them and '|'
// replaced as it is typed, and runs of both forms through their templates.
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "dialogs/DFFHeader.h"
#include "dialogs/DHeaderPanel.h"
#include "model/ChartSettings.h"
#include "model/Lookups.h"
#include "model/WellList.h"
#include "panels/TitlePanel.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Tests the header's dialog and its free-format dialog against the shared demo database, from the
// values objects to forms worked by a driver. SetUp reads the wells and makes the first the
// chart's current one; tests that change the well use the second, so a change can be seen. Saving
// a header writes the current well back to the chart, and the form tests register panel kinds and
// install callbacks, so TearDown undoes these. The form tests register the kinds, then the
// dialogs, and set a driver before they call insert or edit.
class HeaderDialogTest : public ::testing::TestWithParam<DbKind> {
protected:
    // The forms need an application object; this makes it before the first test of the suite, or
    // takes the one already made.
    static void SetUpTestSuite() { dialogApplication(); }
    void SetUp() override
    {
        DemoFixture& demo = DemoFixture::shared(GetParam());
        // An ASSERT in SetUp skips the test body, so no test runs against a database that failed
        // to build.
        ASSERT_TRUE(demo.built());
        demo.use();
        savedWell_ = CH_WELL;
        int slot = executeSql("SELECT well_id FROM WELL_IDENT ORDER BY well_id");
        std::vector<int> ids;
        // fetchRow gives 0 while there is a row, and columns count from 1. A slot of 0, from a
        // failed query, leaves the list empty, and the check on its size below then fails.
        while (slot && fetchRow(slot) == 0)
            ids.push_back(getColumnInt(slot, 1));
        closeStatement(slot);
        rollbackTransaction();
        // The names are looked up after the statement is closed, so the lookups do not run in the
        // middle of its rows.
        for (int id : ids)
            wells_.push_back({id, getWellName(id)});
        // The tests use wells_[0] and wells_[1] without checking the size again.
        ASSERT_GE(wells_.size(), 2u);
        CH_WELL = wells_[0].id;
    }
    void TearDown() override
    {
        // The drivers hold references to locals of the test that has just ended, so they must not
        // stay installed.
        setDialogDriver(nullptr);
        setWellSearchRunner(nullptr);
        CH_WELL = savedWell_;
        clearPanelKinds();
        wellList.deleteWells();
        rollbackTransaction();
    }
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }

    struct NamedWell {
        int id;
        std::string name;
    };
    std::vector<NamedWell> wells_;
    ScriptedMessages messages;

private:
    int savedWell_ = 0;
};

TEST_P(HeaderDialogTest, NewHeaderDefaults)
{
    HeaderValues values;
    values.defaults();
    EXPECT_EQ(values.style, IDC_SINGLE_WELL);
    EXPECT_EQ(values.wellId, wells_[0].id);
    EXPECT_EQ(values.wellName, wells_[0].name);
    EXPECT_EQ(values.height, 40);
    EXPECT_EQ(values.size, 20);
    EXPECT_EQ(values.plotAt, IDC_PLOT_AT_TOP);
    // Seven switches of 1 each add up to 7; those that start off are summed to 0 below.
    EXPECT_EQ(values.drawBorder + values.plotOnRight + values.showSpudCompletion + values.showOperator +
                  values.showWellCode + values.showProject + values.showLatLong,
              7);
    EXPECT_EQ(values.showDescription + values.boldCentre + values.plotBold, 0);
    // Turning "Plot on right" off gives 45 mm and turning it on again 40 mm, so the change can be
    // reversed.
    values.plotOnRightChanged(false);
    EXPECT_EQ(values.height, 45);
    values.plotOnRightChanged(true);
    EXPECT_EQ(values.height, 40);
}

TEST_P(HeaderDialogTest, WritesTheHeaderAndMakesItsWellCurrent)
{
    TitlePanel panel(1, 1, 30.0f);
    HeaderValues values;
    values.defaults();
    // Differs from the current well, so the check on CH_WELL below shows that saving changed it.
    values.wellId = wells_[1].id;
    values.title = "Harrow correlation";
    values.subTitle = "";
    values.author = "J. Smith";
    values.enclosureText = "Encl. 0.7";
    values.plotAt = IDC_PLOT_AT_BASE;
    values.size = 12;
    values.height = 35;
    values.freeFormatText = "never written in the single-well style";
    values.saveToPanel(panel);
    EXPECT_EQ(panel.getWell(), wells_[1].id);
    EXPECT_EQ(CH_WELL, wells_[1].id) << "the header's well becomes the chart's current well";
    EXPECT_EQ(panel.getPlotAtTop(), 0);
    EXPECT_EQ(panel.getHeaderTitle(), "Harrow correlation");
    EXPECT_EQ(panel.getSubTitle(), "");
    EXPECT_EQ(panel.getAuthor(), "J. Smith");
    EXPECT_EQ(panel.getEnclosureText(), "Encl. 0.7");
    EXPECT_FLOAT_EQ(panel.centreSize, 12.0f);
    EXPECT_FLOAT_EQ(panel.height, 35.0f);
    // In the single-well style the free-format text is left out of the panel, even though the
    // values hold one.
    EXPECT_EQ(panel.getFreeFormatText(), "");

    // A free-format header keeps its texts and shows the current well in the dialog.
    HeaderValues free;
    free.defaults();
    free.style = IDC_FREE_FORMAT;
    free.freeFormatText = "Line one\nLine two";
    free.centreTitle = "HARROW";
    free.saveToPanel(panel);
    EXPECT_EQ(panel.getSingleWell(), 0);
    // A bare line feed is stored as carriage return and line feed, and comes back to the dialog in
    // that form.
    EXPECT_EQ(panel.getFreeFormatText(), "Line one\r\nLine two");
    HeaderValues reopened;
    reopened.loadFromPanel(panel);
    EXPECT_EQ(reopened.style, IDC_FREE_FORMAT);
    EXPECT_EQ(reopened.wellId, CH_WELL);
    EXPECT_EQ(reopened.centreTitle, "HARROW");
    EXPECT_EQ(reopened.freeFormatText, "Line one\r\nLine two");
    EXPECT_EQ(reopened.height, 40);
}

TEST_P(HeaderDialogTest, TextsMustFitTheStoredText)
{
    HeaderValues values;
    values.defaults();
    // Measured with the default texts, as the starting point for the counts below.
    const int room = values.charactersLeft();
    EXPECT_GT(room, 100);
    values.title = std::string(79, 'T');
    values.subTitle = std::string(79, 'S');
    // An empty text is stored as four characters, so a text of 79 costs 75 more than an empty one,
    // and the two together 150.
    EXPECT_EQ(values.charactersLeft(), room - 79 - 79 + 8) << "two \"^^^^\" replaced by the texts";
    values.author = std::string(79, 'A');
    values.enclosureText = std::string(79, 'E');
    const int over = values.charactersLeft();
    ASSERT_LT(over, 0);
    const auto refusal = values.check();
    ASSERT_TRUE(refusal);
    // The message gives the excess as a positive number, hence the minus sign.
    EXPECT_NE(refusal->message.find(std::to_string(-over) + " characters too long"), std::string::npos)
        << refusal->message;
    // Within the room, what is written is stored whole.
    values.author = values.enclosureText = "";
    // Counted by characters, not bytes.
    values.subTitle.clear();
    // Each of these letters takes two bytes in UTF-8: the 20 cost 20 characters, where a count of
    // bytes would make it 40.
    for (int i = 0; i < 20; ++i)
        values.subTitle += "\u00E9";
    ASSERT_GE(values.charactersLeft(), 0);
    ASSERT_FALSE(values.check());
    TitlePanel panel(1, 1, 40.0f);
    panel.x = panel.y = 9999.0f;
    panel.width = 9999.0f;
    values.saveToPanel(panel);
    std::string text;
    panel.writeAttributes(text);
    // Field 16 of the written text is the title; reading it back shows that none of its 79
    // characters was cut off.
    EXPECT_EQ(PanelFields(text).text(16), values.title);
}

TEST_P(HeaderDialogTest, FreeFormatTextsAcceptedOrForgotten)
{
    FreeFormatValues values;
    values.centreTitle = std::string(60, 'C');
    values.descriptiveText = "one|two\n" + std::string(200, 'x');
    values.tidy();
    EXPECT_EQ(values.centreTitle, std::string(50, 'C'));
    // The '|' becomes '/', the line feed becomes two characters, and the text is cut to 171
    // characters: 7 + 2 + 162.
    EXPECT_EQ(values.descriptiveText, "one/two\r\n" + std::string(162, 'x'));

    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_HEADER);
    ASSERT_NE(kind, nullptr);
    TitlePanel panel(1, 1, 40.0f);
    panel.setSingleWell(0);
    panel.setFreeFormatText("Old text");
    const std::vector<int> styleControls = {IDC_SHOW_OPERATOR, IDC_FREE_FORMAT_TEXTS, IDC_HEADER_TITLE,
                                            IDC_CHOOSE_WELL};
    std::vector<int> opened, single;
    // The texts accepted in the small dialog, then Cancel in the header's.
    setDialogDriver([&](zFormDialog& dialog) {
        if (dialog.resourceId() == IDD_FREE_FORMAT_HEADER) {
            EXPECT_EQ(dialog.control(IDC_DESCRIPTIVE_TEXT)->text(), "Old text");
            dialog.control(IDC_DESCRIPTIVE_TEXT)->setText("New line 1\nNew line 2");
            dialog.pressOk();
            return;
        }
        opened = enabledControls(dialog, styleControls);
        // Runs the small dialog to its end before it returns, calling this same driver again for
        // it.
        static_cast<zPushButton*>(dialog.control(IDC_FREE_FORMAT_TEXTS))->press();
        zSimulateClick(dialog.control(IDC_SINGLE_WELL));
        single = enabledControls(dialog, styleControls);
        // The new texts were accepted in the small dialog but live in the header dialog's values
        // until its own OK, so this drops them and the panel keeps "Old text".
        dialog.pressCancel();
    });
    EXPECT_EQ(kind->edit(nullptr, panel).accepted, 0);
    EXPECT_EQ(panel.getFreeFormatText(), "Old text");
    EXPECT_EQ(opened, (std::vector<int>{IDC_FREE_FORMAT_TEXTS}));
    EXPECT_EQ(single, (std::vector<int>{IDC_SHOW_OPERATOR, IDC_HEADER_TITLE, IDC_CHOOSE_WELL}));

    // The same, then OK: the new texts are the header's.
    setDialogDriver([&](zFormDialog& dialog) {
        if (dialog.resourceId() == IDD_FREE_FORMAT_HEADER) {
            dialog.control(IDC_DESCRIPTIVE_TEXT)->setText("New line 1\nNew line 2");
            dialog.pressOk();
            return;
        }
        static_cast<zPushButton*>(dialog.control(IDC_FREE_FORMAT_TEXTS))->press();
        dialog.pressOk();
    });
    EXPECT_EQ(kind->edit(nullptr, panel).accepted, 1);
    EXPECT_EQ(panel.getFreeFormatText(), "New line 1\r\nNew line 2");
}

TEST_P(HeaderDialogTest, FormInsertsAHeaderForTheChosenWell)
{
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_HEADER);
    ASSERT_NE(kind, nullptr);
    const int chosen = wells_[1].id;
    // Takes the place of the well search: it hands over the second well's id and returns true for
    // a choice made.
    setWellSearchRunner([chosen](zWindow*, int* id) {
        *id = chosen;
        return true;
    });
    std::string room, wellShown, typed, heightShown;
    int refusals = 0;
    setDialogDriver([&](zFormDialog& dialog) {
        static_cast<zPushButton*>(dialog.control(IDC_CHOOSE_WELL))->press();
        wellShown = dialog.control(IDC_HEADER_WELL_NAME)->text();
        // Typed key by key, not set as a whole, because the '|' is to be replaced while typing.
        zSimulateTyping(dialog.control(IDC_HEADER_TITLE), "Harrow |");
        typed = dialog.control(IDC_HEADER_TITLE)->text();
        room = dialog.control(IDC_HEADER_ROOM)->text();
        // The box starts ticked, so this click clears it, and the height goes from 40 to 45.
        zSimulateClick(dialog.control(IDC_PLOT_ON_RIGHT));
        heightShown = dialog.control(IDC_BAND_HEIGHT)->text();
        // Far too much text: refused, and the dialog stays open.
        dialog.control(IDC_HEADER_AUTHOR)->setText(std::string(79, 'A'));
        dialog.control(IDC_HEADER_SUB_TITLE)->setText(std::string(79, 'S'));
        dialog.control(IDC_ENCLOSURE_TEXT)->setText(std::string(79, 'E'));
        dialog.pressOk();
        // Counted right after the first OK, so a message from the second OK would not be mixed in.
        refusals = int(messages.shown().size());
        // Emptying two of the three long texts makes enough room; the author keeps its 79
        // characters and is checked below.
        dialog.control(IDC_HEADER_SUB_TITLE)->setText("");
        dialog.control(IDC_ENCLOSURE_TEXT)->setText("");
        dialog.pressOk();
    });
    PanelDialogResult result;
    std::unique_ptr<PanelBase> made(kind->insert(nullptr, result));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(wellShown, wells_[1].name);
    EXPECT_EQ(typed, "Harrow /") << "a '|' becomes '/' as it is typed";
    EXPECT_NE(room.find("Characters left"), std::string::npos) << room;
    EXPECT_EQ(heightShown, "45");
    EXPECT_EQ(refusals, 1);
    auto* header = dynamic_cast<TitlePanel*>(made.get());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getWell(), chosen);
    EXPECT_EQ(CH_WELL, chosen);
    EXPECT_EQ(header->getHeaderTitle(), "Harrow /");
    EXPECT_EQ(header->getAuthor(), std::string(79, 'A'));
    EXPECT_EQ(header->plotOnRight, 0);
    EXPECT_FLOAT_EQ(header->height, 45.0f);
    std::string text;
    header->writeAttributes(text);
    // The written header must stay within 255 characters even with the long author.
    EXPECT_LE(text.size(), 255u);
}

// The centre title's "Size" keeps every key typed: a number its field
// cannot hold is refused with the form's message, a size the header cannot
// draw is refused by name, and neither changes the header.
TEST_P(HeaderDialogTest, SizeKeepsWhatIsTypedOrIsRefused)
{
    registerPanelKinds();
    registerPanelDialogs();
    const PanelKind* kind = findPanelKind(PANEL_HEADER);
    ASSERT_NE(kind, nullptr);
    TitlePanel panel(1, 1, 40.0f);
    panel.centreSize = 20.0f;
    struct Typed {
        const char* keys;
        std::string message; // empty: accepted
    };
    // The first three are refused by the field itself, as a fraction, a negative and a number of
    // six digits. 96666 and 0 pass the field but lie outside 1 mm up to the panel's height of 40.
    // The accepted entry must be last, because its OK ends the form.
    const Typed typed[] = {
        {"9.6666", "Error on form"},
        {"-7", "Error on form"},
        {"123456", "Error on form"},
        {"96666",
         "The header cannot draw a centre title of Size 96666 mm: the Size must be from 1 mm to less than the "
         "header's Height of 40 mm."},
        {"0", "The header cannot draw a centre title of Size 0 mm: the Size must be from 1 mm to less than the "
              "header's Height of 40 mm."},
        {"12", ""},
    };
    std::vector<std::string> shownTexts, said;
    setDialogDriver([&](zFormDialog& dialog) {
        for (const Typed& t : typed) {
            dialog.control(IDC_CENTRE_SIZE)->setText("");
            zSimulateTyping(dialog.control(IDC_CENTRE_SIZE), t.keys);
            shownTexts.push_back(dialog.control(IDC_CENTRE_SIZE)->text());
            // Cleared before each OK, so that the last message belongs to this entry and an
            // accepted one leaves an empty string.
            messages.clear();
            dialog.pressOk();
            said.push_back(messages.shown().empty() ? std::string() : messages.shown().back().text);
        }
    });
    EXPECT_EQ(kind->edit(nullptr, panel).accepted, 1);
    // The loop below uses one index for all three lists, so a differing count stops the test
    // first.
    ASSERT_EQ(said.size(), std::size(typed));
    for (std::size_t k = 0; k < said.size(); ++k) {
        SCOPED_TRACE(typed[k].keys);
        EXPECT_EQ(shownTexts[k], typed[k].keys);
        EXPECT_EQ(said[k], typed[k].message);
    }
    EXPECT_FLOAT_EQ(panel.centreSize, 12.0f);
}

// Runs each test once for every database kind in the list and puts the kind's name in the test's
// name, so a failure tells which database it came from.
INSTANTIATE_TEST_SUITE_P(Db, HeaderDialogTest, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });

} // namespace
