// The menu, its commands, the accelerators, the status line's help texts and
// the help commands of the main window.
#include "app/AppMain.h"
#include "app/MainPane1.h"
#include "app/tbMainMainTools.h"
#include "platform/zapp/zHelp.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/MainWindowFixture.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

class Commands : public MainWindowTest {};

struct MenuRow {
    const char* path;
    int id;
    const char* text;
};

// Menu 632 in menu order.
const MenuRow menuRows[] = {
    {"File", 634, "Page &margins..."},
    {"File", 635, "&Plot..."},
    {"File", 636, "Fit to page"},
    {"File > Preferences", 638, "Chart..."},
    {"File > Preferences", 639, "Category and Group colours..."},
    {"File > Preferences", 640, "Misc colours..."},
    {"File > Preferences", 641, "Labels and font..."},
    {"File > Preferences", 642, "Scales..."},
    {"File", 643, "E&xit"},
    {"Chart", 645, "&New\tCtrl+N"},
    {"Chart", 646, "Open &chart...\tCtrl+O"},
    {"Chart", 647, "Open &template...\tCtrl+T"},
    {"Chart", 648, "&Save...\tCtrl+S"},
    {"Chart > Save as", 650, "&Chart..."},
    {"Chart > Save as", 651, "&Template..."},
    {"Chart > Save as", 652, "&Windows metafile..."},
    {"Chart", 653, "C&harts..."},
    {"Chart", 654, "Te&mplates..."},
    {"Chart", 655, "Properties...\tCtrl+P"},
    {"Chart", 656, "R&edraw...\tF5"},
    {"Panel > Insert", 659, "&Depth scale..."},
    {"Panel > Insert", 660, "&Vertical Scale..."},
    {"Panel > Insert", 661, "&Header..."},
    {"Panel > Insert", 662, "&Well names..."},
    {"Panel > Insert", 663, "Chart &Key..."},
    {"Panel > Insert", 664, "B&lank..."},
    {"Panel > Insert", 665, "&Biostratigraphy..."},
    {"Panel > Insert", 666, "Biostratigraphy striplog..."},
    {"Panel > Insert", 667, "&Samples..."},
    {"Panel > Insert", 6043, "Li&thology..."},
    {"Panel > Insert > Interpretations", 6027, "&Lithostratigraphy..."},
    {"Panel > Insert > Interpretations", 6029, "&Chronostratigraphy..."},
    {"Panel > Insert > Interpretations", 6030, "&Sequences..."},
    {"Panel > Insert > Interpretations", 6031, "&Biozones..."},
    {"Panel > Insert > Interpretations", 6032, "&Palaeoenvironments..."},
    {"Panel > Insert > Interpretations", 6044, "Biostratigraphic comments..."},
    {"Panel > Insert > Interpretations", 6033, "Interval comments..."},
    {"Panel > Insert > Interpretations", 6045, "&Events..."},
    {"Panel > Insert", 677, "&Wireline logs..."},
    {"Panel > Insert", 678, "C&ores..."},
    {"Panel > Insert", 679, "C&asing..."},
    {"Panel > Insert", 680, "&Markers..."},
    {"Panel > Insert", 681, "Sample age..."},
    {"Panel > Insert", 682, "Sample lithology..."},
    {"Panel > Insert", 6081, "Chromalog..."},
    {"Panel > Insert", 683, "&Template..."},
    {"Panel", 684, "&Delete...\tDelete"},
    {"Panel", 685, "&Properties...\tAlt+P"},
    {"Panel", 686, "Re&fresh...\tAlt+R"},
    {"Panel", 687, "Data mode...\tCtrl+D"},
    {"Panel", 688, "Select by Well/Panel"},
    {"Panel", 689, "Shift &left\tShift+Left"},
    {"Panel", 690, "Shift &right\tShift+Right"},
    {"View", 692, "Zoom &in\tAdd"},
    {"View", 693, "Zoom &out\tSubtract"},
    {"View", 6034, "&Lithology palette"},
    {"View", 695, "&Unplotted taxa..."},
    {"View", 696, "&Delete empty biostratigraphy panels"},
    {"View", 697, "&Correlation lines..."},
    {"View", 698, "Hide correlation lines"},
    {"View", 6063, "Refresh Groups "},
    {"Help", 700, "&Contents..."},
    {"Help", 701, "This &dialog..."},
    {"Help", 702, "&About..."},
};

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
    ASSERT_EQ(std::size(menuRows), 64u);
    ASSERT_EQ(table.size(), 64u);
    std::vector<int> ids;
    for (const auto& r : menuRows)
        ids.push_back(r.id);
    EXPECT_EQ(menu.commandIds(), ids);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const MenuRow& row = menuRows[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(table[i].id, row.id);
        EXPECT_EQ(menu.itemText(row.id), row.text);
        EXPECT_EQ(menu.itemPath(row.id), row.path);
        // A command either has its handler, or waits grayed for it.
        bool built = table[i].handler != nullptr;
        EXPECT_EQ(menu.isBound(row.id), built);
        EXPECT_EQ(menu.isEnabled(row.id), built);
    }
    for (int id : {643, 692, 693, 700, 701, 6063})
        EXPECT_TRUE(menu.isBound(id)) << id;
}

