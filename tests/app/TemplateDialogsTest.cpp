// The template dialogs on both databases: what save as template decides to
// store over, what open template lists and hands on, the manager's operations
// (with a forced failure), the selection dialogs of an import, and the
// manager's export and import through the file dialogs.
#include "app/templates/DMngTemplates.h"
#include "app/templates/DSelectTemplate.h"
#include "app/templates/DTemplate.h"
#include "app/templates/DselImpGroup.h"
#include "app/templates/DselImpSet.h"
#include "chart/ChartScales.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Schema.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "platform/zapp/zFileDialog.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Takes the place of the system's file dialog. With chosen true it hands over answer as the path;
// with chosen false it leaves the path untouched and returns false, as after Cancel.
struct ScriptedFiles : zFileDialogService {
    std::string answer;
    bool chosen = true;
    std::vector<zFileDialogRequest> asked;
    bool choose(const zFileDialogRequest& r, std::string& path) override
    {
        // Recorded before the outcome is decided, so a cancelled request can be inspected too.
        asked.push_back(r);
        if (chosen)
            path = answer;
        return chosen;
    }
};

// Keeps the arguments of one call to the template store, so that a test can compare the whole call
// at once.
struct StoreCall {
    int id;
    std::string owner;
    int publicFlag;
    std::string name;
    bool operator==(const StoreCall&) const = default;
};

std::string readAll(const std::string& path)
{
    // Binary mode keeps the line ends as written; the export test looks for \r\n. A file that
    // cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

// Each test gets a new database with two users, four templates and one well, and runs as the
// ordinary user JP. The program's globals are saved in SetUp and put back in TearDown, because
// they outlive the test.
class TemplateDialogs : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        // createSchema is given no database to work on, so the test database has to exist before
        // the call.
        db = std::make_unique<TestDatabase>(GetParam());
        std::string why;
        ASSERT_EQ(createSchema(&why), SchemaResult::Created) << why;
        // Template 1 is the one with panels and a log trace, so the export and delete tests use
        // it. The mixed owners and public flags make each list rule visible: own, public, and
        // another user's private template.
        for (const char* sql : {
                 "INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (1, 'Administrator', 'ADM', 'M', 8)",
                 "INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (2, 'Jane Palyno', 'JP', 'P', 0)",
                 // Templates: JP's own (one stored with a lower-case owner), ADM's public and private ones.
                 "INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (1, 'JP', 'N', 'Harrow key')",
                 "INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (2, 'jp', 'Y', 'Biozones')",
                 "INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (3, 'ADM', 'Y', 'Company standard')",
                 "INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (4, 'ADM', 'N', 'Admin draft')",
                 "INSERT INTO VXPANELS (temp_id, panel_no, attributes) VALUES (1, 0, '1|0|0.7|2048.29|M|25|Depth|')",
                 "INSERT INTO VXPANELS (temp_id, panel_no, attributes) VALUES (1, 1, '18|GR|')",
                 "INSERT INTO VXLOGTPL (temp_id, panel_no, trace_no, attributes) VALUES (1, 1, 0, 'GR|0|150|')",
                 "INSERT INTO WELLS (well_code, well_name, type, units) VALUES ('AC-1', 'Ardcraig-1', 'O', 'M')",
                 "INSERT INTO WELL_IDENT (well_id, well_code) VALUES (21, 'AC-1')",
             })
            db->exec(sql);
        // These values repeat the second USERDEF row, so what the program believes about the user
        // agrees with the database.
        currentUser = ProgramUser{2, "Jane Palyno", "JP", 'P', 0};
        // The schema has the trace table, so exports and deletes include it. The delete test turns
        // this off after dropping the table.
        logTemplateTraces = true;
        // The values are assigned by position, so their order must match the members of the struct
        // at the end of the class.
        saved = {CH_WELL, CH_SCALE, CH_UNITS, CH_TDEPTH, CH_BDEPTH, chartScales};
        setFileDialogService(&files);
    }
    void TearDown() override
    {
        // The service points at a member of this fixture and a driver may refer to a test's
        // locals, so both are detached before anything else is torn down.
        setFileDialogService(nullptr);
        setDialogDriver(nullptr);
        // The cached wells came from this test's database and would be wrong for the next one.
        wellList.deleteWells();
        logTemplateTraces = false;
        CH_WELL = saved.well;
        CH_SCALE = saved.scale;
        CH_UNITS = saved.units;
        CH_TDEPTH = saved.top;
        CH_BDEPTH = saved.base;
        chartScales = saved.scales;
        tablePrefix.clear();
        // A transaction left open by a failed test is ended while the database is still there;
        // db.reset() must stay last.
        rollbackTransaction();
        db.reset();
    }
    std::vector<std::string> rows(const std::string& sql, int columns)
    {
        // The rows are read through the connect string and not through the dialog's values, so the
        // checks see what is stored. Several columns come back joined by a bar, as in "Y|ADM".
        return peekRows(db->connectString(), columns, sql);
    }

    std::unique_ptr<TestDatabase> db;
    // The comma expression calls programApplication() for its effect and stores true. Members are
    // initialised in the order of their declaration, so the call happens before the members below
    // are built and before SetUp runs.
    bool application = (programApplication(), true);
    ScriptedMessages messages;
    ScriptedFiles files;
    TempFolder folder;
    struct {
        int well;
        double scale;
        char units;
        double top, base;
        std::vector<int> scales;
    } saved;
};

