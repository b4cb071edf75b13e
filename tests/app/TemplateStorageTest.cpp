// Templates end to end on the demo database: every demo template survives an
// export and an import unchanged, and a user saves a chart as a template,
// opens it for another well found through the well search, exports it and
// imports it again under a new name.
#include "app/templates/DMngTemplates.h"
#include "app/templates/DSelectTemplate.h"
#include "app/templates/DTemplate.h"
#include "app/wells/Dwsearch3.h"
#include "app/window/WMain.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/TemplateExchange.h"
#include "model/WellList.h"
#include "platform/zapp/zFileDialog.h"
#include "platform/zapp/zTable.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Ignoring : public TemplateReferenceChooser {
public:
    std::optional<std::string> chooseGroup(const std::string&, const std::string&, int) override { return {}; }
    std::optional<std::string> chooseGroupSet(const std::string&, const std::string&) override { return {}; }
};

// Answers every file dialog with the same path, so an export and the import after it meet in one
// file. The path must be set before a dialog is opened.
struct OneFile : zFileDialogService {
    std::string path;
    bool choose(const zFileDialogRequest&, std::string& chosen) override
    {
        chosen = path;
        return true;
    }
};

// Flattens a stored template into lines, each panel followed by its own indented traces, so a
// trace that moves to another panel shows as a difference. Panel 2 with attributes "a" and a trace
// "t" gives "2:a" and "  t". A failed read is recorded as a test failure but does not stop the
// caller.
std::vector<std::string> storedRows(int templateId)
{
    std::vector<std::string> rows;
    TemplateFileSection section;
    EXPECT_TRUE(readStoredTemplate(templateId, section));
    for (const TemplateFilePanel& p : section.panels) {
        rows.push_back(std::to_string(p.number) + ":" + p.attributes);
        for (const std::string& t : p.traces)
            rows.push_back("  " + t);
    }
    return rows;
}

std::vector<std::string> panelTexts(PanelList& chart)
{
    std::vector<std::string> texts;
    for (PanelBase* panel : chart.panels()) {
        std::string text;
        panel->writeAttributes(text);
        texts.push_back(text);
    }
    return texts;
}

} // namespace

class TemplateStorage : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        demo = std::make_unique<DemoFixture>(GetParam());
        // A fatal failure here skips the test body, but TearDown() still runs, so it has to cope
        // with a half-finished setup.
        ASSERT_TRUE(demo->built());
        registerPanelKinds();
        currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 64};
        logTemplateTraces = tableExists("VXLOGTPL");
    }
    void TearDown() override
    {
        // The hooks go first: drivers and the file service can point at locals of a test body that
        // has already ended. The rollback needs the database, so the demo is released last.
        setDialogDriver(nullptr);
        setFileDialogService(nullptr);
        clearPanelKinds();
        logTemplateTraces = false;
        rollbackTransaction();
        demo.reset();
    }
    std::vector<int> templateIds()
    {
        std::vector<int> ids;
        // Ascending order makes back() the highest id, which the cases take as the template stored
        // last.
        int slot = executeSql("SELECT temp_id FROM VXTEMPLT ORDER BY temp_id");
        while (slot && fetchRow(slot) == 0)
            ids.push_back(getColumnInt(slot, 1));
        closeStatement(slot);
        return ids;
    }

    std::unique_ptr<DemoFixture> demo;
    // The comma expression is there for its call: members are initialised in order of declaration,
    // so the application exists before the message script and the folder below.
    bool application = (programApplication(), true);
    ScriptedMessages messages;
    TempFolder folder;
};

TEST_P(TemplateStorage, EveryDemoTemplateSurvivesExportAndImport)
{
    // Taken once before the loop, so the copies that the imports add are not exported in their
    // turn.
    const std::vector<int> ids = templateIds();
    ASSERT_GE(ids.size(), 2u) << "the demo stores templates";
    Ignoring chooser;
    for (int id : ids) {
        SCOPED_TRACE(id);
        const std::string path = folder.file(std::to_string(id) + ".dex");
        std::string error;
        ASSERT_TRUE(exportStoredTemplate(id, path, &error)) << error;
        TemplateImportOutcome outcome = importTemplateFile(nullptr, path, "JP", chooser);
        ASSERT_EQ(outcome.storedNames.size(), 1u);
        const int copy = templateIds().back();
        EXPECT_EQ(storedRows(copy), storedRows(id));
        // The same panels, drawn for the same well, range and scale.
        PanelList original, imported;
        // Both loads get the same arguments, so a difference in the texts can come only from the
        // templates.
        ASSERT_EQ(original.loadTemplate(id, -1, nullptr), 1);
        ASSERT_EQ(imported.loadTemplate(copy, -1, nullptr), 1);
        EXPECT_EQ(panelTexts(imported), panelTexts(original));
    }
}

