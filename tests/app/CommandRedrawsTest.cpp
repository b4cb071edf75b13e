// Every command of the menu, and every value of every field of every
// settings dialog (each entry of its lists and of each list its buttons open,
// each well of the database among them, and each colour of the colour
// chooser's palette and each face the font chooser lists, with another size
// and weight), with and without "Apply to chart",
// leaves the chart drawn as a fresh open of the chart saved after it draws
// it, on the demo's charts with keys, drawn by depth, by age and in equally
// spaced samples: the same sizes and tool bar size, key texts, "*N" labels,
// bands, traces, line breaks and colours; any other outcome is named in the
// table beforehand. The table of commands and fields is taken from the
// program: the menu's items, the dialog each opens and, for the settings
// dialogs, the controls their templates bind. And Cancel in every dialog the
// menu opens changes nothing drawn or stored.
#include "app/canvas/MainPane1.h"
#include "app/charts/DSaveChart.h"
#include "app/settings/DChartProperties.h"
#include "app/settings/DPreferences.h"
#include "app/settings/SettingsDialogs.h"
#include "app/window/tbMainMainTools.h"
#include "app/wells/Dwsearch3.h"
#include "chart/ChartLabels.h"
#include "chart/Cline.h"
#include "chart/PanelKind.h"
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "chart/PanelList.h"
#include "db/Login.h"
#include "db/Schema.h"
#include "dialogs/PanelDialogs.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "platform/zapp/zColorSelForm.h"
#include "platform/zapp/zFileDialog.h"
#include "platform/zapp/zFontSelForm.h"
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zNotebookDialog.h"
#include "platform/zapp/zPicture.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTable.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/ChartTables.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/support/RecordingDisplay.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>
#include <type_traits>