// Checks the three parts of saving in turn: what Browse lists, what target() decides to store
// over, and how ok() reacts to the store's answer.
TEST_P(TemplateDialogs, SaveAsTemplateDecidesWhatToStoreOver)
{
    SaveTemplateValues v;
    PanelList chart;
    // This chart has a template name but no template id, so open() takes over the name and leaves
    // keptId at -1.
    chart.setTemplateName("Harrow key");
    v.open(chart);
    EXPECT_EQ(v.name, "Harrow key");
    EXPECT_EQ(v.keptId, -1);
    EXPECT_EQ(v.publicChoice, IDC_PUBLIC_TEMPLATE);
    // The user is given in lower case while the stored owners are 'JP' and 'jp'. Both must count
    // as the same user.
    ASSERT_TRUE(v.browse("jp"));
    std::vector<std::string> names;
    for (const ListedTemplate& t : v.listed)
        names.push_back(t.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Biozones", "Company standard", "Harrow key"}))
        << "the user's own and the public ones, never another user's private one";

    // Gives -1 for a name that is not listed, the same value that stands for no selection in
    // select().
    auto index = [&](const std::string& name) {
        for (std::size_t i = 0; i < v.listed.size(); ++i)
            if (v.listed[i].name == name)
                return static_cast<int>(i);
        return -1;
    };
    // target is the decision: a positive number is the template to overwrite, -2 means store as a
    // new one, and 0 means stop because the question was answered No or Cancel. questions is how
    // many message boxes may appear.
    struct Case {
        const char* what;
        int keptId;
        std::string keptName;
        std::string select;   // the list entry chosen ("" none)
        std::string name;     // then the name as typed
        std::vector<int> answers;
        int target;
        int questions;
    };
    // "HARROW KEY" is not the exact text of the entry, so it counts as a new name and nothing is
    // asked. "Biozones 2" equals the chart's kept name, so id 2 is returned without a question
    // even though Harrow key is selected. A Yes for Company standard still gives -2, because JP
    // does not own it, and id 77 is not listed at all.
    const std::vector<Case> cases = {
        {"a new name without Browse", -1, "", "", "New layout", {}, -2, 0},
        {"an own template chosen, Yes", -1, "", "Harrow key", "Harrow key", {IDYES}, 1, 1},
        {"an own template chosen, No", -1, "", "Harrow key", "Harrow key", {IDNO}, 0, 1},
        {"an own template chosen, Cancel", -1, "", "Harrow key", "Harrow key", {IDCANCEL}, 0, 1},
        {"the name differs from the entry in case", -1, "", "Harrow key", "HARROW KEY", {}, -2, 0},
        {"an edited name that is the chart's template", 2, "Biozones 2", "Harrow key", "Biozones 2", {}, 2, 0},
        {"another user's public template, Yes", -1, "", "Company standard", "Company standard", {IDYES}, -2, 1},
        {"the chart's template belongs to another user", 4, "Admin draft", "", "Admin draft", {}, -2, 0},
        {"the chart's template is gone", 77, "Old", "", "Old", {}, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        for (int a : c.answers)
            messages.answer(a);
        // The same values object serves all cases, so each one sets every input again and inherits
        // nothing from the case before.
        v.keptId = c.keptId;
        v.keptName = c.keptName;
        // The entry is selected first and the name written second, as when a user picks a template
        // and then edits its name. The name set last is the one target() has to judge.
        v.select(c.select.empty() ? -1 : index(c.select));
        v.name = c.name;
        EXPECT_EQ(v.target(nullptr, "JP"), c.target);
        ASSERT_EQ(static_cast<int>(messages.shown().size()), c.questions);
        if (c.questions) {
            EXPECT_EQ(messages.shown()[0].text, "Ok to overwrite existing template?");
            EXPECT_EQ(messages.shown()[0].title, "Overwrite Template");
        }
    }

    // OK hands the decision to the store and follows its answer.
    std::vector<StoreCall> calls;
    // The store's answer is captured by reference, so changing this variable changes the next
    // reply: -1 is a duplicate name, 0 a failed store, 1 a success. ok() keeps the dialog open for
    // the first and closes it for the other two.
    int answer = -1;
    TemplateStore store = [&](int id, const std::string& owner, int publicFlag, const std::string& name) {
        calls.push_back({id, owner, publicFlag, name});
        return answer;
    };
    messages.clear();
    v.keptId = -1;
    v.keptName.clear();
    v.select(-1);
    v.name = "  Spaced name ";
    v.publicChoice = IDC_PRIVATE_TEMPLATE;
    EXPECT_EQ(v.ok(nullptr, "JP", store), 0) << "a duplicate keeps the dialog open";
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"A template of this name already exists. Specify a different name."});
    answer = 0;
    EXPECT_EQ(v.ok(nullptr, "JP", store), 1) << "a failed store has shown its own message; the dialog closes";
    answer = 1;
    EXPECT_EQ(v.ok(nullptr, "JP", store), 1);
    // The store receives -2 for a new template, 0 for private, and the name with its spaces
    // untouched.
    EXPECT_EQ(calls.back(), (StoreCall{-2, "JP", 0, "  Spaced name "}));
    EXPECT_EQ(calls.size(), 3u);

    // A name that does not fit the field is refused before the store.
    messages.clear();
    v.name = std::string(10000, 't');
    EXPECT_EQ(v.ok(nullptr, "JP", store), 0);
    // The length is given because the constructor would otherwise stop at the NUL: 6 letters, the
    // NUL and 4 letters make 11.
    v.name = std::string("Spaced\0name", 11);
    EXPECT_EQ(v.ok(nullptr, "JP", store), 0);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{
                                    "The template name is longer than 79 characters. Please shorten it.",
                                    "The template name holds a NUL character, which cannot be stored. Please "
                                    "remove it."}));
    // Still three calls, so both names were refused before the store was reached.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_P(TemplateDialogs, OpenTemplateStartsFromTheChartAndHandsOnTheChoice)
{
    // The dialog's values start from these globals. -1 for the well and the scale is the state of
    // a chart on which neither is set.
    chartScales = {500, 1000, 2000};
    CH_WELL = -1;
    CH_SCALE = -1.0f;
    CH_UNITS = 'F';
    CH_TDEPTH = 100.7f;
    CH_BDEPTH = 2048.29f;
    // Counted before open(), because looking up well -1 would show as an additional cache entry.
    const int cached = wellList.count();
    OpenTemplateValues v;
    v.open();
    EXPECT_EQ(v.wellId, 0);
    EXPECT_EQ(v.wellName, "");
    EXPECT_EQ(wellList.count(), cached) << "no well -1 in the well cache";
    EXPECT_FLOAT_EQ(v.top, 100.7f);
    EXPECT_EQ(v.unitsChoice, IDC_TEMPLATE_FEET);
    // An unset scale is shown as it is. It is refused when the dialog is confirmed, not when it
    // opens.
    EXPECT_EQ(v.scaleText, "-1");

    CH_WELL = 21;
    v.open();
    EXPECT_EQ(v.wellId, 21);
    EXPECT_EQ(v.wellName, "Ardcraig-1");
    EXPECT_FLOAT_EQ(v.top, -100.7f) << "an elevation well shows the depths turned";
    EXPECT_FLOAT_EQ(v.base, -2048.29f);

    // Each entry is the owner, a tab and the name. The order follows the name and not the owner,
    // and ADM's private draft is missing from JP's list.
    ASSERT_TRUE(v.loadList("JP"));
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < v.listed.size(); ++i)
        entries.push_back(v.entryText(i));
    EXPECT_EQ(entries, (std::vector<std::string>{"jp\tBiozones", "ADM\tCompany standard", "JP\tHarrow key"}));

    // Two results go together: 0 keeps the dialog open, and refusal is filled when there is a
    // message to show. A missing selection gives 0 without a message.
    std::optional<DialogRefusal> refusal;
    EXPECT_EQ(v.ok(-1, refusal), 0);
    EXPECT_FALSE(refusal) << "no selection: open, and nothing shown";
    // A negative number, zero, letters and an empty text are all refused, so a scale must be a
    // number above zero.
    for (const char* scale : {"-1", "0", "abc", ""}) {
        v.scaleText = scale;
        EXPECT_EQ(v.ok(2, refusal), 0) << scale;
        ASSERT_TRUE(refusal) << scale;
        EXPECT_EQ(refusal->message, "Cannot recognise the scaling value. Please respecify.");
        EXPECT_EQ(refusal->title, "Invalid Scale");
    }
    v.scaleText = "2000";
    v.unitsChoice = IDC_TEMPLATE_METRES;
    // Row 2 is Harrow key, which has template id 1. The row number and the id are different
    // things, and selection() must hand on the id.
    EXPECT_EQ(v.ok(2, refusal), 1);
    const TemplateSelection s = v.selection();
    EXPECT_EQ(s.templateId, 1);
    EXPECT_EQ(s.wellId, 21);
    EXPECT_FLOAT_EQ(s.scale, 2000.0f);
    EXPECT_EQ(s.units, 'M');
    // The depth is handed on as the dialog shows it, turned for the elevation well, and is not
    // turned back.
    EXPECT_FLOAT_EQ(s.top, -100.7f);
}

