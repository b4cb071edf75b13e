// The window kit: resource texts, numeric pictures and the number format, form
// dialogs with their bindings and protocol, panes, the colour chooser and the
// help client.
#include "platform/zapp/zApp.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zColorSelForm.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zHelp.h"
#include "platform/zapp/zIntlContext.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zPane.h"
#include "platform/zapp/zPicture.h"
#include "platform/zapp/zPrinter.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

zApp& kitApplication()
{
    // Static, because the application can go on using argc and argv for as long as it lives.
    static int argc = 1;
    static char name[] = "vx_test_zapp";
    static char* argv[] = {name, nullptr};
    // Lives as long as the process: the toolkit cannot be torn down at exit.
    static zApp* app = new zApp(argc, argv);
    return *app;
}

// Puts itself in place of the message service for its own lifetime and gives the earlier one back
// when destroyed, so such objects must end in reverse order. Each message is recorded and answered
// with IDOK at once, so no test waits for a user.
class Boxes : public zMessageService {
public:
    Boxes() : previous_(setMessageService(this)) {}
    ~Boxes() override { setMessageService(previous_); }
    int show(const zMessageRequest& r) override
    {
        texts.push_back(r.text);
        titles.push_back(r.title);
        return IDOK;
    }
    std::vector<std::string> texts, titles;

private:
    zMessageService* previous_;
};

// The test dialog 9001 with one member per control.
class KitDialog : public zFormDialog {
public:
    // The member initialisers below have run before this body, so each control is bound to a
    // variable that already holds its start value. refreshData() carries the variables to the
    // controls, and an accepted OK carries them back.
    explicit KitDialog(Mode mode = Modal) : zFormDialog(nullptr, 9001, mode)
    {
        // The 8 is the most characters the field takes: "Southern Basin" ends up as "Southern".
        name = new zEditLine(this, 101, &nameText, 8);
        depth = new zFloatEdit(this, 102, &depthValue, "-#####.00");
        combo = new zComboBox(this, 103, &comboText);
        list = new zListBox(this, 104, &listText);
        check = new zCheckBox(this, 105, &checked);
        // The bound variable holds the id of the checked button, not its position: 107 at the
        // start, 106 once the other button is chosen.
        radios = new zRadioGroup(this, &choice, {106, 107});
        label = new zStaticText(this, 110);
        bar = new zProgressBar(this, 111);
    }
    // Returning 0 keeps the dialog open and stores nothing; 1 lets the store go ahead. Refused
    // calls are counted too.
    int ok() override
    {
        ++okCalls;
        return refuse ? 0 : 1;
    }

    std::string nameText = "North";
    double depthValue = 1250.5;
    std::string comboText = "B";
    std::string listText;
    int checked = 1;
    int choice = 107;
    bool refuse = false;
    int okCalls = 0;

    zEditLine* name;
    zFloatEdit* depth;
    zComboBox* combo;
    zListBox* list;
    zCheckBox* check;
    zRadioGroup* radios;
    zStaticText* label;
    zProgressBar* bar;
};

class FormDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        kitApplication();
        zFormDialog::setTemplateFolder(VX_SOURCE_DIR "/tests/zapp/templates");
    }
    void TearDown() override
    {
        // The drivers capture locals of their test by reference, so none may stay installed after
        // the test body has ended.
        setDialogDriver(nullptr);
        zFormDialog::setTemplateFolder("");
    }
};

