// The kit's table control (cells, colour marks, in-place edits within their
// limit, the active cell and its double click) and the font chooser.
#include "platform/zapp/zApp.h"
#include "platform/zapp/zFontSelForm.h"
#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zTable.h"

#include <gtest/gtest.h>

namespace {

// Hands out the application the process already has, or creates it on the first call. The argument
// arrays are static so that they outlive the call, as the application does; it is not deleted
// here.
zApp& tableApplication()
{
    static int argc = 1;
    static char name[] = "vx_test_zapp";
    static char* argv[] = {name, nullptr};
    static zApp* app = zApp::app() ? zApp::app() : new zApp(argc, argv);
    return *app;
}

class TableForm : public testing::Test {
protected:
    // Order matters: the application has to exist before any form, and the template folder must be
    // set before form 9003 is built from it.
    void SetUp() override
    {
        tableApplication();
        zFormDialog::setTemplateFolder(VX_SOURCE_DIR "/tests/zapp/templates");
        form = std::make_unique<zFormDialog>(nullptr, 9003);
        table = new zTable(form.get(), 401);
    }
    void TearDown() override
    {
        form.reset();
        zFormDialog::setTemplateFolder("");
    }
    std::unique_ptr<zFormDialog> form;
    zTable* table = nullptr;
};

} // namespace

TEST_F(TableForm, CellsKeepTextsAndColourMarksThroughAResize)
{
    table->setSize(2, 3);
    table->setCellText(1, 2, "Ostracods");
    table->setCellBackground(1, 2, zColor(12, 34, 56));
    EXPECT_EQ(table->cellBackground(1, 2), zColor(12, 34, 56));
    // Growing from 2 to 4 rows keeps cell (1, 2) and adds empty cells, so (3, 2) reads "".
    table->setSize(4, 3);
    EXPECT_EQ(table->rows(), 4);
    EXPECT_EQ(table->cellText(1, 2), "Ostracods");
    EXPECT_EQ(table->cellText(3, 2), "");
    EXPECT_EQ(table->cellText(9, 9), "") << "outside the table";
    table->clearCellBackground(1, 2);
    // Only the loss of the mark is checked, not which colour takes its place.
    EXPECT_NE(table->cellBackground(1, 2), zColor(12, 34, 56));
    table->setSize(1, 3);
    EXPECT_EQ(table->rows(), 1);
}

TEST_F(TableForm, InPlaceEditsKeepToTheirColumnsAndLimit)
{
    table->setSize(2, 2);
    table->setColumnEditable(0, false);
    table->setEditLimit(5);
    table->editCell(0, 0, "typed");
    EXPECT_EQ(table->cellText(0, 0), "");
    // With a limit of 5 the 14 characters are cut to the first five, "Kerne", rather than refused.
    table->editCell(0, 1, "Kerne und mehr");
    EXPECT_EQ(table->cellText(0, 1), "Kerne");
    // Rows added later follow the column's setting.
    table->setSize(3, 2);
    table->editCell(2, 0, "x");
    EXPECT_EQ(table->cellText(2, 0), "");
}

TEST_F(TableForm, DoubleClickMakesTheCellActiveAndTellsTheHandler)
{
    table->setSize(3, 3);
    int seenRow = -1, seenColumn = -1;
    table->setNotifyDoubleClick([&](int row, int column) {
        seenRow = row;
        seenColumn = column;
        return 1;
    });
    // Both seen values start at -1, which no cell has, so a handler that was not called would
    // show.
    table->doubleClickCell(2, 1);
    EXPECT_EQ(seenRow, 2);
    EXPECT_EQ(seenColumn, 1);
    EXPECT_EQ(table->activeRow(), 2);
    EXPECT_EQ(table->activeColumn(), 1);
}

TEST(FontChooser, AnsweredByItsService)
{
    tableApplication();
    struct Script : zFontChooserService {
        bool answer = true;
        bool hadInitial = true;
        // The face is written even when the answer is false. The second form thereby proves that a
        // refused choice is dropped: it keeps "Arial" from its start font.
        bool choose(zWindow*, const zControlFont* initial, zControlFont& chosen) override
        {
            hadInitial = initial != nullptr;
            chosen.face = "Times New Roman";
            return answer;
        }
    } script;
    zFontChooserService* previous = setFontChooserService(&script);
    zFontSelForm yes(nullptr, zColor(0, 0, 0));
    EXPECT_TRUE(yes.isOk());
    EXPECT_FALSE(script.hadInitial);
    EXPECT_EQ(yes.faceName(), "Times New Roman");
    script.answer = false;
    zControlFont start{"Arial", 80, 400};
    zFontSelForm no(nullptr, zColor(0, 0, 0), &start);
    EXPECT_FALSE(no.isOk());
    EXPECT_EQ(no.faceName(), "Arial");
    // The script is a local object, so the earlier service goes back before it is destroyed.
    setFontChooserService(previous);
}