TEST_P(TemplateDialogs, OpenTemplateFormDoubleClicksAndRefusesAnUnsetScale)
{
    // These fill the scale box in this order, so the selection at index 1 further down means 1000.
    // The globals are set before the dialog is built so that it can start from them.
    chartScales = {500, 1000, 2000};
    CH_WELL = 0;
    CH_SCALE = -1.0f;
    CH_UNITS = 'M';
    DSelectTemplate dialog(nullptr);
    dialog.setText("Insert Template");
    EXPECT_EQ(dialog.text(), "Insert Template");
    // The driver plays the whole session in one run: two double clicks that must leave the dialog
    // open, then the missing settings, then one that closes it.
    setDialogDriver([&](zFormDialog&) {
        auto* list = static_cast<zListBox*>(dialog.control(IDC_TEMPLATE_LIST));
        ASSERT_EQ(list->count(), 3);
        list->doubleClick(-1);
        EXPECT_TRUE(dialog.isVisible()) << "a double click where no entry is leaves it open";
        list->doubleClick(2);
        EXPECT_TRUE(dialog.isVisible()) << "the scale is not set yet";
        static_cast<zComboBox*>(dialog.control(IDC_SCALE))->selection(1);
        static_cast<zRadioButton*>(dialog.control(IDC_TEMPLATE_FEET))->check(true);
        // Metres is cleared explicitly, so the test does not rely on one radio button releasing
        // the other when set from code.
        static_cast<zRadioButton*>(dialog.control(IDC_TEMPLATE_METRES))->check(false);
        list->doubleClick(2);
    });
    ASSERT_EQ(dialog.run(), 1);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Cannot recognise the scaling value. Please respecify."});
    // The well starts at -5, so the 0 expected below proves that getSelection wrote it.
    int id = 0, well = -5;
    double top = 0, base = 0, scale = 0;
    char units = 0;
    dialog.getSelection(id, well, top, base, scale, units);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(well, 0);
    EXPECT_FLOAT_EQ(scale, 1000.0f);
    EXPECT_EQ(units, 'F');
}