TEST_P(TemplateStorage, SaveOpenForAnotherWellExportAndImportAgain)
{
    std::vector<int> wells;
    int slot = executeSql("SELECT i.well_id FROM WELL_IDENT i, WELLS w WHERE i.well_code = w.well_code AND "
                          "w.type <> 'O' ORDER BY UPPER(w.well_name)");
    while (slot && fetchRow(slot) == 0)
        wells.push_back(getColumnInt(slot, 1));
    closeStatement(slot);
    rollbackTransaction();
    ASSERT_GE(wells.size(), 2u);
    const int first = wells[0], second = wells[1];

    // The script declared next hides the fixture's member of the same name; the answers and texts
    // in this case belong to the local one.
    AppWithArguments app(demo->database().dsn() + " UID= PWD= PFX= SID=ADM SPD=");
    // The boxes after the application, which installs the program's own.
    ScriptedMessages messages;
    registerWellSearch();
    auto main = std::make_unique<WMain>(nullptr, "Vantorix - Welldeck");
    // The first well's id is put into the panel's text, so the later check for the second well
    // proves that opening the template replaced it.
    ASSERT_TRUE(chartDocument->createPanel(0, 0,
                                           "1|70|10.5|20|15|1073|1000|2000|1000|M|0|Depth|C|0|0|" +
                                               std::to_string(first) + "|1|Age (Ma)|0|0",
                                           1, 0, 0, "ADM"));
    const std::vector<std::string> saved = panelTexts(*chartDocument);

    // Save as template.
    setDialogDriver([](zFormDialog& form) {
        form.control(IDC_SAVE_TEMPLATE_NAME)->setText("Demo depth key");
        form.pressOk();
    });
    main->menu()->command(651);
    ASSERT_EQ(messages.texts(), std::vector<std::string>{});
    const int stored = templateIds().back();

    // Open it for the second well, found through the well search: the chart is
    // not saved first, and its depth range is taken.
    messages.answer(IDNO);
    messages.answer(IDYES);
    setDialogDriver([&](zFormDialog& form) { answerOpenTemplate(form, second, "ADM\tDemo depth key"); });
    main->menu()->command(647);
    // One panel, not two: the opened template takes the place of the chart instead of being added
    // to it.
    ASSERT_EQ(chartDocument->count(), 1);
    EXPECT_EQ(chartDocument->panels()[0]->getWell(), second);
    EXPECT_EQ(CH_WELL, second);
    EXPECT_EQ(chartDocument->chartId(), -2);
    EXPECT_EQ(chartDocument->isModified(), 1);

    // Export it and import it again: a new name.
    OneFile files;
    files.path = folder.file("demo.dex");
    setFileDialogService(&files);
    setDialogDriver([&](zFormDialog& form) {
        // The tab in the search ties the match to the start of the name column. "Demo depth key 1"
        // would match too, but it does not exist until the import below.
        auto* list = static_cast<zListBox*>(form.control(IDC_MANAGER_LIST));
        for (int i = 0; i < list->count(); ++i)
            if (list->textAt(i).find("\tDemo depth key") != std::string::npos)
                list->selection(i);
        // All three presses happen within one run of the manager dialog; the cancel ends it,
        // otherwise the menu command would not return.
        static_cast<zPushButton*>(form.control(IDC_MANAGER_EXPORT))->press();
        static_cast<zPushButton*>(form.control(IDC_MANAGER_IMPORT))->press();
        static_cast<zPushButton*>(form.control(IDC_CANCEL))->press();
    });
    // Drops earlier texts so that the comparison sees the import's message alone. The first
    // template still holds its name, hence the " 1".
    messages.clear();
    main->menu()->command(654);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Template saved as : Demo depth key 1"});
    const int copy = templateIds().back();
    EXPECT_NE(copy, stored);
    EXPECT_EQ(storedRows(copy), storedRows(stored));
    PanelList reopened;
    ASSERT_EQ(reopened.loadTemplate(copy, -1, nullptr), 1);
    // The saved texts belong to the first well's chart, so only the number of panels is compared.
    EXPECT_EQ(panelTexts(reopened).size(), saved.size());
    // TearDown() does not take back the well search registered above, so it is done here.
    setWellSearchRunner(nullptr);
    main.reset();
}

VX_DB_SUITE(TemplateStorage);