namespace {

// Records the whole chart as a metafile does, measuring each face at its
// own width, so that a text laid out for another font or another label
// shows.
class FaceMeasuringDisplay : public RecordingDisplay {
public:
    FaceMeasuringDisplay() : RecordingDisplay(zDisplayMetafile) {}
    zDimension getTextDim(const char* text, int length) override
    {
        zDimension d = RecordingDisplay::getTextDim(text, length);
        if (const zFont* f = font())
            d.width += d.width * static_cast<int>(f->logFont().faceName.size() % 7) / 10;
        return d;
    }
};

// What the user sees of the chart: its size (and the tool bar's), each
// panel's place and size, and every figure of one paint of all of it with its
// pen, brush, font, colour and clip, a line each.
struct DrawnChart {
    std::string sizes;
    std::vector<std::string> texts;
    std::string figures;
    bool operator==(const DrawnChart&) const = default;
};

void addColour(std::string& out, zColor c)
{
    out += std::to_string(c.red()) + "." + std::to_string(c.green()) + "." + std::to_string(c.blue());
}

std::string figuresOf(const RecordingDisplay& display)
{
    std::string out;
    out.reserve(display.figures().size() * 48);
    for (const RecordedFigure& f : display.figures()) {
        out += std::to_string(int(f.kind));
        for (const zPoint& p : f.points)
            out += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        if (f.kind == RecordedFigure::Text) {
            out += " '" + f.text + "' " + f.font.faceName + " " + std::to_string(f.font.height) + "/" +
                   std::to_string(f.font.weight) + "/" + std::to_string(f.font.escapement) + " ";
            addColour(out, f.textColor);
        }
        if (f.hasPen) {
            out += " pen ";
            addColour(out, f.pen.color());
            out += "/" + std::to_string(f.pen.width()) + "/" + std::to_string(f.pen.style());
        }
        if (f.hasBrush) {
            out += " brush ";
            addColour(out, f.brush.color());
            out += "/" + std::to_string(f.brush.style()) + "/" + std::to_string(f.brush.hatch());
        }
        out += " mode " + std::to_string(f.drawMode);
        if (f.clipped)
            out += " clip " + std::to_string(f.clip.left) + "," + std::to_string(f.clip.top) + "," +
                   std::to_string(f.clip.right) + "," + std::to_string(f.clip.bottom);
        out += "\n";
    }
    return out;
}

DrawnChart drawn(FaceMeasuringDisplay& display)
{
    // What the window does after a paint first (the patterns a paint asked for).
    zApp::processEvents();
    DrawnChart chart;
    display.clear();
    chartDocument->paint(&display);
    chart.texts = display.texts();
    chart.figures = figuresOf(display);
    std::ostringstream sizes;
    sizes << "chart " << chartWidth << "x" << chartHeight << " tool bar "
          << static_cast<WMain*>(zApp::app()->mainFrame())->toolbar()->sizeField()->text() << "\n";
    for (PanelBase* panel : chartDocument->panels())
        sizes << panel->panelNumber << " " << panel->title << " " << panel->x << "," << panel->y << " "
              << panel->getWidth() << "x" << panel->height << "\n";
    chart.sizes = sizes.str();
    return chart;
}

// The texts one drawing shows and the other does not, a few of each.
std::string textsDiffering(std::vector<std::string> a, std::vector<std::string> b)
{
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<std::string> onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    std::string out = "after the command only:";
    for (std::size_t i = 0; i < onlyA.size() && i < 12; ++i)
        out += " '" + onlyA[i] + "'";
    out += "\nafter a fresh open only:";
    for (std::size_t i = 0; i < onlyB.size() && i < 12; ++i)
        out += " '" + onlyB[i] + "'";
    return out;
}

// The first figure where two drawings part, with the figures around it.
std::string figuresDiffering(const std::string& a, const std::string& b)
{
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = a.rfind('\n', at) == std::string::npos ? 0 : a.rfind('\n', at) + 1;
    auto lines = [from](const std::string& text) {
        std::size_t end = from;
        for (int n = 0; n < 3 && end != std::string::npos; ++n)
            end = text.find('\n', end + 1);
        return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
    };
    return "the figures differ at figure " + std::to_string(std::count(a.begin(), a.begin() + from, '\n')) +
           ":\n" + lines(a) + "\n---\n" + lines(b);
}

void expectDrawnAlike(const DrawnChart& after, const DrawnChart& fresh)
{
    EXPECT_EQ(after.sizes, fresh.sizes);
    EXPECT_TRUE(after.texts == fresh.texts) << textsDiffering(after.texts, fresh.texts);
    EXPECT_TRUE(after.figures == fresh.figures) << figuresDiffering(after.figures, fresh.figures);
}

// What is stored of the chart: its row (but when and by whom), its panels,
// traces and lines.
std::vector<std::string> storedChart(int chartId)
{
    std::vector<std::string> rows;
    const std::string id = longToText(chartId);
    for (const auto& [sql, columns] : std::vector<std::pair<std::string, int>>{
             {"SELECT owner, global, name, project, well_id, top_depth, base_depth, units, scale, hdr_height, "
              "mono_lith, syn_sch, asyn_sch, interp_id FROM VXCHARTS WHERE chart_id = " + id, 14},
             {"SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id = " + id + " ORDER BY panel_no", 2},
             {"SELECT panel_no, trace_no, attributes FROM VXLOGTRC WHERE chart_id = " + id +
                  " ORDER BY panel_no, trace_no", 3},
             {"SELECT * FROM VXCHCLIN WHERE chart_id = " + id + " ORDER BY line_no", 0}})
        forEachRow(sql, [&](const SqlQuery& query) {
            std::string row;
            const int count = columns ? columns : getColumnCount(query.slot());
            for (int c = 1; c <= count; ++c)
                row += query.text(c) + "|";
            rows.push_back(row);
        });
    return rows;
}

// A menu item's name as the user reads it: "Chart > Properties...".
std::string itemName(zMenu& menu, int id)
{
    std::string text = menu.itemText(id);
    text = text.substr(0, text.find('\t'));
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return menu.itemPath(id) + " > " + text;
}

// A push button's caption without its '&'.
std::string caption(zControl* control)
{
    std::string text = control->text();
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
}

// The buttons that end a dialog or only show help are no fields of it.
bool endsOrHelps(zControl* button)
{
    const std::string text = caption(button);
    return button->id() == IDC_OK || button->id() == IDC_CANCEL || text == "OK" || text == "Cancel" ||
           text == "Close" || text.rfind("Help", 0) == 0;
}

// The fields of a settings dialog: the controls its template binds that a
// user can change, with the buttons that change a value by a chooser (the
// buttons that end the dialog or show help left out, as the shown dialog
// names them).
std::vector<zTemplateControl> fieldsOf(int dialogId, const std::set<int>& noFields)
{
    std::vector<zTemplateControl> fields;
    for (const auto& form : settingsDialogTemplates()) {
        if (form.resourceId != dialogId)
            continue;
        for (const zTemplateControl& c : form.controls)
            switch (c.kind) {
            case zControlKind::StaticText:
            case zControlKind::GroupBox:
            case zControlKind::Pane:
            case zControlKind::ProgressBar:
                break;
            default:
                if (!noFields.count(c.id))
                    fields.push_back(c);
            }
    }
    return fields;
}

bool isSettingsDialog(int dialogId)
{
    for (const auto& form : settingsDialogTemplates())
        if (form.resourceId == dialogId)
            return true;
    return false;
}

// Typed into a control as the keyboard types: what it holds taken away
// first when asked.
void typeInto(zControl* control, const std::string& text, bool replace)
{
    control->setFocus();
    zSimulateKey(control, VK_END);
    if (replace)
        zSimulateTyping(control, std::string(control->text().size(), '\b').c_str());
    zSimulateTyping(control, text.c_str());
}

// The entry of a list that a row chose: how many the list held, the one it
// held before (-1 none) and the one chosen, with its text.
struct Choice {
    int count = 0;
    int before = -1;
    int chosen = -1;
    std::string text;
};

// The entry `value` of the list chosen (-1: the one after the entry it holds).
void choose(zListControl& list, int value, Choice& choice)
{
    choice.count = list.count();
    choice.before = list.selection();
    choice.chosen = value >= 0 ? value : (choice.before + 1) % choice.count;
    choice.text = list.textAt(choice.chosen);
    list.selection(choice.chosen);
}

// Another value in the field, as a user gives one; false where the field
// takes none (disabled). A list takes its entry `value` (-1: the next one). A
// button is pressed: what it opens chooses another.
bool changeField(zFormDialog& d, const zTemplateControl& field, int value, Choice& choice)
{
    zControl* control = d.control(field.id);
    if (!control || !control->isEnabled())
        return false;
    switch (field.kind) {
    case zControlKind::CheckBox:
    case zControlKind::RadioButton:
        zSimulateClick(control);
        return true;
    case zControlKind::ComboBox:
    case zControlKind::ListBox: {
        auto* list = dynamic_cast<zListControl*>(control);
        if (!list || list->count() < 2)
            return false;
        choose(*list, value, choice);
        return choice.chosen != choice.before;
    }
    case zControlKind::EditLine:
        typeInto(control, " Xy", false);
        return true;
    case zControlKind::NumericEdit: {
        // A fraction that binary does not hold where the picture takes one.
        const zPicture& picture = static_cast<zPictureEdit*>(control)->picture();
        const double value = leadingReal(control->text());
        typeInto(control, picture.format(value + (picture.decimals() > 0 ? 0.7 : 7.0)), true);
        return true;
    }
    case zControlKind::Table: {
        auto* table = static_cast<zTable*>(control);
        if (table->rows() == 0)
            return false;
        const int column = table->columns() - 1;
        table->doubleClickCell(0, column);
        table->editCell(0, column, table->cellText(0, column) + " Xy");
        return true;
    }
    case zControlKind::PushButton:
        static_cast<zPushButton*>(control)->press();
        return true;
    default:
        return false;
    }
}

// In the well search a user opens with "...": every well the database holds
// listed (each criterion "%"), and the one at `row` chosen. The wells listed.
std::size_t chooseListedWell(zFormDialog& d, int row)
{
    auto& search = dynamic_cast<Dwsearch3&>(d);
    static_cast<zPushButton*>(d.control(IDC_SEARCH_BLANK))->press();
    static_cast<zPushButton*>(d.control(IDC_SEARCH_RUN))->press();
    static_cast<zTable*>(d.control(IDC_SEARCH_RESULTS))->setActiveCell(row, 0);
    d.pressOk();
    return search.values.rows.size();
}

// A dialog that a field's button opened: in the well search, the listed well
// `value` (-1: the first); elsewhere, with `value` -1, the next entry of each
// of its lists, else the entry `value` of its list `list`, the others left as
// they opened; then OK. `lists` gets each list as it opened and the entry
// chosen in it, `choice` the entry that names the row.
void chooseAnother(zFormDialog& d, int list, int value, Choice& choice, std::vector<Choice>& lists)
{
    if (auto* search = dynamic_cast<Dwsearch3*>(&d)) {
        choice.chosen = std::max(value, 0);
        choice.count = static_cast<int>(chooseListedWell(d, choice.chosen));
        if (choice.chosen < choice.count)
            choice.text = search->values.rows[static_cast<std::size_t>(choice.chosen)].name;
        return;
    }
    std::vector<zListControl*> offered;
    for (zControl* control : d.controls())
        if (auto* l = dynamic_cast<zListControl*>(control); l && l->count() > 0 && control->isEnabled())
            offered.push_back(l);
    lists.clear();
    for (zListControl* l : offered)
        lists.push_back({l->count(), l->selection(), -1, {}});
    for (std::size_t k = 0; k < offered.size(); ++k)
        if (value < 0 || (static_cast<int>(k) == list && value < offered[k]->count())) {
            Choice made;
            choose(*offered[k], value, made);
            lists[k].chosen = made.chosen;
            if (static_cast<int>(k) == list)
                choice = made;
        }
    d.pressOk();
}

// The check boxes by which the dialog's values reach the chart's panels ("Apply to chart").
std::set<int> applyBoxes(zFormDialog& d)
{
    std::set<int> boxes;
    for (zControl* control : d.controls())
        if (control->kind() == zControlKind::CheckBox && caption(control).rfind("Apply", 0) == 0)
            boxes.insert(control->id());
    return boxes;
}

// Answers the colour and font choosers a field's button opens with their
// answer `answer` of those the toolkit's choosers offer: for colours the
// basic palette, for fonts each face listed, then another size, then the
// other weight. Says which dialogs asked for a file or a printer instead of
// answering them.
class ChoosersAnswered : public zFileDialogService, public zColorChooserService, public zFontChooserService {
public:
    explicit ChoosersAnswered(int answer = 0)
        : answer_(answer), files_(setFileDialogService(this)), colours_(setColorChooserService(this)),
          fonts_(setFontChooserService(this))
    {
        setPrintDialogDriver([this](std::string&) {
            ++asked;
            excluded = "prints";
            return false;
        });
    }
    ~ChoosersAnswered() override
    {
        setPrintDialogDriver(nullptr);
        setFontChooserService(fonts_);
        setColorChooserService(colours_);
        setFileDialogService(files_);
    }
    bool choose(const zFileDialogRequest& request, std::string&) override
    {
        ++asked;
        excluded = "asks for a file (\"" + request.title + "\")";
        return false;
    }
    bool choose(zWindow*, zColor, zColor& chosen) override
    {
        ++asked;
        static const std::vector<zColor> palette = colorChooserBasicColours();
        answers = static_cast<int>(palette.size());
        chosen = palette[static_cast<std::size_t>(answer_) % palette.size()];
        answered = " colour ";
        addColour(answered, chosen);
        return answer;
    }
    bool choose(zWindow*, const zControlFont*, zControlFont& chosen) override
    {
        ++asked;
        static const std::vector<std::string> faces = fontChooserFaces();
        static const std::vector<int> sizes = fontChooserSizes();
        answers = static_cast<int>(faces.size()) + 2;
        const auto face = static_cast<std::size_t>(answer_);
        if (face < faces.size()) {
            chosen.face = faces[face];
            answered = " face '" + chosen.face + "'";
        } else if (face == faces.size()) {
            const auto other = std::find_if(sizes.begin(), sizes.end(), [&](int size) { return size != chosen.size; });
            chosen.size = other != sizes.end() ? *other : chosen.size + 10;
            answered = " size " + std::to_string(chosen.size);
        } else {
            chosen.weight = chosen.weight >= 700 ? 400 : 700;
            answered = " weight " + std::to_string(chosen.weight);
        }
        return answer;
    }