TEST_P(TemplateDialogs, ManagerListsAndChangesOnlyWhatTheUserMay)
{
    // Works on the manager's values without its window. The owned templates come sorted by name,
    // so Biozones is row 0 and Harrow key is row 1.
    TemplateManagerValues v;
    v.user = "JP";
    ASSERT_TRUE(v.fillList());
    ASSERT_EQ(v.listed.size(), 2u) << "a user sees only the own templates, whatever the case of the stored owner";
    EXPECT_EQ(v.entryText(0), "yes\tjp\tBiozones");
    // The "no " has a trailing space that makes it as wide as "yes". splitEntry and joinEntry must
    // keep it for the entry to come back unchanged.
    EXPECT_EQ(v.entryText(1), "no \tJP\tHarrow key");
    EXPECT_EQ(v.selected, 0);
    std::string pub, owner, name;
    TemplateManagerValues::splitEntry(v.entryText(1), pub, owner, name);
    EXPECT_EQ(TemplateManagerValues::joinEntry(pub, owner, name), v.entryText(1));
    EXPECT_EQ(name, "Harrow key");

    // Rename: an empty or a duplicate name is refused; a name of another owner is not a duplicate.
    v.selected = 1;
    // The four refusals are a blank name, a name that matches Biozones apart from case, 80
    // characters against a limit of 79, and a NUL inside 7 characters. The messages below appear
    // in the same order.
    EXPECT_FALSE(v.rename(nullptr, "   "));
    EXPECT_FALSE(v.rename(nullptr, "BIOZONES"));
    EXPECT_FALSE(v.rename(nullptr, std::string(80, 'k')));
    EXPECT_FALSE(v.rename(nullptr, std::string("Har\0row", 7)));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{
                                    "A template needs a name. Please respecify.",
                                    "A template of this name already exists. Specify a different name.",
                                    "The template name is longer than 79 characters. Please shorten it.",
                                    "The template name holds a NUL character, which cannot be stored. Please "
                                    "remove it."}));
    EXPECT_EQ(rows("SELECT name FROM VXTEMPLT WHERE temp_id = 1", 1), std::vector<std::string>{"Harrow key"});
    // Selected again so that the next rename does not depend on what the refusals left selected.
    v.selected = 1;
    EXPECT_TRUE(v.rename(nullptr, "Company standard"));
    EXPECT_EQ(rows("SELECT name FROM VXTEMPLT WHERE temp_id = 1", 1), std::vector<std::string>{"Company standard"});
    // The index is looked up afresh, because the list is sorted by name and a rename can move the
    // entry. The id tells whether it is the same template.
    EXPECT_EQ(v.listed[static_cast<std::size_t>(v.selected)].id, 1) << "the renamed template stays selected";

    // Public and Private ask first; No changes nothing.
    messages.clear();
    messages.answer(IDNO);
    EXPECT_FALSE(v.makePublic(nullptr, true));
    EXPECT_EQ(rows("SELECT global FROM VXTEMPLT WHERE temp_id = 1", 1), std::vector<std::string>{"N"});
    messages.answer(IDYES);
    EXPECT_TRUE(v.makePublic(nullptr, true));
    EXPECT_EQ(rows("SELECT global FROM VXTEMPLT WHERE temp_id = 1", 1), std::vector<std::string>{"Y"});
    // Index 0 is the question answered No, so the one answered Yes is at index 1.
    EXPECT_EQ(messages.shown()[1].title, "Public Template");
    EXPECT_EQ(v.rememberedId, 1);
    EXPECT_EQ(rows("SELECT owner FROM VXTEMPLT WHERE temp_id = 1", 1), std::vector<std::string>{"JP"});

    // A template that is not the user's is left alone, whatever the list says.
    ListedTemplate other{4, "ADM", "Admin draft", 'N'};
    // The entry is put into the list by hand, so the list itself would allow the delete. The
    // refusal has to come from the ownership check, even with a Yes waiting.
    v.listed.push_back(other);
    v.selected = static_cast<int>(v.listed.size()) - 1;
    messages.answer(IDYES);
    EXPECT_FALSE(v.deleteTemplate(nullptr));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VXTEMPLT WHERE temp_id = 4", 1), std::vector<std::string>{"1"});
    EXPECT_EQ(v.listed.size(), 2u) << "read again from the database";

    // A Super user sees and manages every template; the owner stays.
    TemplateManagerValues super;
    // With superUser set all four templates are listed, other users' private ones included. Sorted
    // by name, Admin draft comes first, so row 0 is template 4.
    super.user = "ADM";
    super.superUser = true;
    ASSERT_TRUE(super.fillList());
    EXPECT_EQ(super.listed.size(), 4u);
    super.selected = 0;   // Admin draft
    messages.answer(IDYES);
    EXPECT_TRUE(super.makePublic(nullptr, true));
    EXPECT_EQ(rows("SELECT global, owner FROM VXTEMPLT WHERE temp_id = 4", 2), std::vector<std::string>{"Y|ADM"});
}

