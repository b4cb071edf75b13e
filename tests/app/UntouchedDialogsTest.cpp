// OK pressed on a dialog with nothing touched, the chart saved: every row
// stored for the chart, its panels, its traces and lines, and every setting
// the settings dialogs write, reads back as it was stored before.
#include "app/templates/DSelectTemplate.h"
#include "app/window/WMain.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/ChartKeyPanel.h"
#include "panels/CommentPanel.h"
#include "panels/EnvironmentPanel.h"
#include "panels/EventsPanel.h"
#include "panels/IntLithPanel.h"
#include "panels/SamplesPanel.h"
#include "panels/SequencePanel.h"
#include "panels/SrPanel.h"
#include "panels/StriplogPanel.h"
#include "panels/TaxonPanel.h"
#include "panels/TitlePanel.h"
#include "panels/WellDataPanel.h"
#include "panels/WellNamePanel.h"
#include "panels/ZoneColumnPanel.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zFormDialog.h"
#include "tests/app/DemoWindowFixture.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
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
    void plainSaveKeepsEveryValue();
};

// The same on SQLite with the rows read through the driver.
class UntouchedDialogsDriverRows : public UntouchedDialogs {
protected:
    void SetUp() override
    {
        readSqliteRowsFromLibrary(false);
        UntouchedDialogs::SetUp();
    }
    void TearDown() override
    {
        UntouchedDialogs::TearDown();
        readSqliteRowsFromLibrary(true);
    }
};

const char* const demoCharts[] = {"Demo correlation", "Demo wells in full", "Demo range chart", "Demo striplog"};

// The kinds' reals that a stored text writes in whole units, so that the
// demo's texts hold them without a point: {type code, field}.
const std::set<std::pair<int, int>> wholeFields = {
    {PANEL_CHART_KEY, chartKeyField::height.position},
    {PANEL_COMMENTS, commentField::width.position},
    {PANEL_PALAEOENVIRONMENT, environmentField::columnWidth.position},
    {PANEL_EVENTS, eventsField::columnWidth.position},
    {PANEL_INTERPRETED_LITHOLOGY, intLithField::lithWidth.position},
    {PANEL_SAMPLES, samplesField::width.position},
    {PANEL_SEQUENCE, sequenceField::unitWidth.position},
    {PANEL_SAMPLE_AGE, sampleAgeField::width.position},
    {PANEL_STRIPLOG, striplogField::width.position},
    {PANEL_HEADER, titleField::height.position},
    {PANEL_CORES, wellDataField::width.position},
    {PANEL_CASING, wellDataField::width.position},
    {PANEL_MARKERS, wellDataField::width.position},
    {PANEL_WELL_NAME, wellNameField::height.position},
    {PANEL_CHRONOSTRATIGRAPHY, zoneColumnField::width.position},
    {PANEL_LITHOSTRATIGRAPHY, zoneColumnField::width.position},
    {PANEL_BIOZONE, zoneColumnField::width.position},
};

