// The menu, its commands, the accelerators, the status line's help texts and
// the help commands of the main window.
#include "app/startup/AppMain.h"
#include "app/canvas/MainPane1.h"
#include "app/window/tbMainMainTools.h"
#include "platform/zapp/zHelp.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"
#include "resources/ResourceIds.h"
#include "tests/app/MainWindowFixture.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

class Commands : public MainWindowTest {};

// The path holds the menu titles without their ampersands, joined by " > ", while the text keeps
// the ampersand and the tab before the shortcut. Row order matters, as the rows are compared with
// the command table index by index.
struct MenuRow {
    const char* path;
    int id;
    const char* text;
};

// The main menu in menu order.
const MenuRow menuRows[] = {
    {"File", IDM_PAGE_MARGINS, "Page &margins..."},
    {"File", IDM_PLOT, "&Plot..."},
    {"File", IDM_FIT_TO_PAGE, "Fit to page"},
    {"File > Preferences", IDM_CHART_PREFERENCES, "Chart..."},
    {"File > Preferences", IDM_GROUP_COLOURS, "Category and Group colours..."},
    {"File > Preferences", IDM_MISC_COLOURS, "Misc colours..."},
    {"File > Preferences", IDM_LABEL_PREFERENCES, "Labels and font..."},
    {"File > Preferences", IDM_SCALE_PREFERENCES, "Scales..."},
    {"File", IDM_EXIT_APP, "E&xit"},
    {"Chart", IDM_NEW_CHART, "&New\tCtrl+N"},
    {"Chart", IDM_OPEN_CHART, "Open &chart...\tCtrl+O"},
    {"Chart", IDM_OPEN_TEMPLATE, "Open &template...\tCtrl+T"},
    {"Chart", IDM_SAVE_CHART, "&Save...\tCtrl+S"},
    {"Chart > Save as", IDM_SAVE_CHART_AS, "&Chart..."},
    {"Chart > Save as", IDM_SAVE_TEMPLATE_AS, "&Template..."},
    {"Chart > Save as", IDM_EXPORT_METAFILE, "&Windows metafile..."},
    {"Chart", IDM_MANAGE_CHARTS, "C&harts..."},
    {"Chart", IDM_MANAGE_TEMPLATES, "Te&mplates..."},
    {"Chart", IDM_CHART_PROPERTIES, "Properties...\tCtrl+P"},
    {"Chart", IDM_REDRAW, "R&edraw...\tF5"},
    {"Panel > Insert", IDM_INSERT_DEPTH_SCALE, "&Depth scale..."},
    {"Panel > Insert", IDM_INSERT_VERTICAL_SCALE, "&Vertical Scale..."},
    {"Panel > Insert", IDM_INSERT_HEADER, "&Header..."},
    {"Panel > Insert", IDM_INSERT_WELL_NAMES, "&Well names..."},
    {"Panel > Insert", IDM_INSERT_CHART_KEY, "Chart &Key..."},
    {"Panel > Insert", IDM_INSERT_BLANK, "B&lank..."},
    {"Panel > Insert", IDM_INSERT_BIOSTRATIGRAPHY, "&Biostratigraphy..."},
    {"Panel > Insert", IDM_INSERT_STRIPLOG, "Biostratigraphy striplog..."},
    {"Panel > Insert", IDM_INSERT_SAMPLES, "&Samples..."},
    {"Panel > Insert", IDM_INSERT_LITHOLOGY, "Li&thology..."},
    {"Panel > Insert > Interpretations", IDM_INSERT_LITHOSTRATIGRAPHY, "&Lithostratigraphy..."},
    {"Panel > Insert > Interpretations", IDM_INSERT_CHRONOSTRATIGRAPHY, "&Chronostratigraphy..."},
    {"Panel > Insert > Interpretations", IDM_INSERT_SEQUENCES, "&Sequences..."},
    {"Panel > Insert > Interpretations", IDM_INSERT_BIOZONES, "&Biozones..."},
    {"Panel > Insert > Interpretations", IDM_INSERT_PALAEOENVIRONMENTS, "&Palaeoenvironments..."},
    {"Panel > Insert > Interpretations", IDM_INSERT_BIOSTRAT_COMMENTS, "Biostratigraphic comments..."},
    {"Panel > Insert > Interpretations", IDM_INSERT_INTERVAL_COMMENTS, "Interval comments..."},
    {"Panel > Insert > Interpretations", IDM_INSERT_EVENTS, "&Events..."},
    {"Panel > Insert", IDM_INSERT_WIRELINE_LOGS, "&Wireline logs..."},
    {"Panel > Insert", IDM_INSERT_CORES, "C&ores..."},
    {"Panel > Insert", IDM_INSERT_CASING, "C&asing..."},
    {"Panel > Insert", IDM_INSERT_MARKERS, "&Markers..."},
    {"Panel > Insert", IDM_INSERT_SAMPLE_AGE, "Sample age..."},
    {"Panel > Insert", IDM_INSERT_SAMPLE_LITHOLOGY, "Sample lithology..."},
    {"Panel > Insert", IDM_INSERT_CHROMALOG, "Chromalog..."},
    {"Panel > Insert", IDM_INSERT_TEMPLATE, "&Template..."},
    {"Panel", IDM_DELETE_PANELS, "&Delete...\tDelete"},
    {"Panel", IDM_PANEL_PROPERTIES, "&Properties...\tAlt+P"},
    {"Panel", IDM_REFRESH_PANELS, "Re&fresh...\tAlt+R"},
    {"Panel", IDM_DATA_MODE, "Data mode...\tCtrl+D"},
    {"Panel", IDM_SELECT_BY_WELL_OR_PANEL, "Select by Well/Panel"},
    {"Panel", IDM_SHIFT_LEFT, "Shift &left\tShift+Left"},
    {"Panel", IDM_SHIFT_RIGHT, "Shift &right\tShift+Right"},
    {"View", IDM_ZOOM_IN, "Zoom &in\tAdd"},
    {"View", IDM_ZOOM_OUT, "Zoom &out\tSubtract"},
    {"View", IDM_LITHOLOGY_PALETTE, "&Lithology palette"},
    {"View", IDM_UNPLOTTED_TAXA, "&Unplotted taxa..."},
    {"View", IDM_DELETE_EMPTY_BIO_PANELS, "&Delete empty biostratigraphy panels"},
    {"View", IDM_CORRELATION_LINES, "&Correlation lines..."},
    {"View", IDM_HIDE_CORRELATION_LINES, "Hide correlation lines"},
    {"View", IDM_REFRESH_GROUPS, "Refresh Groups "},
    {"Help", IDM_HELP_CONTENTS, "&Contents..."},
    {"Help", IDM_HELP_THIS_DIALOG, "This &dialog..."},
    {"Help", IDM_ABOUT, "&About..."},
};