// Template 1 is renamed again and again against three taken names with accented Latin, Greek and
// Cyrillic letters, to show that case is ignored beyond ASCII while accents still count.
TEST_P(TemplateDialogs, RenameRefusesANameThatDiffersOnlyInTheCaseOfLettersBeyondAscii)
{
    db->exec("INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (5, 'JP', 'N', 'été 0.29')");
    // The name ends in the final form of sigma. The cases below expect both the capital and the
    // ordinary small sigma to match it.
    db->exec("INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (6, 'JP', 'N', 'Ωμέγα ς')");
    db->exec("INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (7, 'JP', 'N', 'Щучье ёж')");
    // This one belongs to ADM, so JP may use the same name in capitals.
    db->exec("INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (8, 'ADM', 'N', 'Łódź')");
    TemplateManagerValues v;
    v.user = "JP";
    ASSERT_TRUE(v.fillList());
    // Searches by id because each accepted rename can change the order of the list. An ASSERT in
    // here leaves the lambda and not the test.
    auto select = [&](int id) {
        for (std::size_t i = 0; i < v.listed.size(); ++i)
            if (v.listed[i].id == id)
                v.selected = static_cast<int>(i);
        ASSERT_EQ(v.listed[static_cast<std::size_t>(v.selected)].id, id);
    };
    const std::string taken = "A template of this name already exists. Specify a different name.";
    struct Case {
        std::string name;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"ÉTÉ 0.29", true},  {"Été 0.29", true},   {"ΩΜΈΓΑ Σ", true}, {"ωμέγα σ", true},
        {"ЩУЧЬЕ ЁЖ", true},  {"щучье Ёж", true},
        // Other letters are other names; so is a name of another owner.
        {"ete 0.29", false}, {"ÉTÈ 0.29", false}, {"ŁÓDŹ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        select(1);
        // Read in every round because an accepted name replaces the previous one, so the check
        // does not depend on the order of the cases.
        const std::string before = rows("SELECT name FROM VXTEMPLT WHERE temp_id = 1", 1).at(0);
        EXPECT_EQ(v.rename(nullptr, c.name), !c.refused);
        EXPECT_EQ(messages.texts(), c.refused ? std::vector<std::string>{taken} : std::vector<std::string>{});
        EXPECT_EQ(rows("SELECT name FROM VXTEMPLT WHERE temp_id = 1", 1),
                  std::vector<std::string>{c.refused ? before : c.name});
    }
    // The template may take its own name in other capitals.
    select(5);
    // The template being renamed is left out of the search for duplicates; otherwise it would
    // collide with its own old name.
    EXPECT_TRUE(v.rename(nullptr, "ÉTÉ 0.29"));
    EXPECT_EQ(rows("SELECT name FROM VXTEMPLT WHERE temp_id = 5", 1), std::vector<std::string>{"ÉTÉ 0.29"});
}