    // How many answers the chooser that asked offers (0: none asked), and the
    // one given, as the row names it.
    int answers = 0;
    std::string answered;
    // Why the row cannot be compared with a fresh open; empty when it can.
    std::string excluded;
    // Whether the choosers answer at all (Cancel in every dialog: not).
    bool answer = true;
    // How many asked the user.
    int asked = 0;

private:
    int answer_;
    zFileDialogService* files_;
    zColorChooserService* colours_;
    zFontChooserService* fonts_;
};

// Every question answered No or Cancel, where it offers them.
class DeclinedMessages : public zMessageService {
public:
    DeclinedMessages() : previous_(setMessageService(this)) {}
    ~DeclinedMessages() override { setMessageService(previous_); }
    int show(const zMessageRequest& request) override
    {
        switch (request.style & 0xF) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
            return IDCANCEL;
        case MB_YESNO:
            return IDNO;
        default:
            return IDOK;
        }
    }

private:
    zMessageService* previous_;
};

// One row of the table: a menu command, run as it stands or with one field
// of the settings dialog it opens given another value.
struct Row {
    int command = 0;
    int dialog = 0;            // the settings dialog of the field
    zTemplateControl field{};  // none: the command as it stands
    int value = -1;            // the entry of the field's list, or of the list its button opens; -1 the next
    bool apply = false;        // with the dialog's "Apply to chart" boxes checked
    int list = 0;              // which list of the dialog the field's button opens
    int answer = 0;            // which answer of the chooser the field's button opens
};

// The demo's charts the table runs on.
const char* const tableCharts[] = {"Demo correlation", "Demo wells in full", "Demo range chart"};

// The program over the demo's database, started afresh for each row: the
// tables a row wrote are put back as they were when the chart was ready, and
// the main window is made again, so that every row starts from one state.
class CommandBench : public DemoWindow {
protected:
    void keepTables()
    {
        keptTables_.clear();
        for (const std::string& table : existingSchemaTables()) {
            const std::string kept = "KEPT_" + table;
            runStatement("DROP TABLE IF EXISTS " + kept);
            ASSERT_TRUE(runStatement("CREATE TABLE " + kept + " AS SELECT * FROM " + table)) << table;
            keptTables_.insert(table);
        }
        ASSERT_TRUE(commitWork());
    }
    // The tables written since the last start put back; the window made again.
    void startAgain()
    {
        for (const std::string& table : tablesWritten(sent_)) {
            ASSERT_TRUE(keptTables_.count(table)) << "a command wrote " << table << ", which is not kept";
            ASSERT_TRUE(runStatement("DELETE FROM " + table));
            ASSERT_TRUE(runStatement("INSERT INTO " + table + " SELECT * FROM KEPT_" + table));
        }
        ASSERT_TRUE(commitWork());
        canvasDisplay_.reset();
        stopWindow();
        startWindow();
        sent_.clear();
        keepSentStatements(&sent_);
        canvasDisplay_ = std::make_unique<Pushed>(main->canvas(), display);
    }
    void stopBench()
    {
        keepSentStatements(nullptr);
        canvasDisplay_.reset();
        setDialogDriver(nullptr);
    }

    // A well's column selected, as the commands on a selection find it.
    void selectWellColumn()
    {
        for (PanelBase* panel : chartDocument->panels())
            if (panel->getWell() > 0) {
                panel->toggleSelectFrame(main->canvas()->currentDisplay());
                break;
            }
    }

    // Runs the command; every dialog it opens is answered by `answer` (the
    // depth of dialogs opened by dialogs given). Gives the template of the
    // first dialog (a notebook's is its first page's), 0 when none opened.
    int runCommand(int command, std::function<void(zFormDialog&, int depth)> answer)
    {
        int first = 0, depth = 0;
        setDialogDriver([&](zFormDialog& d) {
            if (depth == 0 && first == 0) {
                first = d.resourceId();
                if (const auto* notebook = dynamic_cast<zNotebookDialog*>(&d); notebook && !first)
                    first = notebook->pages().empty() ? -1 : notebook->pages().front()->resourceId();
            }
            ++depth;
            answer(d, depth - 1);
            --depth;
        });
        main->menu()->command(command);
        setDialogDriver(nullptr);
        return first;
    }