// A file that does not exist gives an empty string rather than an error, which lets a caller poll
// for a file that another process has yet to write.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST_P(Commands, EveryMenuItemIsInTheCommandTable)
{
    zMenu& menu = *main->menu();
    EXPECT_EQ(menu.barTexts(), (std::vector<std::string>{"&File", "&Chart", "P&anel", "&View", "&Help"}));
    const auto& table = WMain::commandTable();
    // Both sizes are asserted, not just expected, because the loop below indexes the two tables
    // with one counter and would run past the shorter one. A new command therefore needs a row
    // here, an entry in the command table and a new count in both lines.
    ASSERT_EQ(std::size(menuRows), 64u);
    ASSERT_EQ(table.size(), 64u);
    std::vector<int> ids;
    for (const auto& r : menuRows)
        ids.push_back(r.id);
    // Compares the order as well as the content: the ids must come out of the menu in the sequence
    // of the rows.
    EXPECT_EQ(menu.commandIds(), ids);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const MenuRow& row = menuRows[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(table[i].id, row.id);
        EXPECT_EQ(menu.itemText(row.id), row.text);
        EXPECT_EQ(menu.itemPath(row.id), row.path);
        // A command either has its handler, or waits grayed for it; an insert
        // item also waits for its kind's insert dialog.
        bool built = table[i].handler != nullptr;
        EXPECT_EQ(menu.isBound(row.id), built);
        // Insert items share one handler, so having a handler is not enough to enable them. For an
        // item handled by insertPanel whose kind is not offered, isBound is expected to be true
        // and isEnabled false.
        const bool insert = table[i].handler == &WMain::insertPanel;
        EXPECT_EQ(menu.isEnabled(row.id), built && (!insert || insertOffered(row.id)));
    }
    // The loop above accepts a command without a handler as long as its menu item is unbound too.
    // These six must have one, so losing a handler fails here even though table and menu still
    // agree.
    for (int id : {IDM_EXIT_APP, IDM_ZOOM_IN, IDM_ZOOM_OUT, IDM_HELP_CONTENTS, IDM_HELP_THIS_DIALOG, IDM_REFRESH_GROUPS})
        EXPECT_TRUE(menu.isBound(id)) << id;
}