TEST_P(TemplateDialogs, ADeleteThatFailsRollsBackEverything)
{
    TemplateManagerValues v;
    v.user = "JP";
    ASSERT_TRUE(v.fillList());
    v.selected = 1;   // Harrow key, with a panel trace
    // Renaming the table away makes the delete from VXPANELS fail. The trace rows are deleted
    // before that, so there is work to undo when the error comes.
    db->exec("ALTER TABLE VXPANELS RENAME TO VXPANELS_AWAY");
    messages.answer(IDYES);
    EXPECT_FALSE(v.deleteTemplate(nullptr));
    ASSERT_EQ(messages.texts().size(), 3u);
    EXPECT_EQ(messages.texts()[0], "Confirm deletion of this template?");
    EXPECT_EQ(messages.texts()[1], "DELETE FROM VXPANELS WHERE temp_id = 1");
    // The table is put back before the checks, so that the same delete can succeed on the second
    // try.
    db->exec("ALTER TABLE VXPANELS_AWAY RENAME TO VXPANELS");
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VXLOGTPL WHERE temp_id = 1", 1), std::vector<std::string>{"1"})
        << "the trace delete that ran before the failure is rolled back";
    EXPECT_EQ(rows("SELECT COUNT(*) FROM VXTEMPLT WHERE temp_id = 1", 1), std::vector<std::string>{"1"});
    // After a failure the list still has both templates and the same one is selected, so the user
    // can try again.
    EXPECT_EQ(v.listed.size(), 2u);
    EXPECT_EQ(v.listed[static_cast<std::size_t>(v.selected)].id, 1);

    // The second attempt needs its own Yes, since the first one was used up by the failed delete.
    messages.answer(IDYES);
    EXPECT_TRUE(v.deleteTemplate(nullptr));
    for (const char* table : {"VXLOGTPL", "VXPANELS", "VXTEMPLT"})
        EXPECT_EQ(rows(std::string("SELECT COUNT(*) FROM ") + table + " WHERE temp_id = 1", 1),
                  std::vector<std::string>{"0"})
            << table;
    EXPECT_EQ(v.listed.size(), 1u);
    EXPECT_EQ(v.selected, -1) << "nothing selected after a delete";

    // Without the trace table the delete does not try it.
    db->exec("DROP TABLE VXLOGTPL");
    // The flag must follow the dropped table. A delete from it would fail and roll back the
    // removal of the template as well.
    logTemplateTraces = false;
    v.selected = 0;
    messages.clear();
    messages.answer(IDYES);
    EXPECT_TRUE(v.deleteTemplate(nullptr));
    // The confirmation is the one message, so no statement failed along the way.
    EXPECT_EQ(messages.texts().size(), 1u);
    EXPECT_TRUE(v.listed.empty());
}