    // File > Save, a new chart named as the Save As dialog offers.
    int save(const std::string& name)
    {
        setDialogDriver([&](zFormDialog& d) {
            if (d.resourceId() == IDD_SAVE_CHART)
                for (int field : {IDC_SAVE_PROJECT, IDC_SAVE_NAME})
                    if (d.control(field)->text().empty())
                        d.control(field)->setText(name);
            d.pressOk();
        });
        main->menu()->command(IDM_SAVE_CHART);
        setDialogDriver(nullptr);
        return chartDocument->chartId();
    }

    // The chart stored as drawn in another scale type (3 by age, 2 in
    // equally spaced samples): the demo's Chart Properties, the type applied,
    // then saved.
    void storeInScaleType(int chartId, int scaleType)
    {
        openChart(chartId);
        runCommand(IDM_CHART_PROPERTIES, [&](zFormDialog& d, int) {
            static_cast<zComboBox*>(d.control(IDC_SCALE_TYPE))->selection(scaleType);
            static_cast<zCheckBox*>(d.control(IDC_APPLY_SCALE))->check(true);
            d.pressOk();
        });
        save("");
        ASSERT_EQ(CH_SCALET, scaleType);
    }

    // The chart, stored in the scale type (0: as the demo stores it, by
    // depth), with the tables kept as every row of a table starts from them;
    // its id.
    int startOn(const std::string& chartName, int scaleType)
    {
        const int chart = chartNamed(chartName);
        EXPECT_GT(chart, 0) << chartName;
        if (scaleType != 0)
            storeInScaleType(chart, scaleType);
        keepTables();
        startAgain();
        return chart;
    }

    // What the window paints after a command, stored under the chart's id,
    // is what a fresh open of it draws.
    void expectDrawnAsItsSaveOpens(int chart)
    {
        main->canvas()->paintNow();
        const DrawnChart after = drawn(display);
        ASSERT_EQ(save(""), chart);
        openChart(chart);
        expectDrawnAlike(after, drawn(display));
    }

    FaceMeasuringDisplay display;
    std::vector<SentStatement> sent_;

private:
    // The canvas paints onto the test's display while it is pushed.
    struct Pushed {
        Pushed(MainPane1* canvas, zDisplay& display) : canvas_(canvas) { canvas_->pushDisplay(&display); }
        ~Pushed() { canvas_->popDisplay(); }
        MainPane1* canvas_;
    };
    std::unique_ptr<Pushed> canvasDisplay_;
    std::set<std::string> keptTables_;
};

// A test of the bench over one database kind, named first in its parameters;
// the labels and the font that label rows change are put back after it.
DbKind kindOf(DbKind kind) { return kind; }
template <typename... More>
DbKind kindOf(const std::tuple<DbKind, More...>& param)
{
    return std::get<0>(param);
}

template <typename Param>
class BenchTest : public ::testing::TestWithParam<Param>, public CommandBench {
protected:
    void SetUp() override
    {
        start(kindOf(this->GetParam()));
        registerPanelDialogs();
        // The well search that "..." buttons open, as the program registers it.
        registerWellSearch();
    }
    void TearDown() override
    {
        stopBench();
        stop();
        chartFontFace = font_;
        std::copy(std::begin(labels_), std::end(labels_), std::begin(chartLabels));
    }

private:
    std::string font_ = chartFontFace;
    std::vector<std::string> labels_{std::begin(chartLabels), std::end(chartLabels)};
};

// The table's parameters: the database, the chart, the scale type it is
// stored in, and which share of the rows: of the menu's commands (a
// command's fields go with it) and of the answers of the choosers their
// buttons open.
using TableShare = std::tuple<DbKind, int, int, int>;
constexpr int commandShares = 3;
constexpr int answerShares = 6;
constexpr int tableShares = commandShares * answerShares;
// By depth as the demo stores its charts, by age, in equally spaced samples.
const int tableScaleTypes[] = {0, 3, 2};

std::string scaleTypeName(int scaleType)
{
    return scaleType == 3 ? "by age" : scaleType == 2 ? "in equally spaced samples" : "by depth";
}

const char* const freshOpen = "as a fresh open of its save";

// What a row gives other than a fresh open's drawing of its save, by the row
// as the table names it, or by the chart (and scale type) and the row where
// only there ("Demo range chart: ..."). Anything else that a row gives fails it.
const std::map<std::string, std::string>& pinnedOutcomes()
{
    static const std::string noOtherValue = "the field takes no other value here";
    static const std::map<std::string, std::string> pins = {
        {"File > Exit", "excluded: ends the program"},
        {"File > Plot...", "excluded: prints"},
        {"Chart > Save as > Windows metafile...", "excluded: asks for a file (\"Select output file name\")"},
        {"File > Preferences > Chart... / push button 280",
         "excluded: asks for a file (\"Select Default wireline log file directory\")"},
        // The demo's database holds no synonymy scheme: their fields are off.
        {"Chart > Properties... / edit line 294", noOtherValue},
        {"Chart > Properties... / push button 295", noOtherValue},
        {"Chart > Properties... / edit line 297", noOtherValue},
        {"Chart > Properties... / push button 298", noOtherValue},
        {"Chart > Properties... / edit line 294 with Apply", noOtherValue},
        {"Chart > Properties... / push button 295 with Apply", noOtherValue},
        {"Chart > Properties... / edit line 297 with Apply", noOtherValue},
        {"Chart > Properties... / push button 298 with Apply", noOtherValue},
        // The range chart's taxon columns take the preference's width at their next open.
        {"Demo range chart: File > Preferences > Chart... / numeric edit 272",
         "takes effect when the chart is opened again, as the program says"},
    };
    return pins;
}

std::string expectedOutcome(const std::string& chart, const std::string& where, const std::string& what)
{
    const auto& pins = pinnedOutcomes();
    for (const std::string& key : {where + ": " + what, chart + ": " + what, what})
        if (const auto it = pins.find(key); it != pins.end())
            return it->second;
    return freshOpen;
}

// The text of every row of the tables the run wrote, the chart's among them,
// and what the window drew after the command: two runs alike in both have
// the same fresh open of their save and the same outcome.
std::string runKey(const std::set<std::string>& tables, const DrawnChart& after)
{
    std::string key;
    for (const std::string& table : tables) {
        std::vector<std::string> rows;
        forEachRow("SELECT * FROM " + table, [&](const SqlQuery& query) {
            std::string row;
            for (int c = 1; c <= getColumnCount(query.slot()); ++c)
                row += query.text(c) + "|";
            rows.push_back(row);
        });
        std::sort(rows.begin(), rows.end());
        key += table + "\n";
        for (const std::string& row : rows)
            key += row + "\n";
    }
    std::string drawing = after.sizes + after.figures;
    for (const std::string& text : after.texts)
        drawing += text + "\n";
    return key + std::to_string(std::hash<std::string>{}(drawing));
}

// Whether a stored text reads as the setting's value.
template <typename T>
bool readsAs(const std::string& text, const T& value)
{
    if constexpr (std::is_arithmetic_v<T>) {
        double read = 0.0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), read);
        return r.ec == std::errc() && static_cast<T>(read) == value;
    } else {
        return false;
    }
}

