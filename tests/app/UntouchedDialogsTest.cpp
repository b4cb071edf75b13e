// OK pressed on a dialog with nothing touched, the chart saved: every row
// stored for the chart, its panels, its traces and lines, and every setting
// the settings dialogs write, reads back as it was stored before.
#include "app/window/WMain.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "panels/EventsPanel.h"
#include "model/WellList.h"
#include "platform/zapp/zFormDialog.h"
#include "tests/app/DemoWindowFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

class UntouchedDialogs : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        registerPanelDialogs();
    }
};

// The stored rows by key: the table and its key columns, then the other
// columns as stored (trailing blanks kept), an attributes text split at its
// '|' so that a change names its field.
using StoredRows = std::map<std::string, std::vector<std::string>>;

void addRows(StoredRows& rows, const std::string& table, const std::string& keys, int keyCount,
             const std::string& columns, int count, const std::string& rest)
{
    const std::string sql = "SELECT " + keys + ", " + columns + " FROM " + table + " " + rest;
    const int slot = executeSql(sql);
    if (slot == 0) {
        ADD_FAILURE() << sql << ": " << getDbErrorText();
        return;
    }
    while (fetchRow(slot) == 0) {
        std::string key = table;
        for (int c = 1; c <= keyCount; ++c)
            key += (c > 1 ? "|" : " ") + getColumnTextExact(slot, c);
        std::vector<std::string>& fields = rows[key];
        for (int c = keyCount + 1; c <= keyCount + count; ++c) {
            const std::string text = getColumnTextExact(slot, c);
            std::size_t start = 0;
            for (std::size_t at; (at = text.find('|', start)) != std::string::npos; start = at + 1)
                fields.push_back(text.substr(start, at - start));
            fields.push_back(text.substr(start));
        }
    }
    closeStatement(slot);
}

// What a dialog may not change by itself. An accepted panel dialog gives the
// chart its range and scale (the chart's depths), so those are left out of
// its comparison; the settings dialogs' tables are compared for them.
constexpr std::size_t interpIdField = 10;
StoredRows storedRows(int chartId, bool chartRange, bool settings)
{
    StoredRows rows;
    const std::string id = std::to_string(chartId);
    addRows(rows, "VXCHARTS", "chart_id", 1,
            std::string("owner, global, name, project, well_id, units, hdr_height, mono_lith, syn_sch, asyn_sch, "
                        "interp_id, creator, created") +
                (chartRange ? ", top_depth, base_depth, scale" : ""),
            chartRange ? 16 : 13, "WHERE chart_id = " + id);
    addRows(rows, "VXCHPANL", "panel_no", 1, "attributes", 1, "WHERE chart_id = " + id);
    addRows(rows, "VXLOGTRC", "panel_no, trace_no", 2, "attributes", 1, "WHERE CHART_ID = " + id);
    addRows(rows, "VXCHCLIN", "line_no", 1,
            "red, green, blue, datum, style, id, interp_id, surface, width, label, font_size", 11,
            "WHERE chart_id = " + id);
    if (settings) {
        addRows(rows, "PREF_USER", "user_id, pref_key", 2, "pref_value", 1, "");
        addRows(rows, "PREF_SYSTEM", "pref_key", 1, "pref_value", 1, "");
        addRows(rows, "CATCOL", "abr", 1, "red, green, blue", 3, "");
        addRows(rows, "CHLABELS", "global", 1, "local", 1, "");
        addRows(rows, "VXSCALES", "scale", 1, "scale", 1, "");
    }
    return rows;
}

// Field by field, what changed: "VXCHPANL 3 field 8: 1300 -> 1299.99". A
// preference stored for the first time holds the value in force (it showed
// in the dialog), so a new preference row is no change.
std::string changes(const StoredRows& was, const StoredRows& now)
{
    std::ostringstream out;
    for (const auto& [key, fields] : was) {
        const auto it = now.find(key);
        if (it == now.end()) {
            out << "  " << key << " gone\n";
            continue;
        }
        const std::vector<std::string>& to = it->second;
        for (std::size_t f = 0; f < std::max(fields.size(), to.size()); ++f) {
            const std::string a = f < fields.size() ? fields[f] : "(none)";
            const std::string b = f < to.size() ? to[f] : "(none)";
            if (a != b)
                out << "  " << key << " field " << f << ": " << a << " -> " << b << "\n";
        }
    }
    for (const auto& [key, fields] : now)
        if (!was.count(key) && key.rfind("PREF_", 0) != 0)
            out << "  " << key << " new\n";
    return out.str();
}