TEST_P(TemplateDialogs, SelectionDialogsOfAnImport)
{
    db->exec("INSERT INTO TXGROUP (grp_id, name) VALUES (31, 'Keeled forms')");
    db->exec("INSERT INTO TXGROUP (grp_id, name) VALUES (32, 'Agglutinated')");
    db->exec("INSERT INTO GROUPSET (grpset_id, name) VALUES (41, 'Planktonics')");
    DselImpGroup group(nullptr);
    // The three arguments fill the kind, the title and the id shown above the list. The groups to
    // choose from are read from TXGROUP.
    group.setup("Taxon Filter", "Planktonics", 9);
    EXPECT_EQ(group.control(IDC_IMPORT_GROUP_KIND)->text(), "Taxon Filter");
    EXPECT_EQ(group.control(IDC_IMPORT_GROUP_TITLE)->text(), "Planktonics");
    EXPECT_EQ(group.control(IDC_IMPORT_GROUP_ID)->text(), "9");
    auto* groups = static_cast<zListBox*>(group.control(IDC_IMPORT_GROUP_LIST));
    ASSERT_EQ(groups->count(), 2);
    // The list is sorted by name, so group 32 stands before group 31 and Keeled forms is row 1.
    EXPECT_EQ(groups->textAt(0), "Agglutinated");
    setDialogDriver([](zFormDialog& d) { d.pressOk(); });
    EXPECT_EQ(group.run(), 1);
    // run() returns 1 here as well, so a caller must look at chosenName to learn whether a group
    // was picked.
    EXPECT_EQ(group.values.chosenName, "") << "OK without a choice";
    setDialogDriver([&](zFormDialog& d) {
        groups->selection(1);
        d.pressOk();
    });
    EXPECT_EQ(group.run(), 1);
    EXPECT_EQ(group.values.chosenName, "Keeled forms");

    DselImpSet set(nullptr);
    set.setup("Group Set", "Planktonics");
    EXPECT_EQ(set.control(IDC_IMPORT_SET_KIND)->text(), "Group Set");
    // The button with the cancel id is the one for Ignore, and it ends the dialog with 0, which a
    // caller can tell from OK.
    setDialogDriver([](zFormDialog& d) { static_cast<zPushButton*>(d.control(IDC_CANCEL))->press(); });
    EXPECT_EQ(set.run(), 0) << "Ignore";
}