// The changed preferences ("user key: was -> now") but those of the current
// user that name a chart setting the command changed, now stored as its value.
std::vector<std::string> changedOtherThanSettings(const std::vector<std::string>& changed,
                                                  const ChartSettings& before)
{
    std::vector<std::string> other;
    const std::string user = std::to_string(currentUser.user_id) + " ";
    for (const std::string& entry : changed) {
        bool setting = false;
        ChartSettings::forEachSetting([&](const char* name, auto member) {
            const std::string key = user + name + ": ";
            const std::size_t arrow = entry.rfind(" -> ");
            if (entry.rfind(key, 0) == 0 && !(before.*member == chartSettings.*member) &&
                readsAs(entry.substr(arrow + 4), chartSettings.*member))
                setting = true;
        });
        if (!setting)
            other.push_back(entry);
    }
    return other;
}

class CommandTable : public BenchTest<TableShare> {};

} // namespace

TEST_P(CommandTable, EveryCommandAndSettingDrawsTheChartAsAFreshOpenOfItsSave)
{
    const auto [kind, chartIndex, scaleType, share] = GetParam();
    const std::string chartName = tableCharts[chartIndex];
    const std::string where = chartName + ", " + scaleTypeName(scaleType);
    int chart = 0;
    ASSERT_NO_FATAL_FAILURE(chart = startOn(chartName, scaleType));

    std::vector<int> commands = main->menu()->commandIds();
    std::ostringstream table;
    const int commandShare = share % commandShares, answerShare = share / commandShares;
    table << where << ", commands " << commandShare + 1 << " of " << commandShares << ", answers "
          << answerShare + 1 << " of " << answerShares << ":\n";
    // The outcome of each run by what it stored and drew (runKey).
    std::map<std::string, std::string> runs;
    for (std::size_t c = static_cast<std::size_t>(commandShare); c < commands.size(); c += commandShares) {
        std::vector<Row> rows{{commands[c], 0, {}}};
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const Row row = rows[r];
            // Every row but a chooser's other answers is judged in the first
            // answer share, those answers spread over the others, which run
            // a command, and a button's or a table's first row, only to find
            // the choosers.
            const bool judged =
                (row.answer == 0 ? 0 : 1 + (row.answer - 1) % (answerShares - 1)) == answerShare;
            if (!judged && (row.answer != 0 || row.value >= 0 ||
                            (row.dialog && row.field.kind != zControlKind::PushButton &&
                             row.field.kind != zControlKind::Table)))
                continue;
            std::string what = itemName(*main->menu(), row.command) +
                               (row.dialog ? " / " + std::string(controlKindName(row.field.kind)) + " " +
                                                 std::to_string(row.field.id)
                                           : std::string());
            SCOPED_TRACE(where + ": " + what + ", list " + std::to_string(row.list) + " entry " +
                         std::to_string(row.value) + " answer " + std::to_string(row.answer) +
                         (row.apply ? " with Apply" : ""));
            openChart(chart);
            const DrawnChart before = drawn(display);
            selectWellColumn();
            const std::vector<std::string> storedBefore = storedChart(chart);
            const std::size_t saidBefore = boxes->shown().size();

            const std::map<std::string, std::string> preferencesBefore = everyUserPreference();
            const bool checkedBefore = main->menu()->isChecked(row.command);
            const ChartSettings settingsBefore = chartSettings;

            ChoosersAnswered choosers(row.answer);
            bool changed = false;
            std::set<int> noFields, applying;
            Choice choice, deeper;
            std::vector<Choice> picked, deeperLists;
            const int dialog = runCommand(row.command, [&](zFormDialog& d, int depth) {
                if (depth == 0) {
                    for (zControl* control : d.controls())
                        if (control->kind() == zControlKind::PushButton && endsOrHelps(control))
                            noFields.insert(control->id());
                    applying = applyBoxes(d);
                }
                if (depth == 0 && row.dialog && d.resourceId() == row.dialog) {
                    if (row.apply)
                        for (const int box : applying)
                            static_cast<zCheckBox*>(d.control(box))->check(true);
                    changed = changeField(d, row.field, row.value, choice);
                }
                if (depth > 0 && row.dialog)
                    chooseAnother(d, depth == 1 ? row.list : 0, depth == 1 ? row.value : -1,
                                  depth == 1 ? choice : deeper, depth == 1 ? picked : deeperLists);
                else
                    d.pressOk();
            });
            // A command the user ran as it stands, its dialogs confirmed as
            // they opened, stores no preference other than as it was, but a
            // chart setting it gave another value (a dialog's width made the
            // chart's column width); a command that turns its own check mark
            // toggles a setting.
            if (!row.dialog && main->menu()->isChecked(row.command) == checkedBefore)
                EXPECT_EQ(changedOtherThanSettings(changedPreferences(preferencesBefore, everyUserPreference()),
                                                   settingsBefore),
                          std::vector<std::string>{})
                    << itemName(*main->menu(), row.command);
            // The fields of the settings dialog the command opened join the
            // table, those other than its "Apply to chart" boxes also with
            // them checked.
            if (!row.dialog && isSettingsDialog(dialog))
                for (const zTemplateControl& field : fieldsOf(dialog, noFields)) {
                    rows.push_back({row.command, dialog, field});
                    if (!applying.empty() && !applying.count(field.id))
                        rows.push_back({row.command, dialog, field, -1, true});
                }
            // So do the other entries of the list the row chose from, or
            // each entry of each list of the dialog its button opened, and
            // the other answers of the chooser it opened.
            if (row.dialog && row.value < 0 && row.answer == 0) {
                for (int v = 0; v < choice.count && picked.empty(); ++v)
                    if (v != choice.chosen && v != choice.before)
                        rows.push_back({row.command, row.dialog, row.field, v, row.apply});
                for (std::size_t k = 0; k < picked.size(); ++k)
                    for (int v = 0; v < picked[k].count; ++v)
                        if (v != picked[k].before && (picked.size() > 1 || v != picked[k].chosen))
                            rows.push_back({row.command, row.dialog, row.field, v, row.apply, static_cast<int>(k)});
                for (int a = 1; a < choosers.answers; ++a)
                    rows.push_back({row.command, row.dialog, row.field, row.value, row.apply, row.list, a});
            }
            if (!judged) {
                startAgain();
                continue;
            }
            if (!choice.text.empty())
                what += (row.list > 0 ? " list " + std::to_string(row.list + 1) : std::string()) + " '" +
                        choice.text + "'";
            what += choosers.answered;
            if (row.apply)
                what += " with Apply";

            std::string outcome;
            if (main->isClosed()) {
                outcome = "excluded: ends the program";
            } else if (!choosers.excluded.empty()) {
                outcome = "excluded: " + choosers.excluded;
            } else if (row.dialog && !changed) {
                outcome = "the field takes no other value here";
            } else {
                chartDocument->drawSelectionOutline(main->canvas()->currentDisplay());
                // The window paints what the command changed, as the screen
                // does (and what that paint asked for is read), as an open's
                // own paint does.
                main->canvas()->paintNow();
                const DrawnChart after = drawn(display);
                const bool said = boxes->shown().size() > saidBefore;
                const int saved = save("Row " + std::to_string(c) + "." + std::to_string(r));
                const std::string key = runKey(tablesWritten(sent_), after);
                if (saved <= 0 || chartDocument->isModified()) {
                    std::string texts;
                    for (const std::string& text : boxes->texts())
                        texts += "\n" + text;
                    ADD_FAILURE() << "not saved" << texts;
                    outcome = "not saved";
                } else if (const auto run = runs.find(key); run != runs.end()) {
                    // Stored and drawn as a row already run: its open is that row's.
                    outcome = run->second;
                } else {
                    // What the program shows once saved, where the saved chart
                    // may not hold it.
                    const bool sameRows = saved == chart && storedChart(saved) == storedBefore;
                    std::optional<DrawnChart> kept;
                    if (sameRows || after == before)
                        kept = drawn(display);
                    openChart(saved);
                    const DrawnChart fresh = drawn(display);
                    if (after == fresh) {
                        outcome = freshOpen;
                    } else if (sameRows && fresh == before) {
                        outcome = "not held by the saved chart: shown until the chart is closed";
                        expectDrawnAlike(*kept, after);
                    } else if (after == before && said) {
                        outcome = "takes effect when the chart is opened again, as the program says";
                        expectDrawnAlike(*kept, after);
                    } else {
                        outcome = "differs from a fresh open of its save";
                        expectDrawnAlike(after, fresh);
                    }
                    runs[key] = outcome;
                }
            }
            table << "  " << what << ": " << outcome << "\n";
            EXPECT_EQ(outcome, expectedOutcome(chartName, where, what)) << what;
            startAgain();
        }
    }
    std::cout << table.str();
}

