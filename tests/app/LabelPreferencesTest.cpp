// Chart labels and font: stored local texts mapped onto the labels, what a
// save writes, the title multiplier's check, the font choice discarding cell
// edits, and a failed save that leaves CHLABELS and the labels as they were.
#include "app/settings/DlabelPref.h"
#include "chart/ChartLabels.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "platform/zapp/zFontSelForm.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/SettingsFixture.h"

namespace {

// Index of the label whose built-in text is "Cores". The cases below rely on that pairing, so a
// change in the order of chartLabels must be followed here.
constexpr int coresLabel = 31;

// Answers the font button without a real chooser. It is the installed service from construction to
// destruction, so it has to live as long as a dialog may ask for a font.
class ScriptedFont : public zFontChooserService {
public:
    ScriptedFont() : previous_(setFontChooserService(this)) {}
    ~ScriptedFont() override { setFontChooserService(previous_); }
    // Returning true stands for a confirmed choice. Only the face is set; the other fields of
    // chosen stay as the caller passed them.
    bool choose(zWindow*, const zControlFont*, zControlFont& chosen) override
    {
        chosen.face = face;
        return true;
    }
    std::string face = "Times New Roman";

private:
    zFontChooserService* previous_;
};

class LabelPreferences : public SettingsTest {
protected:
    // The font face and the title multiplier are globals that the tests change, so each test
    // starts from known values.
    void SetUp() override
    {
        SettingsTest::SetUp();
        chartFontFace = "Arial";
        CHRTTIMUL = 1.0f;
    }
    // The text "NULL" goes in unquoted and becomes an SQL NULL, while an empty local becomes ''.
    // Other texts are quoted as they are, so they must hold no apostrophe.
    void label(const std::string& global, const std::string& local)
    {
        db->exec("INSERT INTO CHLABELS (global, local) VALUES ('" + global + "', " +
                 (local == "NULL" ? local : "'" + local + "'") + ")");
    }
    std::vector<std::string> stored() { return peek("SELECT global, local FROM CHLABELS ORDER BY global", 2); }
    // The cast is unchecked: id must be that of a push button.
    static void press(DlabelPref& d, int id) { static_cast<zPushButton*>(d.control(id))->press(); }
};

} // namespace

