// Every command that changes what the chart draws leaves it drawn as a fresh
// open of the chart saved after it draws it, on the demo's charts with keys,
// drawn by depth and by age: the same sizes and tool bar size, key texts, "*N"
// labels, bands, traces, line breaks and colours.
#include "app/canvas/MainPane1.h"
#include "app/window/tbMainMainTools.h"
#include "app/settings/DChartProperties.h"
#include "app/settings/DMargins.h"
#include "app/settings/DPreferences.h"
#include "app/settings/DlabelPref.h"
#include "chart/ChartLabels.h"
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "chart/PanelList.h"
#include "db/SqlQuery.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zMenu.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/DemoWindowFixture.h"
#include "tests/support/DrawnInk.h"
#include "tests/support/RecordingDisplay.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

constexpr int coresLabel = 31;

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
// pen, brush, font and colour.
struct DrawnChart {
    std::string sizes;
    std::vector<std::string> texts;
    std::multiset<std::string> ink;
};

DrawnChart drawn(FaceMeasuringDisplay& display)
{
    // What the window does after a paint first (the patterns a paint asked for).
    zApp::processEvents();
    DrawnChart chart;
    display.clear();
    chartDocument->paint(&display);
    chart.texts = display.texts();
    chart.ink = inkIn(display, zRect{-100000000, -100000000, 100000000, 100000000});
    // As the paint left them: it hangs the wells on the datum.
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

// The figures one drawing inks and the other does not: how many, and the first.
std::string inkDiffering(const std::multiset<std::string>& a, const std::multiset<std::string>& b)
{
    std::vector<std::string> onlyA, onlyB;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(onlyA));
    std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(onlyB));
    return "the figures differ: " + std::to_string(onlyA.size()) + " after the command only, first " +
           (onlyA.empty() ? std::string("none") : onlyA.front()) + "\n" + std::to_string(onlyB.size()) +
           " after a fresh open only, first " + (onlyB.empty() ? std::string("none") : onlyB.front());
}

class CommandRedraws : public DemoWindowTest {
protected:
    void TearDown() override
    {
        setDialogDriver(nullptr);
        DemoWindowTest::TearDown();
        chartFontFace = font_;
        std::copy(std::begin(labels_), std::end(labels_), std::begin(chartLabels));
    }
    void run(int command, std::function<void(zFormDialog&)> act)
    {
        setDialogDriver([&](zFormDialog& d) { act(d); });
        main->menu()->command(command);
        setDialogDriver(nullptr);
    }

private:
    std::string font_ = chartFontFace;
    std::vector<std::string> labels_{std::begin(chartLabels), std::end(chartLabels)};
};

struct Command {
    const char* what;
    int id;
    std::function<void(zFormDialog&)> act;
};

void click(zFormDialog& d, int id) { zSimulateClick(d.control(id)); }

// Another row than the one chosen: the interpretation or the scale type.
void chooseOther(zFormDialog& d, int id, int row = -1)
{
    auto* combo = static_cast<zComboBox*>(d.control(id));
    EXPECT_GT(combo->count(), 1);
    combo->selection(row >= 0 ? row : (combo->selection() + 1) % std::max(combo->count(), 1));
}

const std::vector<Command>& commands()
{
    static const std::vector<Command> table = {
        {"Page margins", 634,
         [](zFormDialog& d) {
             d.control(IDC_LEFT_MARGIN)->setText("9.6666");
             d.control(IDC_TOP_MARGIN)->setText("0.7");
             d.pressOk();
         }},
        {"Preferences: header height", 638,
         [](zFormDialog& d) {
             d.control(IDC_PANEL_HEADER_HEIGHT)->setText("97");
             d.pressOk();
         }},
        {"Preferences: chart border", 638,
         [](zFormDialog& d) {
             click(d, IDC_CHART_BORDER);
             d.pressOk();
         }},
        {"Preferences: monochrome lithology", 638,
         [](zFormDialog& d) {
             click(d, IDC_MONOCHROME_LITHOLOGY);
             d.pressOk();
         }},
        {"Labels and font: chart font", 641,
         [](zFormDialog& d) {
             d.control(IDC_CHART_FONT)->setText("Liberation Serif");
             d.pressOk();
         }},
        {"Labels and font: a longer label", 641,
         [](zFormDialog& d) {
             static_cast<DlabelPref&>(d).table()->editCell(coresLabel, 1, "Kernmärsche und Seitenkerne");
             d.pressOk();
         }},
        {"Chart properties: interpretation", 655,
         [](zFormDialog& d) {
             chooseOther(d, IDC_VERSION_NAME);
             d.pressOk();
         }},
        {"Chart properties: absolute age applied", 655,
         [](zFormDialog& d) {
             chooseOther(d, IDC_SCALE_TYPE, 3);
             static_cast<zCheckBox*>(d.control(IDC_APPLY_SCALE))->check(true);
             d.pressOk();
         }},
        {"Chart properties: feet", 655,
         [](zFormDialog& d) {
             click(d, IDC_FEET);
             d.pressOk();
         }},
        {"Preferences: core and cuttings corrections", 638,
         [](zFormDialog& d) {
             click(d, IDC_CORE_CORRECTIONS);
             click(d, IDC_CUTTING_CORRECTIONS);
             d.pressOk();
         }},
        {"Correlation lines: closed", IDM_CORRELATION_LINES, [](zFormDialog& d) { d.pressCancel(); }},
        {"Chart properties: depth range applied", 655,
         [](zFormDialog& d) {
             d.control(IDC_CHART_TOP)->setText("0.7");
             d.control(IDC_CHART_BASE)->setText("2100.29");
             static_cast<zCheckBox*>(d.control(IDC_APPLY_INTERVAL))->check(true);
             d.pressOk();
         }},
    };
    return table;
}

} // namespace