// A file that does not exist yet reads as an empty string, which lets the help test poll for a
// record its viewer has still to write.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(ResourceTexts, MenusAcceleratorsAndStrings)
{
    zMenuDef menu;
    std::string error;
    // The text holds a backslash and a t, which the parser turns into a real tab; what follows the
    // # is skipped.
    ASSERT_TRUE(parseMenuResource("POPUP \"&File\"\n  MENUITEM \"&New\\tCtrl+N\", 645 # new\n  MENUITEM SEPARATOR\n"
                                  "  POPUP \"Sub\"\n    MENUITEM \"A\", 1\n  END\nEND\n",
                                  menu, &error))
        << error;
    ASSERT_EQ(menu.items.size(), 1u);
    // Refers into the menu, so it is used only before the faulty texts below are parsed into the
    // same object.
    const auto& file = menu.items[0];
    EXPECT_EQ(file.text, "&File");
    ASSERT_EQ(file.items.size(), 3u);
    EXPECT_EQ(file.items[0].text, "&New\tCtrl+N");
    EXPECT_EQ(file.items[0].id, 645);
    EXPECT_EQ(file.items[1].kind, zMenuItemDef::Separator);
    EXPECT_EQ(file.items[2].items[0].id, 1);

    struct Bad {
        const char* text;
        const char* error;
    };
    // Each text has one fault, and the message has to name the line it is on: the item without an
    // id stands on the second line of its text.
    const Bad bad[] = {
        {"POPUP \"A\"\n MENUITEM \"x\"\nEND\n", "line 2: MENUITEM needs a quoted text and an id, or SEPARATOR"},
        {"POPUP \"A\"\n", "line 1: POPUP without END"},
        {"END\n", "line 1: END without POPUP"},
        {"POPUP \"A\n", "line 1: unterminated text"},
        {"MENUITEM \"x\", 3\n", "line 1: MENUITEM outside a POPUP"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(parseMenuResource(b.text, menu, &error)) << b.text;
        EXPECT_EQ(error, b.error);
    }

    zAccelTableDef table;
    ASSERT_TRUE(parseAccelResource("\"n\" 645 VIRTKEY CONTROL\nVK_ADD 692 VIRTKEY\nVK_LEFT 689 SHIFT\n", table, &error))
        << error;
    ASSERT_EQ(table.entries.size(), 3u);
    EXPECT_EQ(table.entries[0].key, 'N');
    // The flags hold only the modifiers: VIRTKEY adds nothing here, and VK_LEFT below is
    // recognised without it. The quoted "n" becomes the key 'N'.
    EXPECT_EQ(table.entries[0].flags, FCONTROL);
    EXPECT_EQ(table.entries[1].key, VK_ADD);
    EXPECT_EQ(table.entries[2].flags, FSHIFT);
    EXPECT_FALSE(parseAccelResource("VK_NOPE 1\n", table, &error));
    EXPECT_EQ(error, "line 1: unknown key VK_NOPE");
    EXPECT_FALSE(parseAccelResource("VK_F5 656 HYPER\n", table, &error));

    std::vector<std::pair<int, std::string>> strings;
    ASSERT_TRUE(parseStringTable("1 \"a\\nb\"\n2 \" \"\n1 \"c\"\n", strings, &error)) << error;
    // Id 1 occurs twice in the text but once in the result, with the later string "c". A text of a
    // single blank is kept as it is.
    EXPECT_EQ(strings, (std::vector<std::pair<int, std::string>>{{1, "c"}, {2, " "}}));
    EXPECT_FALSE(parseStringTable("x \"a\"\n", strings, &error));

    std::vector<std::string> list;
    // The blank line between the two texts adds no entry.
    ASSERT_TRUE(parseStringList("\"Default label\"\n\n\"Local label\"\n", list, &error));
    EXPECT_EQ(list, (std::vector<std::string>{"Default label", "Local label"}));
}

TEST(ResourceTexts, IdsByNameOfTheResourceIdHeader)
{
    std::string error;
    zMenuDef menu;
    ASSERT_TRUE(parseMenuResource("POPUP \"&View\"\n MENUITEM \"Zoom &in\", IDM_ZOOM_IN\nEND\n", menu, &error)) << error;
    // The name gives the same command as the number would: 692 stands for IDM_ZOOM_IN in the menu
    // and in the accelerator table alike.
    EXPECT_EQ(menu.items[0].items[0].id, 692);
    zAccelTableDef table;
    ASSERT_TRUE(parseAccelResource("VK_ADD IDM_ZOOM_IN VIRTKEY\n", table, &error)) << error;
    EXPECT_EQ(table.entries[0].command, 692);
    std::vector<std::pair<int, std::string>> strings;
    ASSERT_TRUE(parseStringTable("IDS_APP_TITLE \"Title\"\n", strings, &error)) << error;
    EXPECT_EQ(strings, (std::vector<std::pair<int, std::string>>{{525, "Title"}}));

    // Names are exact: an unknown or a quoted one is refused with its line.
    struct Bad {
        // Wraps each parser in one signature, so that menus, accelerators and strings share the
        // loop below although they fill different objects.
        std::function<bool(std::string*)> parse;
        const char* error;
    };
    // A quoted IDM_ZOOM_IN counts as a text where an id is needed, and the lower-case idm_zoom_in
    // is not found, so case matters. The accelerator parser words its refusal differently from the
    // other two.
    const Bad bad[] = {
        {[&](std::string* e) { return parseMenuResource("POPUP \"A\"\n MENUITEM \"x\", IDM_NO_SUCH\nEND\n", menu, e); },
         "line 2: unknown id IDM_NO_SUCH"},
        {[&](std::string* e) { return parseMenuResource("POPUP \"A\"\n MENUITEM \"x\", \"IDM_ZOOM_IN\"\nEND\n", menu, e); },
         "line 2: MENUITEM needs a quoted text and an id, or SEPARATOR"},
        {[&](std::string* e) { return parseAccelResource("VK_ADD IDM_NO_SUCH VIRTKEY\n", table, e); },
         "line 1: bad command id IDM_NO_SUCH"},
        {[&](std::string* e) { return parseStringTable("idm_zoom_in \"x\"\n", strings, e); },
         "line 1: unknown id idm_zoom_in"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(b.parse(&error)) << b.error;
        EXPECT_EQ(error, b.error);
    }
}

TEST(Pictures, TypingReadingAndShowing)
{
    // The first character is the decimal sign, the second groups the thousands. The default is
    // shared by the whole process, so it is set here rather than assumed.
    zIntlContext::setDefault(zIntlContext('.', ','));
    struct Case {
        const char* picture;
        const char* text;
        bool accepted;   // while typing
        bool converts;   // as a finished text
        double value;
    };
    // accepted and converts differ for a lone "-": it may be the start of a number, so typing
    // allows it, but it is no finished text. An empty text is both, and reads as 0. "##.##" takes
    // two digits on either side, so "123" and "1.234" fail on both counts.
    const Case cases[] = {
        {"##.##", "12.34", true, true, 12.34},  {"##.##", "123", false, false, 0},
        {"##.##", "1.234", false, false, 0},    {"##.##", "-1", false, false, 0},
        {"##.##", "", true, true, 0},           {"##.##", "1.", true, true, 1},
        {"-#####.00", "-12345.67", true, true, -12345.67},
        {"-#####.00", "-", true, false, 0},     {"-#####.00", "1,250.5", true, true, 1250.5},
        {"###", "7.5", false, false, 0},        {"###", "abc", false, false, 0},
        {"#####", "12345", true, true, 12345},  {"#.#", "0.0001", false, false, 0},
        {"#####", "9.6666", false, false, 0},   {"##.#", "9.6666", false, false, 0},
        {"##.##", "1.2.3", false, false, 0},    {"##.##", "1-", false, false, 0},
    };
    // A number the picture cannot hold is kept as typed for the form to
    // refuse; what is no number at all cannot be typed.
    const std::set<std::string> noNumber = {"abc", "1.2.3", "1-"};
    for (const Case& c : cases) {
        zPicture p(c.picture);
        SCOPED_TRACE(std::string(c.picture) + " " + c.text);
        EXPECT_EQ(p.accepts(c.text), c.accepted);
        // This test is looser than accepts(): "123" does not fit "##.##" but still has the shape
        // of a number.
        EXPECT_EQ(p.numberShaped(c.text), noNumber.count(c.text) == 0);
        // No case has the value -99, so a conversion that reports success without writing its
        // result is noticed.
        double v = -99;
        EXPECT_EQ(p.convert(c.text, v), c.converts);
        if (c.converts) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
    EXPECT_EQ(zPicture("##.##").format(2.197), "2.20");
    EXPECT_EQ(zPicture("###").format(12.6), "13");
    // The value rounds to zero and must lose its sign as well: "0.00", not "-0.00".
    EXPECT_EQ(zPicture("-#####.00").format(-0.001), "0.00");

    // Another context reads and writes its own separators.
    zIntlContext::setDefault(zIntlContext(',', '.'));
    double v = 0;
    // The same digits with the roles swapped: the point now groups and the comma starts the
    // decimals, so "1.250,5" is 1250.5.
    EXPECT_TRUE(zPicture("#####.##").convert("1.250,5", v));
    EXPECT_DOUBLE_EQ(v, 1250.5);
    EXPECT_EQ(zPicture("##.##").format(1.5), "1,50");
    // Puts the point and comma back, since later tests read and write texts such as "1250.50"
    // through the shared default.
    zIntlContext::setDefault(zIntlContext('.', ','));
    EXPECT_FALSE(zIntlContext::current().parse("1.2.3", v));
    // A grouping sign needs digits before it, so this is not read as 5 or as 0.5.
    EXPECT_FALSE(zIntlContext::current().parse(",5", v));
}

TEST_F(FormDialogs, RefreshStoreAndOk)
{
    KitDialog d;
    d.combo->add("A");
    EXPECT_EQ(d.combo->add("B"), 1);
    d.list->add("x");
    d.list->add("y");
    // The entries are added first because refreshing looks for the bound text among them. "B" is
    // found at index 1, while the empty listText matches neither "x" nor "y" and leaves the
    // selection at -1.
    d.refreshData();
    EXPECT_EQ(d.name->text(), "North");
    EXPECT_EQ(d.depth->text(), "1250.50");
    EXPECT_EQ(d.combo->selection(), 1);
    EXPECT_EQ(d.list->selection(), -1);
    EXPECT_TRUE(d.check->isChecked());
    EXPECT_TRUE(d.radios->button(107)->isChecked());
    EXPECT_FALSE(d.radios->button(106)->isChecked());

    // run() calls the driver once the dialog is up, and the driver acts as the user. It works on d
    // by reference, so it is of use only while d lives.
    setDialogDriver([&](zFormDialog&) {
        d.name->setText("Southern Basin");   // longer than the field takes
        // The field is already full with the eight characters of "Southern", so the typed X is
        // lost as well and does not reach nameText.
        zSimulateTyping(d.name, "X");
        d.depth->setText("-42.5");
        d.combo->selection(0);
        d.list->selection(1);
        d.check->check(false);
        d.radios->button(106)->check(true);
        d.radios->button(107)->check(false);
        d.pressOk();
    });
    // 1 means that OK was accepted and the fields were stored; a cancelled run gives 0.
    EXPECT_EQ(d.run(), 1);
    EXPECT_TRUE(d.completed());
    EXPECT_EQ(d.okCalls, 1);
    EXPECT_EQ(d.nameText, "Southern");
    EXPECT_DOUBLE_EQ(d.depthValue, -42.5);
    EXPECT_EQ(d.comboText, "A");
    EXPECT_EQ(d.listText, "y");
    EXPECT_EQ(d.checked, 0);
    EXPECT_EQ(d.choice, 106);
    // An accepted run also hides the dialog, though the object and its bound variables stay
    // usable.
    EXPECT_FALSE(d.isVisible());
}

// A number field left as it was shown keeps the exact value it showed; one
// typed over, or shown again by code, takes its text.
TEST_F(FormDialogs, AFieldLeftAsShownKeepsItsExactValue)
{
    struct Case {
        double value;
        const char* typed; // null: untouched
        double stored;
    } cases[] = {
        {9.667, nullptr, 9.667},   {2600.705, nullptr, 2600.705}, {0.29, nullptr, 0.29},
        {9.667, "9.68", 9.68},     {2600.705, "2600.7", 2600.7},  {-1465.125, nullptr, -1465.125},
    };
    // The field shows two decimals, so 9.667 appears as a rounded text. Storing that text on OK
    // would change a value nobody touched; only the cases with a typed text may take the number
    // from it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A new dialog for each case, so that no text or remembered value carries over from the
        // one before.
        KitDialog d;
        d.depthValue = c.value;
        d.refreshData();
        setDialogDriver([&](zFormDialog&) {
            if (c.typed)
                d.depth->setText(c.typed);
            d.pressOk();
        });
        ASSERT_EQ(d.run(), 1);
        // Compared exactly and not with EXPECT_DOUBLE_EQ, because the value has to come back
        // without the slightest change.
        EXPECT_EQ(d.depthValue, c.stored);
    }
    // The member changed by code and shown again: the new value is kept.
    KitDialog d;
    d.depthValue = 9.667;
    d.refreshData();
    setDialogDriver([&](zFormDialog&) {
        // The value changes after the first refresh, so the one remembered from then is out of
        // date. Showing the field again makes 1450.005 the value to keep, although its third
        // decimal does not appear.
        d.depthValue = 1450.005;
        d.depth->refresh();
        d.pressOk();
    });
    ASSERT_EQ(d.run(), 1);
    EXPECT_EQ(d.depthValue, 1450.005);
}

TEST_F(FormDialogs, DialogsAndMessageBoxesShowTheProgramsFontFamily)
{
    // A template that names no font, its controls and a message box all show
    // the face that stands in for the program's "MS Sans Serif" and "Arial".
    KitDialog d;
    EXPECT_EQ(zShownFontFamily(&d), "Liberation Sans");
    EXPECT_EQ(zShownFontFamily(d.label), "Liberation Sans");
    EXPECT_EQ(zShownFontFamily(d.name), "Liberation Sans");
    EXPECT_EQ(zMessageBoxFontFamily("Error writing metafile."), "Liberation Sans");
}

TEST_F(FormDialogs, RefusalsAndCancel)
{
    // In place before the dialog runs, so that the "Error on form" box is recorded and answered
    // instead of waiting for a click.
    Boxes boxes;
    KitDialog d;
    d.refreshData();
    // The ok handler refuses: nothing is stored, the dialog stays open.
    d.refuse = true;
    // All the attempts below happen within one run(): a refusal or a failed store must leave the
    // dialog open for the next.
    setDialogDriver([&](zFormDialog&) {
        d.name->setText("Changed");
        d.pressOk();
        EXPECT_TRUE(d.isVisible());
        // A field that cannot be read: "Error on form", still open.
        d.refuse = false;
        // A lone minus passes as the start of a number but cannot be converted, which makes the
        // store fail after ok() has agreed.
        d.depth->setText("-");
        d.pressOk();
        EXPECT_TRUE(d.isVisible());
        // Escape is Cancel.
        zSimulateKey(&d, VK_ESCAPE);
    });
    EXPECT_EQ(d.run(), 0);
    EXPECT_FALSE(d.completed());
    // Two calls for two presses: ok() is asked before the fields are stored, so it also ran, and
    // agreed, in the attempt that then failed on the depth field.
    EXPECT_EQ(d.okCalls, 2);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Error on form"}));
    EXPECT_EQ(boxes.titles, (std::vector<std::string>{"Error"}));
    // The failed store still took the fields it could read.
    EXPECT_EQ(d.nameText, "Changed");
    // The unreadable field leaves its variable alone, so the start value remains. A failed store
    // can thus leave some variables new and others old.
    EXPECT_DOUBLE_EQ(d.depthValue, 1250.5);

    // The Cancel button, and a run the driver leaves open, end not completed.
    setDialogDriver([&](zFormDialog&) { static_cast<zPushButton*>(d.control(IDC_CANCEL))->press(); });
    // The same dialog object can be run again after a cancelled run.
    EXPECT_EQ(d.run(), 0);
    setDialogDriver([](zFormDialog&) {});
    EXPECT_EQ(d.run(), 0);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(FormDialogs, ColoursListsAndStandIns)
{
    KitDialog d;
    d.name->setBackgroundColor(zColor(0, 255, 255));
    d.label->setBackgroundColor(zColor(255, 255, 0));
    EXPECT_EQ(d.name->backgroundColor(), zColor(0, 255, 255));
    EXPECT_EQ(d.label->backgroundColor(), zColor(255, 255, 0));

    // The program's lists fill combo boxes through their common side.
    zComboBoxBase& base = *d.combo;
    // Empties the list first, so that the indexes returned by add() start at 0.
    base.reset();
    EXPECT_EQ(base.add("one"), 0);
    EXPECT_EQ(base.add("two"), 1);
    base.selection(1);
    EXPECT_EQ(base.selection(), 1);
    EXPECT_EQ(d.combo->textAt(1), "two");
    // -1 takes the selection away but not the entries: "one" is still found at 0 afterwards.
    base.selection(-1);
    EXPECT_EQ(base.selection(), -1);
    EXPECT_EQ(d.combo->find("one"), 0);

    d.bar->setValue(99);
    d.bar->setBarText("99%");
    EXPECT_EQ(d.bar->value(), 99);
    EXPECT_EQ(d.bar->barText(), "99%");

    // A control that the template lacks, or holds as another kind, gets a
    // hidden stand-in: the program goes on.
    auto* missing = new zEditLine(&d, 999);
    missing->setText("x");
    EXPECT_EQ(missing->text(), "x");
    EXPECT_FALSE(missing->isVisible());
    auto* wrong = new zCheckBox(&d, 110);
    EXPECT_FALSE(wrong->isChecked());
    // Binding an id again replaces the earlier binding.
    auto* again = new zStaticText(&d, 110);
    // The third binding of 110, after the dialog's own label and the check box above. It finds the
    // template's label again, hence the text "Text".
    EXPECT_EQ(d.control(110), again);
    EXPECT_EQ(again->text(), "Text");
}

TEST_F(FormDialogs, ModelessForm)
{
    zFormDialog form(nullptr, 9002, zFormDialog::Modeless);
    auto* text = new zStaticText(&form, 301);
    auto* bar = new zProgressBar(&form, 300);
    // A modeless form is shown and left to the caller: no run(), no driver and no OK or Cancel to
    // end it.
    form.show();
    form.centreOnScreen();
    text->setText("Loading chart. Please wait...");
    bar->setValue(0);
    bar->setBarText("0%");
    form.paintNow();
    EXPECT_TRUE(form.isVisible());
    // Nothing here sets this caption, so it comes from template 9002.
    EXPECT_EQ(form.text(), "Information");
    // Closing it is the program's business: the protocol's Cancel does not apply.
    form.shutdown();
    EXPECT_FALSE(form.isVisible());
}

TEST_F(FormDialogs, TemplateCheck)
{
    using K = zControlKind;
    // Each pair names a control id and the kind the program expects there; the result lists the
    // complaints, so empty means a match. Only the listed ids are checked: 107, which KitDialog
    // binds, is left out and draws no complaint.
    EXPECT_TRUE(checkTemplate({9001, {{101, K::EditLine}, {102, K::NumericEdit}, {103, K::ComboBox},
                                      {104, K::ListBox}, {105, K::CheckBox}, {106, K::RadioButton},
                                      {108, K::GroupBox}, {110, K::StaticText}, {111, K::ProgressBar},
                                      {112, K::Pane}, {1, K::PushButton}}})
                    .empty());
    // The check goes on after the first mismatch and reports in the order of the list. A wrong
    // kind is described by the toolkit class found and the kind wanted.
    EXPECT_EQ(checkTemplate({9001, {{999, K::EditLine}, {103, K::ListBox}, {110, K::Pane}}}),
              (std::vector<std::string>{"template 9001 control 999 is missing",
                                        "template 9001 control 103 is a QComboBox, not a list box",
                                        "template 9001 control 110 is a QLabel, not a pane"}));
    // A missing template gives one complaint of its own, even with no controls to look for.
    EXPECT_EQ(checkTemplate({9999, {}}), (std::vector<std::string>{"template 9999 is missing"}));
}

TEST_F(FormDialogs, PaneScrolling)
{
    zFormDialog host(nullptr, 9001, zFormDialog::Modeless);
    // Declared after its host, so it is destroyed before the form it sits on.
    zPane pane(&host, 112);
    pane.setScrollBars(true, true);
    pane.setScrollRange(zOrientation::Horizontal, 0, 102);
    pane.setScrollPos(zOrientation::Horizontal, 50);
    EXPECT_EQ(pane.scrollMax(zOrientation::Horizontal), 102);
    EXPECT_EQ(pane.scrollPos(zOrientation::Horizontal), 50);
    // A position beyond the range is held at its end, so 500 becomes 102.
    pane.setScrollPos(zOrientation::Horizontal, 500);
    EXPECT_EQ(pane.scrollPos(zOrientation::Horizontal), 102);
    // With a range of 0 to 0 the only position left is 0.
    pane.setScrollRange(zOrientation::Vertical, 0, 0);
    EXPECT_EQ(pane.scrollPos(zOrientation::Vertical), 0);
    struct Counting : zPaneScroller {
        using zPaneScroller::zPaneScroller;
        // The choice between the two counters is itself a variable, so a single increment counts
        // the right direction.
        void moved(zOrientation o) override { ++(o == zOrientation::Horizontal ? h : v); }
        int h = 0, v = 0;
    } scroller(&pane);
    // The scroller was attached after the earlier moves, so its counter starts at 0 and sees only
    // this one, from 102 to 10.
    pane.setScrollPos(zOrientation::Horizontal, 10);
    EXPECT_EQ(scroller.h, 1);
    // The size in millimetres depends on the screen, so only its sign can be checked.
    EXPECT_GT(pane.screenSizeMm().width, 0);
}

TEST_F(FormDialogs, PaneKeepsItsPictureUntilInvalidated)
{
    zFormDialog host(nullptr, 9001, zFormDialog::Modeless);
    struct Counting : zPane {
        using zPane::zPane;
        // Counts how often the pane is asked for its picture, which tells a real redraw from
        // showing the kept one again.
        int draw(zDrawEvt*) override
        {
            ++draws;
            return 1;
        }
        int draws = 0;
    } pane(&host, 112);
    host.show();
    pane.show();
    // Lets the paints caused by show() finish, so that they are not counted among those provoked
    // below.
    zApp::processEvents();
    zDisplay* display = pane.display();
    // The lines below go through this pointer, so the test has to stop here if there is none.
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->kind(), zDisplayScreen);
    zDimension client = pane.clientSize();
    // The visible area starts at (0, 0) and has the client area's exact size, with nothing taken
    // off for a border.
    EXPECT_EQ(display->visibleArea(), (zRect{0, 0, client.width, client.height}));

    int before = pane.draws;
    pane.paintNow();
    EXPECT_EQ(pane.draws, before) << "nothing was invalidated";
    pane.invalidate();
    pane.paintNow();
    // One invalidation gives exactly one draw; the paintNow() before it gave none, because the
    // kept picture was still valid.
    EXPECT_EQ(pane.draws, before + 1);
    // A mark drawn between paints only shows the kept picture again.
    display->moveTo(0, 0);
    display->lineTo(10, 10);
    // Handles any repaint the line has caused. The count must stay the same: the mark does not
    // make the pane draw its picture anew.
    zApp::processEvents();
    EXPECT_EQ(pane.draws, before + 1);
}

TEST(PostedCalls, RunOnceWhatIsBeingHandledIsOver)
{
    kitApplication();
    std::vector<int> order;
    // Queued, not called: 1 gets into the list before 2 although it is added later. The call holds
    // a reference to order, so it must have run before the test ends.
    zApp::post([&] { order.push_back(2); });
    order.push_back(1);
    EXPECT_EQ(order, std::vector<int>{1});
    zApp::processEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(ColourChooser, AnsweredByItsService)
{
    struct Script : zColorChooserService {
        bool answer = true;
        zColor seen;
        // The colour is written whether or not the answer is true. The refused form must therefore
        // ignore (1, 2, 3) and stay with its initial (9, 9, 9).
        bool choose(zWindow*, zColor initial, zColor& chosen) override
        {
            seen = initial;
            chosen = zColor(1, 2, 3);
            return answer;
        }
    } script;
    // The forms ask the service while they are being constructed, so the script has to be
    // installed first.
    zColorChooserService* previous = setColorChooserService(&script);
    zColorSelForm yes(nullptr, zColor(9, 9, 9));
    EXPECT_TRUE(yes.isOk());
    EXPECT_EQ(yes.color(), zColor(1, 2, 3));
    EXPECT_EQ(script.seen, zColor(9, 9, 9));
    script.answer = false;
    zColorSelForm no(nullptr, zColor(9, 9, 9));
    EXPECT_FALSE(no.isOk());
    EXPECT_EQ(no.color(), zColor(9, 9, 9));
    // The script ends with this test, so the service may not keep pointing to it.
    setColorChooserService(previous);
}

TEST(PrinterSetup, OffersTheChoiceOfTheLastDialog)
{
    kitApplication();
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("vxprint" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string first = (dir / "first chart.pdf").string();
    struct Row {
        const char* what;
        std::string choose;     // the file chosen ("" a printer)
        bool accept;
        std::string offered;    // what the dialog offers
    };
    // The rows build on each other: each is offered what the last accepted one chose. The
    // cancelled row leaves the first file on offer, and the printer row, with its empty name,
    // clears it for the last. The first row expects that no file has been accepted before in this
    // process.
    const Row rows[] = {
        {"a file", first, true, ""},
        {"cancelled", "/elsewhere/other.pdf", false, first},
        {"the same again", first, true, first},
        {"a printer", "", true, first},
        {"after a printer", first, true, ""},
    };
    std::string offered;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The argument works both ways: it comes in with the file the dialog would offer and goes
        // out with the one chosen.
        setPrintDialogDriver([&](std::string& file) {
            offered = file;
            file = r.choose;
            return r.accept;
        });
        std::unique_ptr<zPrinter> printer = zPrinterSetup(nullptr, "Vantorix Chart");
        EXPECT_EQ(offered, r.offered);
        // A cancelled dialog gives a null printer, so callers have to check before they print.
        EXPECT_EQ(printer != nullptr, r.accept);
        if (printer)
            printer->abort();
    }
    setPrintDialogDriver(nullptr);
    std::filesystem::remove_all(dir);
}

TEST(HelpClient, StartsTheViewerOnceAndSendsOneCommandPerLine)
{
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("vxhelp" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string record = (dir / "received").string();
    std::string starts = (dir / "starts").string();
    std::string script = (dir / "viewer").string();
    {
        // The block ends the stream, so the script is written out and closed before it is made
        // executable and started.
        std::ofstream s(script);
        // Records its arguments and input; ends at "[CLOSE]" or at the first "[JUMPTONUMBER 1]".
        s << "#!/bin/sh\necho \"$@\" >> '" << starts << "'\n"
          << "while IFS= read -r line; do echo \"$line\" >> '" << record << "'\n"
          << "  [ \"$line\" = '[CLOSE]' ] && exit 0\n"
          << "  [ \"$line\" = '[JUMPTONUMBER 1]' ] && exit 0\ndone\n";
    }
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    zHelp::setViewerCommand(script);
    Boxes boxes;
    // The viewer is a separate process and writes its record with a delay, so this polls up to 300
    // times at 10 ms, about 3 seconds. It returns what has arrived even if the ending never came,
    // so that a failed comparison shows it.
    auto waitFor = [&](const std::string& tail) {
        std::string got;
        for (int i = 0; i < 300; ++i) {
            got = readFile(record);
            if (got.size() >= tail.size() && got.compare(got.size() - tail.size(), tail.size(), tail) == 0)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return got;
    };
    {
        // The inner block is there for its end: destroying the client sends the [CLOSE] that is
        // waited for below.
        zHelp help("chart.zhp");
        // The argument's type selects the command: a long is sent as JUMPTONUMBER, a std::string
        // as JUMPTOSTRING. The first topic also starts the viewer and opens the help file.
        EXPECT_TRUE(help.showTopic(803L));
        EXPECT_TRUE(help.showTopic(std::string("chart.htm")));
        EXPECT_EQ(waitFor("[JUMPTOSTRING chart.htm]\n"),
                  "[OPENFILE chart.zhp 1]\n[JUMPTONUMBER 803]\n[JUMPTOSTRING chart.htm]\n");
        // The viewer goes away (as when the user closes it): the next topic starts a new one.
        EXPECT_TRUE(help.showTopic(1L));
        waitFor("[JUMPTONUMBER 1]\n");
        // The script records the line before it exits, so seeing the line does not mean that the
        // process is gone. The pause gives it time to end; otherwise the next topic could still go
        // to the old viewer.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_TRUE(help.showTopic(5L));
        waitFor("[JUMPTONUMBER 5]\n");
    }
    // The record runs across both viewers: the second OPENFILE shows that a restarted viewer is
    // given the help file again before its topic.
    EXPECT_EQ(waitFor("[CLOSE]\n"), "[OPENFILE chart.zhp 1]\n[JUMPTONUMBER 803]\n[JUMPTOSTRING chart.htm]\n"
                                     "[JUMPTONUMBER 1]\n[OPENFILE chart.zhp 1]\n[JUMPTONUMBER 5]\n[CLOSE]\n");
    // One line for each start: two topics shared the first viewer, and only its exit led to a
    // second.
    EXPECT_EQ(readFile(starts), "-S HelpServer\n-S HelpServer\n");
    // Losing the viewer and starting another is no error to the user, so no box may have appeared.
    EXPECT_TRUE(boxes.texts.empty());

    // The message names the viewer it tried.
    zHelp::setViewerCommand((dir / "missing").string());
    zHelp broken("chart.zhp");
    // The failure shows twice: in the false result and in a single message box.
    EXPECT_FALSE(broken.showTopic(803L));
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Unable to execute help viewer\n\n" + (dir / "missing").string()}));
    // An empty command takes the setting back, so that the lookup tried next applies.
    zHelp::setViewerCommand("");
    // Without a setting: VXCHART_HELP_VIEWER, else zhelp (not installed here).
    boxes.texts.clear();
    const char* before = std::getenv("VXCHART_HELP_VIEWER");
    // A copy, because the pointer from getenv may no longer be valid once the variable is changed;
    // afterwards it only tells whether the variable was set.
    const std::string saved = before ? before : "";
    setenv("VXCHART_HELP_VIEWER", "vx-no-such-viewer", 1);
    EXPECT_FALSE(zHelp("chart.zhp").showTopic(803L));
    unsetenv("VXCHART_HELP_VIEWER");
    EXPECT_FALSE(zHelp("chart.zhp").showTopic(803L));
    if (before)
        setenv("VXCHART_HELP_VIEWER", saved.c_str(), 1);
    // One box for each failed attempt, in order: the variable's command first, then the fallback
    // once the variable is gone.
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Unable to execute help viewer\n\nvx-no-such-viewer",
                                                     "Unable to execute help viewer\n\nzhelp"}));
    std::filesystem::remove_all(dir);
}

TEST_F(FormDialogs, ListDoubleClicksAndBoundButtonsKeepTheProtocol)
{
    KitDialog d;
    d.list->add("one");
    d.list->add("two");
    int doubles = 0;
    d.list->setNotifyDoubleClick([&] {
        ++doubles;
        return 1;
    });
    // The double click selects the entry as well as calling the handler, so the handler's caller
    // need not select it first.
    d.list->doubleClick(1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(d.list->selection(), 1);

    // A binding table that lists OK and Cancel keeps the form's own buttons.
    std::string name;
    // Binds OK and Cancel anew as plain push buttons, replacing the form's bindings for these ids.
    // Pressing them must still store and close, or cancel.
    zBoundControls bound(&d, {bindEdit(101, &name), bindControl(IDC_OK, zControlKind::PushButton),
                              bindControl(IDC_CANCEL, zControlKind::PushButton)});
    // The template has no control 999, so this handler has nothing to attach to and must not
    // disturb the others.
    setButtonHandlers(&d, {{999, [] { return 1; }}});
    // The cast relies on IDC_OK being bound as a push button, as the table above does.
    setDialogDriver([](zFormDialog& form) { static_cast<zPushButton*>(form.control(IDC_OK))->press(); });
    EXPECT_EQ(d.run(), 1);
    EXPECT_EQ(d.okCalls, 1);
    setDialogDriver([](zFormDialog& form) { static_cast<zPushButton*>(form.control(IDC_CANCEL))->press(); });
    d.refuse = true;
    EXPECT_EQ(d.run(), 0);
    // completed() speaks of the latest run: the accepted one before it does not count any more.
    EXPECT_FALSE(d.completed());
}