namespace {

// Every chart in every scale type on SQLite; on MariaDB, whose part is
// storing and reading the chart again, the correlation chart by depth with
// the choosers' first answers and one share of the others, so that the
// suite keeps its time.
std::vector<TableShare> tableCases()
{
    std::vector<TableShare> cases;
    for (const DbKind kind : TestDatabase::kinds())
        for (int chart = 0; chart < (kind == DbKind::SQLite ? 3 : 1); ++chart)
            for (const int scaleType : tableScaleTypes)
                for (int share = 0; share < tableShares; ++share)
                    if (kind == DbKind::SQLite || (scaleType == 0 && share / commandShares < 2))
                        cases.emplace_back(kind, chart, scaleType, share);
    return cases;
}

// "SQLite_Democorrelation_ByAge": the database, the chart and the scale type of a case.
std::string caseName(DbKind kind, int chartIndex, int scaleType)
{
    std::string chart = tableCharts[chartIndex];
    chart.erase(std::remove(chart.begin(), chart.end(), ' '), chart.end());
    return TestDatabase::kindName(kind) + "_" + chart +
           (scaleType == 3 ? "_ByAge" : scaleType == 2 ? "_InSamples" : "_ByDepth");
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Db, CommandTable, ::testing::ValuesIn(tableCases()),
                         [](const ::testing::TestParamInfo<TableShare>& i) {
                             return caseName(std::get<0>(i.param), std::get<1>(i.param), std::get<2>(i.param)) +
                                    "_" + std::to_string(std::get<3>(i.param) + 1) + "of" +
                                    std::to_string(tableShares);
                         });

namespace {

// The chart whose panels are stored with headers other than the user's
// preference, and other than each other (the last keeps the preference's).
void storeOwnHeaders(int chartId)
{
    std::vector<std::pair<int, std::string>> texts;
    forEachRow("SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id = " + longToText(chartId) +
                   " ORDER BY panel_no",
               [&](const SqlQuery& query) { texts.emplace_back(query.integer(1), query.text(2)); });
    texts.pop_back();
    for (auto& [number, text] : texts) {
        PanelFields fields(text);
        std::string stored;
        for (int n = 0; n < fields.count(); ++n)
            stored += (n ? "|" : "") + (n == commonField::header.position ? std::string("120") : fields.text(n));
        ASSERT_TRUE(runStatement("UPDATE VXCHPANL SET attributes = " + quoteText(stored) + " WHERE chart_id = " +
                                 longToText(chartId) + " AND panel_no = " + longToText(number)));
    }
    ASSERT_TRUE(commitWork());
}

// The database, by depth or by age, and whether the chart holds changes not
// yet saved when the dialog opens.
using CancelCase = std::tuple<DbKind, bool, bool>;

class CancelledDialogs : public BenchTest<CancelCase> {};

} // namespace

// Cancel in every dialog the menu opens (a chooser of files or printers
// too), the questions before it answered No or Cancel, on a chart stored with
// its own panel headers: nothing drawn changes, nothing is written, and the
// chart's modified flag stays as it was.
TEST_P(CancelledDialogs, CancelInEveryDialogChangesNothingDrawnOrStored)
{
    const auto [kind, byAge, modified] = GetParam();
    const int chart = chartNamed("Demo correlation");
    ASSERT_GT(chart, 0);
    storeOwnHeaders(chart);
    ASSERT_EQ(CH_PANELHD, 70.0f) << "the user's preference";
    if (byAge)
        storeInScaleType(chart, 3);
    keepTables();
    startAgain();

    std::set<int> cancelled;
    std::ostringstream table;
    for (const int command : main->menu()->commandIds()) {
        SCOPED_TRACE(itemName(*main->menu(), command) + (byAge ? ", by age" : ", by depth") +
                     (modified ? ", with changes not saved" : ""));
        openChart(chart);
        chartDocument->setModified(modified);
        const DrawnChart before = drawn(display);
        selectWellColumn();
        const std::size_t sentBefore = sent_.size();
        {
            DeclinedMessages declined;
            ChoosersAnswered choosers;
            choosers.answer = false;
            const int dialog = runCommand(command, [](zFormDialog& d, int) { d.pressCancel(); });
            table << "  " << itemName(*main->menu(), command) << ": "
                  << (main->isClosed()                     ? "ends the program"
                      : dialog != 0 || choosers.asked > 0 ? "cancelled"
                                                          : "opens no dialog")
                  << "\n";
            if (!main->isClosed() && (dialog != 0 || choosers.asked > 0)) {
                cancelled.insert(dialog);
                chartDocument->drawSelectionOutline(main->canvas()->currentDisplay());
                expectDrawnAlike(drawn(display), before);
                const std::set<std::string> written =
                    tablesWritten({sent_.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent_.end()});
                EXPECT_TRUE(written.empty()) << "wrote " << *written.begin();
                EXPECT_EQ(chartDocument->isModified(), modified);
            }
        }
        startAgain();
    }
    std::cout << table.str();
    // The settings dialogs are among them.
    for (const auto& form : settingsDialogTemplates())
        EXPECT_TRUE(cancelled.count(form.resourceId)) << "dialog " << form.resourceId;
}

namespace {

std::vector<CancelCase> cancelCases()
{
    std::vector<CancelCase> cases;
    for (const DbKind kind : TestDatabase::kinds())
        for (const bool byAge : {false, true})
            for (const bool modified : {false, true})
                if (kind == DbKind::SQLite || !byAge)
                    cases.emplace_back(kind, byAge, modified);
    return cases;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Db, CancelledDialogs, ::testing::ValuesIn(cancelCases()),
                         [](const ::testing::TestParamInfo<CancelCase>& i) {
                             return TestDatabase::kindName(std::get<0>(i.param)) +
                                    (std::get<1>(i.param) ? "_ByAge" : "_ByDepth") +
                                    (std::get<2>(i.param) ? "_Modified" : "_AsOpened");
                         });

namespace {

class FieldsTogether : public BenchTest<DbKind> {};

void chooseScaleType(zFormDialog& d, int row)
{
    static_cast<zComboBox*>(d.control(IDC_SCALE_TYPE))->selection(row);
}

} // namespace

// Fields of one dialog that act together, which the table changes one at a
// time: each leaves the chart drawn as a fresh open of its save.
TEST_P(FieldsTogether, DrawTheChartAsAFreshOpenOfItsSave)
{
    struct Case {
        const char* what;
        const char* chart;
        int command;
        std::function<void(zFormDialog&)> act;
    };
    const Case cases[] = {
        {"depth range 0.7-2100.29 applied", "Demo wells in full", IDM_CHART_PROPERTIES,
         [](zFormDialog& d) {
             d.control(IDC_CHART_TOP)->setText("0.7");
             d.control(IDC_CHART_BASE)->setText("2100.29");
             static_cast<zCheckBox*>(d.control(IDC_APPLY_INTERVAL))->check(true);
         }},
        {"absolute age applied", "Demo correlation", IDM_CHART_PROPERTIES,
         [](zFormDialog& d) {
             chooseScaleType(d, 3);
             static_cast<zCheckBox*>(d.control(IDC_APPLY_SCALE))->check(true);
         }},
        {"absolute age applied", "Demo wells in full", IDM_CHART_PROPERTIES,
         [](zFormDialog& d) {
             chooseScaleType(d, 3);
             static_cast<zCheckBox*>(d.control(IDC_APPLY_SCALE))->check(true);
         }},
        {"core and cuttings corrections", "Demo wells in full", IDM_CHART_PREFERENCES,
         [](zFormDialog& d) {
             zSimulateClick(d.control(IDC_CORE_CORRECTIONS));
             zSimulateClick(d.control(IDC_CUTTING_CORRECTIONS));
         }},
    };
    keepTables();
    startAgain();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chart) + ": " + c.what);
        const int chart = chartNamed(c.chart);
        openChart(chart);
        drawn(display);
        runCommand(c.command, [&](zFormDialog& d, int depth) {
            if (depth == 0)
                c.act(d);
            d.pressOk();
        });
        expectDrawnAsItsSaveOpens(chart);
        startAgain();
    }
}