// A panel's well as the table names it: feet, elevation or metres.
std::string wellKind(PanelBase& panel)
{
    const Well* well = panel.getWell() > 0 ? findOrLoadWell(panel.getWell()) : nullptr;
    if (!well)
        return "no well";
    if (well->type == 'O')
        return "elevation well";
    return well->units == 'F' ? "feet well" : "metres well";
}

using Command = int (WMain::*)(zCommandEvt*);

} // namespace

TEST_P(UntouchedDialogs, OkWithNothingTouchedStoresWhatWasStored)
{
    // The settings dialogs, each opened as its menu item opens it.
    const std::vector<std::pair<const char*, Command>> settingsDialogs = {
        {"Chart Properties", &WMain::chartProperties}, {"Page margins", &WMain::pageMargins},
        {"Preferences", &WMain::chartPreferences},      {"Group colours", &WMain::groupColours},
        {"Miscellaneous colours", &WMain::miscColours}, {"Labels and font", &WMain::labelPreferences},
        {"Scales", &WMain::scalePreferences},
    };
    std::set<int> kindsEdited;
    std::set<std::string> wellsEdited;
    for (const char* chart : {"Demo correlation", "Demo wells in full", "Demo range chart", "Demo striplog"}) {
        SCOPED_TRACE(chart);
        const int id = chartNamed(chart);
        ASSERT_GT(id, 0);
        // As the open command opens it, the chart's depths made the defaults.
        ASSERT_EQ(main->loadChart(id), 1);
        main->setChartDepths(CH_TDEPTH, CH_BDEPTH, CH_SCALE, CH_WELL);
        // Stored once by the program: the panels' places as laid out, the
        // log files named within the log folder.
        ASSERT_TRUE(main->saveChart());

        // One OK on the dialog; a dialog it opens in turn is left (cancelled).
        auto pressOk = [&](const std::string& what, const std::function<void()>& open, bool chartRange,
                           bool settings, int chartVersion = -1) {
            SCOPED_TRACE(what);
            StoredRows before = storedRows(id, chartRange, settings);
            if (chartVersion >= 0)
                before["VXCHARTS " + std::to_string(id)].at(interpIdField) = std::to_string(chartVersion);
            int runs = 0;
            bool accepted = false;
            setDialogDriver([&](zFormDialog& dialog) {
                if (runs++ > 0)
                    return;
                dialog.pressOk();
                accepted = dialog.completed();
            });
            boxes->clear();
            open();
            setDialogDriver(nullptr);
            EXPECT_TRUE(accepted) << "OK refused";
            ASSERT_TRUE(main->saveChart());
            std::string shown;
            for (const std::string& text : boxes->texts())
                shown += "  box: " + text + "\n";
            EXPECT_EQ(changes(before, storedRows(id, chartRange, settings)), "") << shown;
        };

        for (const auto& [name, command] : settingsDialogs)
            pressOk(name, [&, command = command] { (main.get()->*command)(nullptr); }, true, true);

        // A panel of each kind in each kind of well the chart shows.
        std::set<std::pair<int, std::string>> seen;
        std::vector<PanelBase*> panels;
        for (PanelBase* panel : chartDocument->panels())
            if (panel->kind().edit && seen.insert({panel->kind().typeCode, wellKind(*panel)}).second)
                panels.push_back(panel);
        for (PanelBase* panel : panels) {
            const std::string what = panel->kind().name + " in a " + wellKind(*panel) + ": " + panel->title;
            // The events dialog makes the panel's version the chart's.
            const auto* events = dynamic_cast<EventsPanel*>(panel);
            pressOk(what, [&] { main->editPanelProperties(panel); }, false, false, events ? events->versionId : -1);
            kindsEdited.insert(panel->kind().typeCode);
            wellsEdited.insert(wellKind(*panel));
        }
    }
    for (const PanelKind* kind : panelKinds())
        if (kind->edit) {
            EXPECT_TRUE(kindsEdited.count(kind->typeCode)) << kind->name << ": no demo chart shows one";
        }
    EXPECT_TRUE(wellsEdited.count("feet well"));
    EXPECT_TRUE(wellsEdited.count("elevation well"));
}

VX_DB_SUITE(UntouchedDialogs);