bool isNumber(const std::string& text)
{
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Every piece between separators, an empty last one too.
std::vector<std::string> pieces(const std::string& text, char separator)
{
    std::vector<std::string> out;
    for (std::size_t start = 0;;) {
        const std::size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return out;
        start = at + 1;
    }
}

std::string joined(const std::vector<std::string>& fields, const char* separator = "|")
{
    std::string text;
    for (std::size_t f = 0; f < fields.size(); ++f)
        text += (f ? separator : "") + fields[f];
    return text;
}

// The reals inside a taxon panel's settings list: the standard weight and
// the name font size.
constexpr std::size_t taxonNameSize = 43;
constexpr std::size_t taxonSettingsReals[] = {39, taxonNameSize};

void store(const std::string& sql)
{
    const int slot = executeSql(sql);
    ASSERT_NE(slot, 0) << sql << ": " << getDbErrorText();
    closeStatement(slot);
}

// Every real of the chart's stored panels that the kind keeps (its own
// fields: a decimal number, or a field written in whole units) and every
// real of its log traces (range ends and line width) set to `value`, as a
// template, an exchange file or another program may store them. The count set.
int storeOddValues(int chartId, const std::string& value)
{
    const std::string id = std::to_string(chartId);
    std::vector<std::pair<std::string, std::string>> panels, traces;
    int slot = executeSql("SELECT panel_no, attributes FROM VXCHPANL WHERE chart_id = " + id);
    while (slot && fetchRow(slot) == 0)
        panels.emplace_back(getColumnTextExact(slot, 1), getColumnTextExact(slot, 2));
    closeStatement(slot);
    slot = executeSql("SELECT panel_no, trace_no, attributes FROM VXLOGTRC WHERE chart_id = " + id);
    while (slot && fetchRow(slot) == 0)
        traces.emplace_back(getColumnTextExact(slot, 1) + " AND trace_no = " + getColumnTextExact(slot, 2),
                            getColumnTextExact(slot, 3));
    closeStatement(slot);
    int count = 0;
    for (const auto& [panel, text] : panels) {
        std::vector<std::string> fields = pieces(text, '|');
        const int type = fields.empty() ? 0 : std::atoi(fields[0].c_str());
        for (std::size_t f = commonField::firstOwn; f < fields.size(); ++f)
            if (isNumber(fields[f]) &&
                (fields[f].find('.') != std::string::npos || wholeFields.count({type, int(f)}))) {
                fields[f] = value;
                ++count;
            }
        const std::size_t settings = std::size_t(taxonField::settings.position);
        if (type == PANEL_TAXON && settings < fields.size()) {
            std::vector<std::string> items = pieces(fields[settings], ',');
            for (const std::size_t item : taxonSettingsReals)
                if (item < items.size()) {
                    // A name smaller than half a millimetre is read as that size.
                    items[item] = item == taxonNameSize && std::atof(value.c_str()) < 0.5 ? "9.6666" : value;
                    ++count;
                }
            fields[settings] = joined(items, ",");
        }
        store("UPDATE VXCHPANL SET attributes = " + quoteText(joined(fields)) + " WHERE chart_id = " + id +
              " AND panel_no = " + panel);
    }
    for (const auto& [key, text] : traces) {
        std::vector<std::string> fields = pieces(text, '|');
        for (std::size_t f : {2u, 3u, 10u})
            if (f < fields.size()) {
                fields[f] = value;
                ++count;
            }
        store("UPDATE VXLOGTRC SET attributes = " + quoteText(joined(fields)) + " WHERE chart_id = " + id +
              " AND panel_no = " + key);
    }
    commitTransaction();
    return count;
}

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
    // A panel dialog shows no samples flag of the user's.
    if (!settings)
        addRows(rows, "PREF_USER", "user_id, pref_key", 2, "pref_value", 1, "WHERE pref_key = 'SPANEL'");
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
    int oddFields = 0;
    // As built, then with every real of the charts and the settings that
    // are not the chart's holding what no field shows: 9.6666 where two
    // decimals show, 1e-7 where any form shows 0.
    for (const char* odd : {"", "9.6666", "1e-7"})
    for (const char* chart : demoCharts) {
        SCOPED_TRACE(std::string(chart) + (*odd ? std::string(", every real ") + odd : ""));
        const int id = chartNamed(chart);
        ASSERT_GT(id, 0);
        if (*odd) {
            oddFields += storeOddValues(id, odd);
            // A base that single precision cannot hold (3500.5678 reads back 3500.5679).
            store("UPDATE VXCHARTS SET base_depth = base_depth + 0.5678 WHERE chart_id = " + std::to_string(id));
            // A title multiplier must be positive.
            const std::string multiplier = std::string(odd) == "1e-7" ? "1.0000001" : odd;
            for (const auto& [key, value] : {std::pair<const char*, std::string>{"CH_LMARGIN", odd},
                                             {"CH_TMARGIN", odd}, {"CHRTTIMUL", multiplier}})
                ASSERT_TRUE(putUserPref(currentUser.user_id, key, value));
            commitTransaction();
            loadChartSettings(currentUser.user_id);
        }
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
    EXPECT_GT(oddFields, 0);
}

// Places and sizes that the layout gives a panel from its own fields.
StoredRows withoutLayout(StoredRows rows)
{
    for (auto& [key, fields] : rows)
        if (key.rfind("VXCHPANL", 0) == 0)
            for (const int f : {commonField::x.position, commonField::y.position, commonField::width.position,
                                commonField::height.position, commonField::yOffset.position})
                if (f < int(fields.size()))
                    fields[std::size_t(f)] = "(laid out)";
    return rows;
}

// Opened and saved with nothing changed, each demo chart whose reals hold
// what no field of the program's shows (9.6666 where two decimals show,
// 1e-7 where any form shows 0) stores every value as it was stored; the
// places and sizes laid out from them are stored as laid out, and a second
// plain save changes nothing at all.
void UntouchedDialogs::plainSaveKeepsEveryValue()
{
    for (const char* chart : demoCharts) {
        const int id = chartNamed(chart);
        ASSERT_GT(id, 0);
        // Stored once by the program, as the table test above does.
        ASSERT_EQ(main->loadChart(id), 1);
        ASSERT_TRUE(main->saveChart());
    }
    int oddFields = 0;
    for (const char* value : {"9.6666", "1e-7"})
        for (const char* chart : demoCharts) {
            SCOPED_TRACE(std::string(chart) + ", every real " + value);
            const int id = chartNamed(chart);
            oddFields += storeOddValues(id, value);
            for (const bool laidOut : {false, true}) {
                const StoredRows before = storedRows(id, true, false);
                boxes->clear();
                ASSERT_EQ(main->loadChart(id), 1);
                ASSERT_TRUE(main->saveChart());
                std::string shown;
                for (const std::string& text : boxes->texts())
                    shown += "  box: " + text + "\n";
                const StoredRows after = storedRows(id, true, false);
                EXPECT_EQ(laidOut ? changes(before, after) : changes(withoutLayout(before), withoutLayout(after)), "")
                    << (laidOut ? "saved again" : "first save") << "\n" << shown;
            }
        }
    EXPECT_GT(oddFields, 0);
}

TEST_P(UntouchedDialogs, APlainSaveStoresEveryValueWithTheDigitsItWasStoredWith)
{
    plainSaveKeepsEveryValue();
}

TEST_P(UntouchedDialogsDriverRows, APlainSaveStoresEveryValueWithTheDigitsItWasStoredWith)
{
    plainSaveKeepsEveryValue();
}

// A chart stored with depths and a scale that single precision cannot hold
// keeps every digit through Chart Properties, Insert Template and Open
// Template left as shown, in the preferences the tool bar stores and in the
// chart row a save writes.
TEST_P(UntouchedDialogs, TheChartsDepthsKeepTheirDigitsThroughEveryCommand)
{
    const int id = chartNamed("Demo range chart");
    ASSERT_GT(id, 0);
    store("UPDATE VXCHARTS SET top_depth = 2048.7001, base_depth = 9600.2901, units = 'F', scale = 2500.0001 "
          "WHERE chart_id = " + std::to_string(id));
    commitTransaction();
    openChart("Demo range chart");
    ASSERT_EQ(chartDocument->chartId(), id);
    auto expectDigits = [&](const std::string& after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(CH_TDEPTH, 2048.7001);
        EXPECT_EQ(CH_BDEPTH, 9600.2901);
        EXPECT_EQ(CH_SCALE, 2500.0001);
        EXPECT_EQ(CH_UNITS, 'F');
        for (const auto& [key, value] :
             {std::pair{"CH_TDEPTH", 2048.7001}, std::pair{"CH_BDEPTH", 9600.2901}, std::pair{"CH_SCALE", 2500.0001}}) {
            double stored = 0.0;
            EXPECT_TRUE(getUserPrefDouble(currentUser.user_id, key, stored)) << key;
            EXPECT_EQ(stored, value) << key;
        }
    };
    expectDigits("the open");

    setDialogDriver([](zFormDialog& dialog) { dialog.pressOk(); });
    main->command(IDM_CHART_PROPERTIES);
    expectDigits("Chart Properties");

    // The template chosen, nothing else touched.
    auto chooseRangeChart = [](zFormDialog& form) {
        auto* list = static_cast<zListBox*>(form.control(IDC_TEMPLATE_LIST));
        for (int i = 0; i < list->count(); ++i)
            if (list->textAt(i) == "ADM\tRange chart")
                list->selection(i);
        form.pressOk();
    };
    const int panels = chartDocument->count();
    setDialogDriver(chooseRangeChart);
    main->command(IDM_INSERT_TEMPLATE);
    ASSERT_GT(chartDocument->count(), panels) << "the template is read whole";
    EXPECT_TRUE(boxes->texts().empty()) << boxes->texts()[0];
    expectDigits("Insert Template");
    ASSERT_TRUE(main->saveChart());
    int rows = 0;
    const int slot = executeSql("SELECT top_depth, base_depth, scale FROM VXCHARTS WHERE chart_id = " +
                                std::to_string(id));
    while (slot && fetchRow(slot) == 0) {
        ++rows;
        EXPECT_EQ(std::stod(getColumnTextExact(slot, 1)), 2048.7001) << getColumnTextExact(slot, 1);
        EXPECT_EQ(std::stod(getColumnTextExact(slot, 2)), 9600.2901) << getColumnTextExact(slot, 2);
        EXPECT_EQ(std::stod(getColumnTextExact(slot, 3)), 2500.0001) << getColumnTextExact(slot, 3);
    }
    closeStatement(slot);
    EXPECT_EQ(rows, 1);

    setDialogDriver(chooseRangeChart);
    main->command(IDM_OPEN_TEMPLATE);
    setDialogDriver(nullptr);
    EXPECT_EQ(chartDocument->chartId(), -2) << "the template replaced the chart";
    expectDigits("Open Template");
}

VX_DB_SUITE(UntouchedDialogs);
INSTANTIATE_TEST_SUITE_P(Db, UntouchedDialogsDriverRows, ::testing::Values(DbKind::SQLite),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