VX_DB_SUITE(FieldsTogether);

namespace {

// The database, the chart (of the table's) and by depth or by age.
using WellCase = std::tuple<DbKind, int, bool>;

class WellsChosen : public BenchTest<WellCase> {};

} // namespace

// Chart Properties, a well chosen with "..." and "Apply to chart", OK: every
// panel of a well shows the chosen well's rows, the logs read for it
// included, as a fresh open of the chart saved after it draws them; for each
// well the demo's database holds.
TEST_P(WellsChosen, EachWellAppliedDrawsTheChartAsAFreshOpenOfItsSave)
{
    const auto [kind, chartIndex, byAge] = GetParam();
    const std::string chartName = tableCharts[chartIndex];
    int chart = 0;
    ASSERT_NO_FATAL_FAILURE(chart = startOn(chartName, byAge ? 3 : 0));

    std::size_t wells = 1;
    for (std::size_t w = 0; w < wells; ++w) {
        openChart(chart);
        drawn(display);
        int chosen = 0;
        runCommand(IDM_CHART_PROPERTIES, [&](zFormDialog& d, int depth) {
            if (depth > 0) {
                wells = chooseListedWell(d, static_cast<int>(w));
                return;
            }
            static_cast<zPushButton*>(d.control(IDC_CHOOSE_WELL))->press();
            chosen = static_cast<DChartProperties&>(d).values.wellId;
            static_cast<zCheckBox*>(d.control(IDC_APPLY_WELL))->check(true);
            d.pressOk();
        });
        SCOPED_TRACE(chartName + (byAge ? ", by age" : ", by depth") + ", well " + std::to_string(chosen));
        ASSERT_GT(chosen, 0);
        for (PanelBase* panel : chartDocument->panels()) {
            if (panel->kind().role == PanelRole::WellColumn && panel->kind().hasWell) {
                EXPECT_EQ(panel->getWell(), chosen) << panel->title;
            }
        }
        expectDrawnAsItsSaveOpens(chart);
        startAgain();
    }
    EXPECT_GT(wells, 2u) << "the demo's wells";
}