TEST_P(CommandRedraws, EveryCommandDrawsTheChartAsAFreshOpenOfItsSave)
{
    // Every paint of the window goes to the one display, as the screen's do:
    // what a paint registers or lays out is kept for the paint after the
    // command unless the command changed it.
    FaceMeasuringDisplay display;
    std::unique_ptr<MainPane1, void (*)(MainPane1*)> pushed(main->canvas(), [](MainPane1* c) { c->popDisplay(); });
    pushed->pushDisplay(&display);
    for (const bool byAge : {false, true}) {
        for (const std::string name : {"Demo correlation", "Demo wells in full"}) {
            if (byAge) {
                // The chart stored as drawn by age.
                openChart(name);
                run(IDM_CHART_PROPERTIES, [](zFormDialog& d) {
                    chooseOther(d, IDC_SCALE_TYPE, 3);
                    static_cast<zCheckBox*>(d.control(IDC_APPLY_SCALE))->check(true);
                    d.pressOk();
                });
                main->menu()->command(IDM_SAVE_CHART);
                ASSERT_EQ(CH_SCALET, 3);
            }
            // Each row starts from the chart the row before it saved, with
            // the preferences it left.
            for (const Command& c : commands()) {
                SCOPED_TRACE(name + ": " + c.what + (byAge ? ", by age" : ", by depth"));
                openChart(name);
                drawn(display);
                run(c.id, c.act);
                const DrawnChart after = drawn(display);

                main->menu()->command(IDM_SAVE_CHART);
                ASSERT_EQ(chartDocument->isModified(), 0) << "saved";
                ASSERT_EQ(chartDocument->chartId(), chartNamed(name)) << "under its own id";
                openChart(name);
                const DrawnChart fresh = drawn(display);
                EXPECT_EQ(after.sizes, fresh.sizes);
                EXPECT_TRUE(after.texts == fresh.texts) << textsDiffering(after.texts, fresh.texts);
                EXPECT_TRUE(after.ink == fresh.ink) << inkDiffering(after.ink, fresh.ink);
            }
        }
    }
}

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
        EXPECT_TRUE(again.ink == first[i].ink) << inkDiffering(again.ink, first[i].ink);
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

// A chart whose panels are stored with headers other than the user's
// preference, and other than each other, opens as stored; Chart Preferences
// left with Cancel changes nothing drawn or stored, and the modified flag
// stays as it was.
TEST_P(CommandRedraws, ChartPreferencesCancelledLeaveAChartWithItsOwnHeaders)
{
    const int chart = chartNamed("Demo correlation");
    std::vector<std::pair<int, std::string>> texts;
    forEachRow("SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id = " + longToText(chart) + " ORDER BY panel_no",
               [&](const SqlQuery& query) { texts.emplace_back(query.integer(1), query.text(2)); });
    // The last keeps the preference's height: the panels differ among themselves.
    texts.pop_back();
    for (auto& [number, text] : texts) {
        PanelFields fields(text);
        std::string stored;
        for (int n = 0; n < fields.count(); ++n)
            stored += (n ? "|" : "") + (n == commonField::header.position ? std::string("120") : fields.text(n));
        ASSERT_TRUE(runStatement("UPDATE VXCHPANL SET attributes = " + quoteText(stored) + " WHERE chart_id = " +
                                 longToText(chart) + " AND panel_no = " + longToText(number)));
    }
    ASSERT_TRUE(commitWork());
    ASSERT_EQ(CH_PANELHD, 70.0f) << "the user's preference";

    FaceMeasuringDisplay display;
    std::unique_ptr<MainPane1, void (*)(MainPane1*)> pushed(main->canvas(), [](MainPane1* c) { c->popDisplay(); });
    pushed->pushDisplay(&display);
    for (int modified : {0, 1}) {
        SCOPED_TRACE(modified ? "modified" : "as opened");
        openChart("Demo correlation");
        chartDocument->setModified(modified);
        const DrawnChart before = drawn(display);
        std::vector<SentStatement> sent;
        keepSentStatements(&sent);
        run(IDM_CHART_PREFERENCES, [](zFormDialog& d) { d.pressCancel(); });
        keepSentStatements(nullptr);
        const DrawnChart after = drawn(display);
        EXPECT_EQ(after.sizes, before.sizes);
        EXPECT_TRUE(after.ink == before.ink) << inkDiffering(after.ink, before.ink);
        EXPECT_EQ(chartDocument->isModified(), modified);
        for (const SentStatement& statement : sent)
            EXPECT_EQ(statement.sql.rfind("SELECT", 0), 0u) << statement.sql;
    }
}

VX_DB_SUITE(CommandRedraws);