TEST_P(Commands, AcceleratorTable)
{
    struct Key {
        int key, flags, id;
    };
    const Key keys[] = {
        {'N', FCONTROL, IDM_NEW_CHART}, {'O', FCONTROL, IDM_OPEN_CHART},  {'T', FCONTROL, IDM_OPEN_TEMPLATE},     {'S', FCONTROL, IDM_SAVE_CHART},
        {'P', FCONTROL, IDM_CHART_PROPERTIES}, {VK_F5, 0, IDM_REDRAW},       {VK_DELETE, 0, IDM_DELETE_PANELS},      {'P', FALT, IDM_PANEL_PROPERTIES},
        {'R', FALT, IDM_REFRESH_PANELS},     {'D', FCONTROL, IDM_DATA_MODE},  {VK_LEFT, FSHIFT, IDM_SHIFT_LEFT},   {VK_RIGHT, FSHIFT, IDM_SHIFT_RIGHT},
        {VK_ADD, 0, IDM_ZOOM_IN},     {VK_SUBTRACT, 0, IDM_ZOOM_OUT},
    };
    // Flags are part of the match: P with Ctrl opens the chart properties, P with Alt the panel
    // properties.
    for (const Key& k : keys)
        EXPECT_EQ(main->acceleratorFor(k.key, k.flags), k.id) << k.id;
    // An id of 0 means that no command belongs to the key. The cases are near misses of real
    // accelerators: a letter without its modifier or with the wrong one, the plus and minus of the
    // main keyboard, and an arrow without Shift.
    const Key none[] = {{'P', 0, 0}, {VK_OEM_PLUS, 0, 0}, {VK_OEM_MINUS, 0, 0}, {'N', FALT, 0}, {VK_LEFT, 0, 0}};
    for (const Key& k : none)
        EXPECT_EQ(main->acceleratorFor(k.key, k.flags), 0) << k.key;
}