TEST_P(LabelPreferences, StoredLocalTextsReplaceOnlyTheLabelTheyNameExactly)
{
    struct Case {
        const char* global;
        const char* local;
        int index;
        const char* label;
        const char* font;
    };
    // A name that differs in case, an empty text and a NULL all leave "Cores" in force. The row
    // chart_font names no label: its text becomes the font face.
    const Case cases[] = {
        {"Cores", "Kerne", coresLabel, "Kerne", "Arial"},
        {"cores", "Kerne", coresLabel, "Cores", "Arial"},
        {"Cores", "", coresLabel, "Cores", "Arial"},
        {"Cores", "NULL", coresLabel, "Cores", "Arial"},
        // The label that ends in a blank is found although the blank is not read back.
        {"Samples ", "Proben", 1, "Proben", "Arial"},
        {"chart_font", "Times New Roman", coresLabel, "Cores", "Times New Roman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.global) + " " + c.local);
        db->exec("DELETE FROM CHLABELS");
        label(c.global, c.local);
        chartFontFace = "Arial";
        loadChartLabels(true);
        EXPECT_EQ(chartLabels[c.index], c.label);
        EXPECT_EQ(chartFontFace, c.font);
        // Loading with false ignores the row still in the table, so "Kerne" goes back to "Cores".
        loadChartLabels(false);
        EXPECT_EQ(chartLabels[c.index], builtInChartLabel(c.index));
    }
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_P(LabelPreferences, SaveWritesOnlyWhatDiffersFromTheBuiltInTexts)
{
    struct Case {
        const char* face;
        int cell;
        std::string text;
        std::vector<std::string> rows;
        std::string label;
    };
    // Cell 5 has the built-in text "Analyst". The apostrophe typed there is stored as a backtick,
    // yet the label in force keeps the apostrophe.
    const Case cases[] = {
        {"Arial", coresLabel, "Cores", {}, "Cores"},
        {"Arial", coresLabel, "Kerne", {"Cores|Kerne"}, "Kerne"},
        {"Arial", 5, "Geologist's", {"Analyst|Geologist`s"}, "Geologist's"},
        {"Times New Roman", coresLabel, "Cores", {"chart_font|Times New Roman"}, "Cores"},
        // An emptied cell is no local text.
        {"Arial", coresLabel, "", {}, "Cores"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        db->exec("DELETE FROM CHLABELS");
        LabelPrefValues values;
        // Opened after the delete, so that the "Kerne" saved by the second case is not carried
        // into the third, which expects the Analyst row alone.
        values.open();
        values.fontFace = c.face;
        values.locals[c.cell] = c.text;
        ASSERT_TRUE(values.saveLabels());
        EXPECT_EQ(stored(), c.rows);
        EXPECT_EQ(chartLabels[c.cell], c.label);
    }
}

TEST(TitleMultiplier, MustBeAtLeastOneTenThousandth)
{
    const DialogRefusal refused{"You must have a positive title multiplier", "VXchart"};
    // The limit itself is accepted. As a float, 0.0001f lies slightly below the double 0.0001, so
    // a comparison made in double would refuse it.
    for (auto [value, ok] : {std::pair{0.0f, false}, std::pair{-1.0f, false}, std::pair{0.00009f, false},
                             std::pair{0.0001f, true}, std::pair{0.7f, true}}) {
        LabelPrefValues values;
        values.multiplier = value;
        EXPECT_EQ(values.checkMultiplier(), ok ? std::nullopt : std::optional<DialogRefusal>(refused)) << value;
    }
}

TEST_P(LabelPreferences, ChoosingAFontDiscardsCellEditsAndOkStoresTheLocalColumn)
{
    label("Cores", "Kerne");
    // Declared before the dialog, so it is destroyed after it.
    ScriptedFont font;
    DlabelPref dialog(nullptr);
    labelPreflabelTable& table = *dialog.table();
    EXPECT_EQ(table.cellText(coresLabel, 0), "Cores");
    EXPECT_EQ(table.cellText(coresLabel, 1), "Kerne");
    EXPECT_EQ(dialog.control(IDC_CHART_FONT)->text(), "Arial");
    // The driver does the user's part while run() has the dialog open.
    setDialogDriver([&](zFormDialog&) {
        table.editCell(0, 1, "Schema");
        press(dialog, IDC_CHOOSE_FONT);
        EXPECT_EQ(table.cellText(0, 1), "Scheme") << "the edit is replaced by the stored text";
        EXPECT_EQ(dialog.control(IDC_CHART_FONT)->text(), "Times New Roman");
        // Typed again because the font choice dropped the first edit; this one must reach the
        // table.
        table.editCell(0, 1, "Schema");
        // Column 0 shows the built-in texts. What is typed there is not saved, so label 3 is still
        // "Biozone" at the end.
        table.editCell(3, 0, "typed in the default column");
        dialog.control(IDC_TITLE_MULTIPLIER)->setText("0.0");
        dialog.pressOk();
        ASSERT_EQ(boxes->texts(), (std::vector<std::string>{"You must have a positive title multiplier"}));
        EXPECT_TRUE(dialog.isVisible());
        dialog.control(IDC_TITLE_MULTIPLIER)->setText("1.5");
        if (std::string path = imagePath("label-preferences"); !path.empty())
            zSaveWindowImage(&dialog, path.c_str());
        dialog.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    // The Cores row comes through the save, and the font is stored as a row of its own beside the
    // labels.
    EXPECT_EQ(stored(), (std::vector<std::string>{"Cores|Kerne", "Scheme|Schema", "chart_font|Times New Roman"}));
    EXPECT_EQ(chartLabels[0], "Schema");
    EXPECT_EQ(chartLabels[3], "Biozone");
    EXPECT_FLOAT_EQ(CHRTTIMUL, 1.5f);
    EXPECT_EQ(peek("SELECT pref_value FROM PREF_USER WHERE pref_key='CHRTTIMUL'", 1),
              (std::vector<std::string>{"1.500000"}));
    EXPECT_EQ(dialog.values.fontFace, "Times New Roman");
    EXPECT_EQ(chartFontFace, "Arial") << "the labels command sets the font after OK";
}

TEST_P(LabelPreferences, AFailedSaveKeepsTheStoredRowsTheLabelsAndTheDialogOpen)
{
    // Two labels may not share a local text: the save's second label row fails.
    db->exec("CREATE UNIQUE INDEX CHLABELS_LOCAL ON CHLABELS (local)");
    label("Cores", "Kerne");
    // Copied before the dialog is made, to compare with the labels after the refused save.
    const std::vector<std::string> inForce(std::begin(chartLabels), std::end(chartLabels));
    DlabelPref dialog(nullptr);
    labelPreflabelTable& table = *dialog.table();
    setDialogDriver([&](zFormDialog&) {
        dialog.control(IDC_TITLE_MULTIPLIER)->setText("2.5");
        // Rows 2 and 3 are "Chrono." and "Biozone". The first insert of "Same" succeeds and the
        // second breaks the unique index, so the save has a row of its own to take back.
        table.editCell(2, 1, "Same");
        table.editCell(3, 1, "Same");
        dialog.pressOk();
        EXPECT_TRUE(dialog.isVisible()) << "refused: the dialog stays open";
        // Had the refused save left writes pending, this commit would make them permanent and the
        // next check would find them.
        commitTransaction();
        EXPECT_EQ(stored(), (std::vector<std::string>{"Cores|Kerne"}));
        EXPECT_EQ(rows("SELECT global, local FROM CHLABELS", 2), stored());
        EXPECT_EQ(std::vector<std::string>(std::begin(chartLabels), std::end(chartLabels)), inForce)
            << "a refused save changes no label in force";
        // The built-in text needs no row, so nothing clashes with the "Same" of row 2 and the
        // second OK goes through.
        table.editCell(3, 1, "Biozone");
        dialog.pressOk();
    });
    ASSERT_EQ(dialog.run(), 1);
    const auto shown = boxes->texts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "INSERT INTO CHLABELS (global,local) VALUES ('Biozone','Same')");
    EXPECT_EQ(stored(), (std::vector<std::string>{"Chrono.|Same", "Cores|Kerne"}));
    EXPECT_FLOAT_EQ(CHRTTIMUL, 2.5f) << "the multiplier was stored before the labels";
}

TEST_P(LabelPreferences, WithoutTheTableTheDialogWarnsAndOpens)
{
    // Dropped before the dialog is constructed, since the constructor gives the warning: the box
    // is there without run().
    db->exec("DROP TABLE CHLABELS");
    DlabelPref dialog(nullptr);
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "Table CHLABELS does not exist. You will not be able to save your labels");
    EXPECT_EQ(boxes->shown()[0].title, "VXchart");
    EXPECT_EQ(dialog.table()->cellText(coresLabel, 1), "Cores");
}

VX_DB_SUITE(LabelPreferences);