namespace {

std::vector<WellCase> wellCases()
{
    std::vector<WellCase> cases;
    for (const DbKind kind : TestDatabase::kinds())
        for (int chart = 0; chart < 2; ++chart)
            for (const bool byAge : {false, true})
                cases.emplace_back(kind, chart, byAge);
    return cases;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Db, WellsChosen, ::testing::ValuesIn(wellCases()),
                         [](const ::testing::TestParamInfo<WellCase>& i) {
                             return caseName(std::get<0>(i.param), std::get<1>(i.param),
                                             std::get<2>(i.param) ? 3 : 0);
                         });

namespace {

class ApplyRefused : public BenchTest<DbKind> {
protected:
    // Chart Properties, the demo's second listed well chosen and applied,
    // OK: `asOk` runs as OK is pressed, `atPanelReadsEnd` with the main
    // window's reads, once the panels made again have read what they paint.
    void applyWell(const std::function<void()>& asOk, const std::function<void()>& atPanelReadsEnd)
    {
        const ChartOpenReader mainReader = setChartOpenReader(nullptr);
        setChartOpenReader([&](PanelList& document) {
            if (mainReader)
                mainReader(document);
            atPanelReadsEnd();
        });
        runCommand(IDM_CHART_PROPERTIES, [&](zFormDialog& d, int depth) {
            if (depth > 0) {
                chooseListedWell(d, 1);
                return;
            }
            static_cast<zPushButton*>(d.control(IDC_CHOOSE_WELL))->press();
            static_cast<zCheckBox*>(d.control(IDC_APPLY_WELL))->check(true);
            asOk();
            d.pressOk();
        });
        setChartOpenReader(mainReader);
    }
};

} // namespace

// A read that fails while the panels are made again for a chosen well is
// said in one box, and the chart stays as it was: drawn alike, its
// settings, not modified, nothing written. It fails where the panels are
// made (the wells' table gone meanwhile) and, after the panels' own reads,
// where the wells read anew learn where the chart's lines cross them (the
// first table read after those gone as they end).
TEST_P(ApplyRefused, AFailedReadLeavesTheChartAsItWasWithOneMessage)
{
    int chart = 0;
    ASSERT_NO_FATAL_FAILURE(chart = startOn("Demo correlation", 0));
    openChart(chart);
    std::size_t panelReadsEnd = 0;
    applyWell([] {}, [&] { panelReadsEnd = sent_.size(); });
    ASSERT_GT(panelReadsEnd, 0u);
    const std::vector<std::string> locating =
        tablesRead({sent_.begin() + static_cast<std::ptrdiff_t>(panelReadsEnd), sent_.end()});
    ASSERT_FALSE(locating.empty());
    startAgain();

    struct Case {
        const char* where;
        std::string table;
        bool asOk;  // gone as OK is pressed, else as the panels' reads end
    };
    const Case cases[] = {{"the panels made", "WELLS", true}, {"the lines located", locating.front(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.where) + ", " + c.table + " gone");
        openChart(chart);
        const DrawnChart before = drawn(display);
        const ChartSettings settings = chartSettings;
        const std::vector<std::string> stored = storedChart(chart);
        const std::size_t sentBefore = sent_.size();
        boxes->clear();
        bool gone = false;
        const auto takeAwayIf = [&](bool now) {
            if (now && !gone)
                gone = runStatement("ALTER TABLE " + c.table + " RENAME TO " + c.table + "_GONE");
        };
        applyWell([&] { takeAwayIf(c.asOk); }, [&] { takeAwayIf(!c.asOk); });
        ASSERT_TRUE(gone);
        ASSERT_TRUE(runStatement("ALTER TABLE " + c.table + "_GONE RENAME TO " + c.table));
        ASSERT_TRUE(commitWork());
        EXPECT_EQ(boxes->shown().size(), 1u);
        main->canvas()->paintNow();
        expectDrawnAlike(drawn(display), before);
        ChartSettings::forEachSetting(
            [&](const char* name, auto member) { EXPECT_TRUE(chartSettings.*member == settings.*member) << name; });
        EXPECT_EQ(chartDocument->isModified(), 0);
        EXPECT_TRUE(tablesWritten({sent_.begin() + static_cast<std::ptrdiff_t>(sentBefore), sent_.end()}).empty());
        EXPECT_EQ(storedChart(chart), stored);
        startAgain();
    }
}

VX_DB_SUITE(ApplyRefused);

namespace {

class CommandRedraws : public DemoWindowTest {
protected:
    void TearDown() override
    {
        setDialogDriver(nullptr);
        DemoWindowTest::TearDown();
    }
};

} // namespace

// What blank panels set for the whole chart (background bands, the colour
// threshold) is the chart's own: a chart without blanks opened after one with
// them draws as its first open did, and a new chart starts from nothing.
TEST_P(CommandRedraws, AChartOpenedAfterOneWithBandsDrawsAsItsFirstOpen)
{
    FaceMeasuringDisplay display;
    std::unique_ptr<MainPane1, void (*)(MainPane1*)> pushed(main->canvas(), [](MainPane1* c) { c->popDisplay(); });
    pushed->pushDisplay(&display);
    const std::vector<std::string> names = {"Demo range chart", "Demo striplog"};
    std::vector<DrawnChart> first;
    std::vector<ChartSettings> settings;
    for (const std::string& name : names) {
        openChart(name);
        first.push_back(drawn(display));
        settings.push_back(chartSettings);
    }
    openChart("Demo correlation");
    ASSERT_EQ(backgroundBandSettings.enabled, 1) << "the demo's correlation chart bands its zones";
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        openChart(names[i]);
        const DrawnChart again = drawn(display);
        EXPECT_EQ(again.sizes, first[i].sizes);
        EXPECT_TRUE(again.texts == first[i].texts) << textsDiffering(again.texts, first[i].texts);
        EXPECT_TRUE(again.figures == first[i].figures) << figuresDiffering(again.figures, first[i].figures);
        // A blank panel inserted now would draw with these.
        ChartSettings::forEachSetting([&](const char* name, auto member) {
            EXPECT_TRUE(chartSettings.*member == settings[i].*member) << name;
        });
        openChart("Demo correlation");
    }
    main->menu()->command(IDM_NEW_CHART);
    EXPECT_TRUE(backgroundBandSettings == BackgroundBandSettings{});
    EXPECT_EQ(colourThreshold, 170);
}

// In age mode each line of correlation has a copy drawn across the age
// gaps: the chart key lists the line once, on screen, on paper and in a
// metafile, after "Absolute age" is applied and when the chart is opened in
// age mode.
TEST_P(CommandRedraws, TheKeyListsEachLineOfCorrelationOnceInAgeMode)
{
    openChart("Demo correlation");
    setDialogDriver([](zFormDialog& d) {
        chooseScaleType(d, 3);
        static_cast<zCheckBox*>(d.control(IDC_APPLY_SCALE))->check(true);
        d.pressOk();
    });
    main->menu()->command(IDM_CHART_PROPERTIES);
    setDialogDriver(nullptr);
    ASSERT_EQ(CH_SCALET, 3);
    auto expectEachLineOnce = [&](const std::string& when) {
        SCOPED_TRACE(when);
        std::multiset<std::string> lines;
        for (const Cline* line : clineList)
            if (line->origin == 'A')
                lines.insert(line->label);
        ASSERT_FALSE(lines.empty());
        ASSERT_GT(clineList.count(), lines.size()) << "copies across the age gaps";
        const auto panels = chartDocument->panels();
        const auto key = std::find_if(panels.begin(), panels.end(),
                                      [](PanelBase* p) { return p->kind().role == PanelRole::ChartKey; });
        ASSERT_NE(key, panels.end());
        const zRect area{int((*key)->x * 10), int((*key)->y * 10), int(((*key)->x + (*key)->getWidth()) * 10),
                         int(((*key)->y + (*key)->height) * 10)};
        for (const int kind : {zDisplayScreen, zDisplayPrinter, zDisplayMetafile}) {
            RecordingDisplay display(kind);
            chartDocument->paint(&display);
            std::multiset<std::string> listed;
            for (const RecordedFigure& t : display.figuresOf(RecordedFigure::Text))
                if (lines.count(t.text) && t.points[0].x >= area.left && t.points[0].x <= area.right &&
                    t.points[0].y >= area.top && t.points[0].y <= area.bottom)
                    listed.insert(t.text);
            EXPECT_EQ(listed, lines) << "on display kind " << kind;
        }
    };
    expectEachLineOnce("after Apply");
    main->menu()->command(IDM_SAVE_CHART);
    ASSERT_EQ(chartDocument->isModified(), 0);
    openChart("Demo correlation");
    ASSERT_EQ(CH_SCALET, 3);
    expectEachLineOnce("opened in age mode");
}

VX_DB_SUITE(CommandRedraws);