TEST_P(TemplateDialogs, ManagerExportsAndImportsThroughTheFileDialogs)
{
    // The manager takes its user from currentUser, so it lists JP's two templates, and row 1 is
    // Harrow key.
    DMngTemplates manager(nullptr);
    auto* list = static_cast<zListBox*>(manager.control(IDC_MANAGER_LIST));
    ASSERT_EQ(list->count(), 2);
    list->selection(1);
    const std::string path = folder.file("harrow.dex");
    // The path is set before the press, because the export asks for the file and writes it within
    // the press itself.
    files.answer = path;
    static_cast<zPushButton*>(manager.control(IDC_MANAGER_EXPORT))->press();
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_TRUE(files.asked[0].save);
    EXPECT_EQ(files.asked[0].title, "Open Template File");
    ASSERT_EQ(files.asked[0].filters.size(), 2u);
    EXPECT_EQ(files.asked[0].filters[1].pattern, "*.DEX");
    const std::string file = readAll(path);
    EXPECT_NE(file.find("Template name = Harrow key\r\n"), std::string::npos);
    EXPECT_NE(file.find("  Trace : GR|0|150|\r\n"), std::string::npos);
    // The exported path is stored as a preference of user 2, the current user. The import below
    // starts in the folder of that path.
    EXPECT_EQ(rows("SELECT pref_value FROM PREF_USER WHERE user_id = 2 AND pref_key = 'WINTPLF'", 1),
              std::vector<std::string>{path});

    // Cancel in the file dialog does nothing.
    files.chosen = false;
    static_cast<zPushButton*>(manager.control(IDC_MANAGER_IMPORT))->press();
    // The request was recorded although it was cancelled, and it shows the folder remembered from
    // the export.
    EXPECT_EQ(files.asked.back().folder, folder.path());
    EXPECT_EQ(list->count(), 2);

    files.chosen = true;
    messages.clear();
    static_cast<zPushButton*>(manager.control(IDC_MANAGER_IMPORT))->press();
    // Harrow key still exists for JP, so the imported copy gets the name with a number after it
    // and the first template is not overwritten.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Template saved as : Harrow key 1"});
    ASSERT_EQ(list->count(), 3) << "the list is read again";
    // The exported template was private, yet the copy is listed as public. Its owner is the user
    // who imported it.
    EXPECT_EQ(list->textAt(2), "yes\tJP\tHarrow key 1");
    // Templates 1 to 4 exist already, so the copy has id 5. Its trace must have come through the
    // file unchanged.
    EXPECT_EQ(rows("SELECT attributes FROM VXLOGTPL WHERE temp_id = 5", 1), std::vector<std::string>{"GR|0|150|"});
}

// Runs the tests above for the DbKind values that the fixture reads with GetParam().
VX_DB_SUITE(TemplateDialogs);