TEST_P(Commands, AcceleratorTable)
{
    struct Key {
        int key, flags, id;
    };
    const Key keys[] = {
        {'N', FCONTROL, 645}, {'O', FCONTROL, 646},  {'T', FCONTROL, 647},     {'S', FCONTROL, 648},
        {'P', FCONTROL, 655}, {VK_F5, 0, 656},       {VK_DELETE, 0, 684},      {'P', FALT, 685},
        {'R', FALT, 686},     {'D', FCONTROL, 687},  {VK_LEFT, FSHIFT, 689},   {VK_RIGHT, FSHIFT, 690},
        {VK_ADD, 0, 692},     {VK_SUBTRACT, 0, 693},
    };
    for (const Key& k : keys)
        EXPECT_EQ(main->acceleratorFor(k.key, k.flags), k.id) << k.id;
    const Key none[] = {{'P', 0, 0}, {VK_OEM_PLUS, 0, 0}, {VK_OEM_MINUS, 0, 0}, {'N', FALT, 0}, {VK_LEFT, 0, 0}};
    for (const Key& k : none)
        EXPECT_EQ(main->acceleratorFor(k.key, k.flags), 0) << k.key;
}

TEST_P(Commands, KeypadKeysZoomMainKeyboardKeysDoNot)
{
    MainPane1& canvas = *main->canvas();
    zSimulateKey(main.get(), VK_ADD);
    EXPECT_NEAR(canvas.zoom(), 1 / 1.3, 1e-6);
    zSimulateKey(main.get(), VK_OEM_PLUS);
    zSimulateKey(main.get(), VK_OEM_PLUS, FSHIFT);
    EXPECT_NEAR(canvas.zoom(), 1 / 1.3, 1e-6);
    zSimulateKey(main.get(), VK_SUBTRACT);
    zSimulateKey(main.get(), VK_SUBTRACT);
    EXPECT_NEAR(canvas.zoom(), 1.3, 1e-6);
    zSimulateKey(main.get(), VK_OEM_MINUS);
    EXPECT_NEAR(canvas.zoom(), 1.3, 1e-6);
    // The keys of grayed commands reach nothing.
    zSimulateKey(main.get(), 'N', FCONTROL);
    zSimulateKey(main.get(), VK_DELETE);
    EXPECT_FALSE(main->isClosed());
    EXPECT_TRUE(boxes->shown().empty());
}

TEST_P(Commands, StatusLineShowsTheHelpOfTheItemUnderTheMouse)
{
    struct Hover {
        int id;
        const char* text;
    };
    const Hover hovers[] = {
        {692, "Zoom in on the chart."},
        {643, "Exit welldeck."},
        {639, " "},
        {660, ""},                                 // no string resource
        {6034, "Display the lithology palette"},
        {701, "Display help information for this application."},
        {640, ""},
    };
    for (const Hover& h : hovers) {
        zSimulateMenuHover(main.get(), h.id);
        EXPECT_EQ(main->statusLine()->text(), h.text) << h.id;
    }
    zSimulateMenuHover(main.get(), 692);
    zSimulateMenuClosed(main.get());
    EXPECT_EQ(main->statusLine()->text(), "");
}

TEST_P(Commands, HelpCommandsDriveTheViewer)
{
    TempFolder folder;
    std::string record = folder.file("received.txt");
    std::string script = folder.file("fakehelp");
    {
        std::ofstream s(script);
        s << "#!/bin/sh\necho \"$@\" > '" << folder.file("args.txt") << "'\ncat >> '" << record << "'\n";
    }
    ASSERT_EQ(std::system(("chmod +x '" + script + "'").c_str()), 0);
    zHelp::setViewerCommand(script);
    EXPECT_EQ(main->command(701), 1);
    EXPECT_EQ(main->command(700), 1);
    helpObject()->close();
    std::string got;
    for (int i = 0; i < 200 && got.find("[CLOSE]") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        got = readFile(record);
    }
    EXPECT_EQ(got, "[OPENFILE chart.zhp 1]\n[JUMPTONUMBER 803]\n[JUMPTOSTRING chart.htm]\n[CLOSE]\n");
    EXPECT_EQ(readFile(folder.file("args.txt")), "-S HelpServer\n");
    EXPECT_TRUE(boxes->shown().empty());

    zHelp::setViewerCommand(folder.file("no-such-viewer"));
    main->command(701);
    EXPECT_EQ(boxes->texts(), (std::vector<std::string>{"Unable to execute help viewer"}));
    zHelp::setViewerCommand("");
}

TEST_P(Commands, RefreshGroupsDoesNothingAndExitCloses)
{
    EXPECT_EQ(main->command(6063), 1);
    EXPECT_TRUE(boxes->shown().empty());
    EXPECT_FALSE(main->isClosed());
    main->command(643);
    EXPECT_TRUE(main->isClosed());
    EXPECT_FALSE(main->isVisible());
}

VX_DB_SUITE(Commands);