TEST_P(Commands, KeypadKeysZoomMainKeyboardKeysDoNot)
{
    MainPane1& canvas = *main->canvas();
    zSimulateKey(main.get(), VK_ADD);
    // Zooming in divides the factor by 1.3, so one press takes it from 1 to about 0.769.
    EXPECT_NEAR(canvas.zoom(), 1 / 1.3, 1e-6);
    zSimulateKey(main.get(), VK_OEM_PLUS);
    // Shift is tried as well, since on many keyboards the plus sign needs it.
    zSimulateKey(main.get(), VK_OEM_PLUS, FSHIFT);
    EXPECT_NEAR(canvas.zoom(), 1 / 1.3, 1e-6);
    zSimulateKey(main.get(), VK_SUBTRACT);
    zSimulateKey(main.get(), VK_SUBTRACT);
    // Two steps out from 0.769 give 1 and then 1.3, which shows that a step in and a step out
    // cancel each other.
    EXPECT_NEAR(canvas.zoom(), 1.3, 1e-6);
    zSimulateKey(main.get(), VK_OEM_MINUS);
    EXPECT_NEAR(canvas.zoom(), 1.3, 1e-6);
    // The keys of grayed commands reach nothing.
    main->disableMenuItem(IDM_OPEN_TEMPLATE);
    main->disableMenuItem(IDM_DELETE_PANELS);
    zSimulateKey(main.get(), 'T', FCONTROL);
    zSimulateKey(main.get(), VK_DELETE);
    // Neither key may have an effect that shows: the window stays open and no box has been
    // recorded since the start of the test.
    EXPECT_FALSE(main->isClosed());
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_P(Commands, StatusLineShowsTheHelpOfTheItemUnderTheMouse)
{
    struct Hover {
        int id;
        const char* text;
    };
    // The texts fall into three sorts: a real help line, a single blank, and an empty string. The
    // blank and the empty string are distinct results and must not be merged.
    const Hover hovers[] = {
        {IDM_ZOOM_IN, "Zoom in on the chart."},
        {IDM_EXIT_APP, "Exit welldeck."},
        {IDM_GROUP_COLOURS, " "},
        {IDM_INSERT_VERTICAL_SCALE, ""},                                 // no string resource
        {IDM_LITHOLOGY_PALETTE, "Display the lithology palette"},
        {IDM_HELP_THIS_DIALOG, "Display help information for this application."},
        {IDM_MISC_COLOURS, ""},
        // Items grayed while their kinds wait for dialogs show their help too.
        {IDM_INSERT_BIOSTRAT_COMMENTS, "Insert a biostratigraphic comments panel."},
        {IDM_UNPLOTTED_TAXA, "View list of taxa which are not plotted on current chart."},
        {IDM_INSERT_HEADER, "Inserts a header panel"},
        {IDM_PAGE_MARGINS, "Define the page margins for plotting."},
    };
    // Asserted first, because the row for this item proves something about grayed items only while
    // it is in fact grayed.
    ASSERT_FALSE(main->menu()->isEnabled(IDM_INSERT_BIOSTRAT_COMMENTS));
    EXPECT_TRUE(main->menu()->isEnabled(IDM_UNPLOTTED_TAXA));
    EXPECT_TRUE(main->menu()->isEnabled(IDM_DELETE_EMPTY_BIO_PANELS));
    for (const Hover& h : hovers) {
        zSimulateMenuHover(main.get(), h.id);
        EXPECT_EQ(main->statusLine()->text(), h.text) << h.id;
    }
    // Puts a text on the line again, so that the empty line after closing the menu is a real
    // change.
    zSimulateMenuHover(main.get(), IDM_ZOOM_IN);
    zSimulateMenuClosed(main.get());
    EXPECT_EQ(main->statusLine()->text(), "");
}

TEST_P(Commands, MenusShowTheProgramsFontFamily)
{
    // One item from each nesting depth: directly in File and Help, in a submenu, and in a submenu
    // of a submenu.
    for (int id : {IDM_PAGE_MARGINS, IDM_CHART_PREFERENCES, IDM_INSERT_LITHOSTRATIGRAPHY, IDM_ABOUT})
        EXPECT_EQ(zMenuFontFamily(main.get(), id), "Liberation Sans") << id;
}

TEST_P(Commands, HelpCommandsDriveTheViewer)
{
    TempFolder folder;
    std::string record = folder.file("received.txt");
    std::string script = folder.file("fakehelp");
    {
        // The inner block closes the stream before the script is made executable and run;
        // otherwise its text could still sit in the buffer.
        std::ofstream s(script);
        // The script overwrites the file of its arguments but appends what it reads from standard
        // input, so a second start of the viewer would leave a second OPENFILE line in the record.
        s << "#!/bin/sh\necho \"$@\" > '" << folder.file("args.txt") << "'\ncat >> '" << record << "'\n";
    }
    ASSERT_EQ(std::system(("chmod +x '" + script + "'").c_str()), 0);
    // The viewer has to be set before the first help command, which is what starts it.
    zHelp::setViewerCommand(script);
    EXPECT_EQ(main->command(IDM_HELP_THIS_DIALOG), 1);
    EXPECT_EQ(main->command(IDM_HELP_CONTENTS), 1);
    helpObject()->close();
    std::string got;
    // The viewer is a separate process, so its output arrives some time after close returns. The
    // loop waits for the last expected message, for at most 200 rounds of 10 ms, about two
    // seconds, and then lets the comparison fail.
    for (int i = 0; i < 200 && got.find("[CLOSE]") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        got = readFile(record);
    }
    // A single OPENFILE before two jumps shows that the second command reuses the running viewer.
    EXPECT_EQ(got, "[OPENFILE chart.zhp 1]\n[JUMPTONUMBER 803]\n[JUMPTOSTRING chart.htm]\n[CLOSE]\n");
    EXPECT_EQ(readFile(folder.file("args.txt")), "-S HelpServer\n");
    EXPECT_TRUE(boxes->shown().empty());

    // With a path that cannot be run, the failure must reach the user as one box that names the
    // path.
    zHelp::setViewerCommand(folder.file("no-such-viewer"));
    main->command(IDM_HELP_THIS_DIALOG);
    EXPECT_EQ(boxes->texts(),
              (std::vector<std::string>{"Unable to execute help viewer\n\n" + folder.file("no-such-viewer")}));
    // The viewer command is set through the class and outlasts this window, so it is emptied for
    // the tests that follow.
    zHelp::setViewerCommand("");
}

TEST_P(Commands, RefreshGroupsDoesNothingAndExitCloses)
{
    // The command reports 1, as handled, although nothing visible comes of it.
    EXPECT_EQ(main->command(IDM_REFRESH_GROUPS), 1);
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_FALSE(main->isClosed());
    main->command(IDM_EXIT_APP);
    EXPECT_TRUE(main->isClosed());
    EXPECT_FALSE(main->isVisible());
}

VX_DB_SUITE(Commands);
