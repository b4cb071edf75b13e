#pragma once
// A fresh database of either kind for the chart and template storage tests:
// the program's schema, two wells (ALPHA-1, an ordinary well, id 1; BRAVO-1,
// an elevation well, id 2), the note panel kind registered, the chart
// settings at known values and the messages recorded.
#include "chart/Cline.h"
#include "chart/PanelBase.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Schema.h"
#include "model/ChartSettings.h"
#include "model/EventDictionary.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "tests/chart/NoteKind.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class StorageTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        fatalDbError = false;
        wellsMasterExists = false;
        currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 8};
        setChartSettings({1000.0f, 2000.5f, 'M', 1000.0f, 70.0f, 0, 3, 4, 0});
        CH_WELL = -1;
        CH_PANELHD = 70.0f;
        CH_SPCLINE = 1;
        plotEndsColumn = true;
        logTemplateTraces = true;
        clearLines();
        registerNoteKind();
        db = std::make_unique<TestDatabase>(GetParam());
        std::string message;
        ASSERT_EQ(createSchema(&message), SchemaResult::Created) << message;
        // Each open reads the event prefixes; the base one stays built in.
        db->exec("INSERT INTO PREF_SYSTEM (pref_key, pref_value) VALUES ('EVENTPRXWT', 'LAD')");
        db->exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'A1'), (2, 'B1')");
        db->exec("INSERT INTO WELLS (well_code, well_name, type, units, datum) VALUES "
                 "('A1', 'ALPHA-1', 'W', 'M', 1), ('B1', 'BRAVO-1', 'O', 'M', 1)");
        messages = std::make_unique<ScriptedMessages>();
    }

    void TearDown() override
    {
        messages.reset();
        clearLines();
        wellList.deleteWells();
        rollbackTransaction();
        db.reset();
    }

    // The settings of the chart that a save stores and a load replaces.
    struct ChartSettings {
        float top, base;
        char units;
        float scale, headerHeight;
        int monochrome, synonymScheme, secondScheme, interpretation;
    };
    static void setChartSettings(const ChartSettings& s)
    {
        CH_TDEPTH = s.top;
        CH_BDEPTH = s.base;
        CH_UNITS = s.units;
        CH_SCALE = s.scale;
        CH_HHEIGHT = s.headerHeight;
        CH_MONOLTH = s.monochrome;
        SYN_SCH = s.synonymScheme;
        ASYN_SCH = s.secondScheme;
        INTERP_ID = s.interpretation;
    }

    // Committed rows as another connection sees them, columns joined by '|'.
    std::vector<std::string> stored(int columns, const std::string& sql)
    {
        return peekRows(db->connectString(), columns, sql);
    }

    // Every row of the chart and template tables, for "nothing changed".
    std::vector<std::string> everything()
    {
        std::vector<std::string> all;
        auto add = [&](const std::string& table, int columns, const std::string& sql) {
            for (const auto& row : stored(columns, sql))
                all.push_back(table + ": " + row);
        };
        add("VXCHARTS", 19,
            "SELECT chart_id, owner, global, name, project, well_id, top_depth, base_depth, units, scale, "
            "hdr_height, mono_lith, syn_sch, asyn_sch, interp_id, creator, created, modifier, modified "
            "FROM VXCHARTS ORDER BY chart_id");
        add("VXCHPANL", 3, "SELECT chart_id, panel_no, attributes FROM VXCHPANL ORDER BY chart_id, panel_no");
        add("VXLOGTRC", 4,
            "SELECT CHART_ID, panel_no, trace_no, attributes FROM VXLOGTRC ORDER BY CHART_ID, panel_no, trace_no");
        add("VXCHCLIN", 14,
            "SELECT chart_id, line_no, red, green, blue, datum, style, id, interp_id, surface, width, plotends, "
            "label, font_size FROM VXCHCLIN ORDER BY chart_id, line_no");
        add("VXTEMPLT", 4, "SELECT temp_id, owner, global, name FROM VXTEMPLT ORDER BY temp_id");
        add("VXPANELS", 3, "SELECT temp_id, panel_no, attributes FROM VXPANELS ORDER BY temp_id, panel_no");
        add("VXLOGTPL", 4,
            "SELECT TEMP_ID, panel_no, trace_no, attributes FROM VXLOGTPL ORDER BY TEMP_ID, panel_no, trace_no");
        return all;
    }

    // Puts the panel after the document's last one.
    static void append(PanelList& document, PanelBase* panel)
    {
        panel->panelNumber = document.count();
        document.insertPanel(panel);
    }

    // A save that must fail at the statement that starts with `failing`: its
    // result, one report (the SQL text, then the driver's), and every
    // table as it was, also after the program's connection commits.
    void expectFailedSave(const std::function<int()>& save, int failure, const std::string& failing)
    {
        const auto before = everything();
        messages->clear();
        EXPECT_EQ(save(), failure);
        const auto shown = messages->texts();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].substr(0, failing.size()), failing);
        EXPECT_EQ(everything(), before);
        commitTransaction();
        EXPECT_EQ(everything(), before);
    }

    // A document's panels as "number title note well".
    static std::vector<std::string> panelsOf(PanelList& document)
    {
        std::vector<std::string> out;
        for (PanelBase* panel : document.panels()) {
            std::string line = std::to_string(panel->panelNumber) + " " + panel->title;
            if (auto* note = dynamic_cast<NotePanel*>(panel))
                line += " [" + note->note + "] " + std::to_string(note->wellId);
            out.push_back(line);
        }
        return out;
    }

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<ScriptedMessages> messages;

private:
    KeptChartSettings kept_;
};

// Records what a load shows on its wait form.
class RecordingProgress : public LoadProgress {
public:
    void progress(const std::string& text, int percent) override
    {
        shown.push_back(text + " " + std::to_string(percent) + "%");
    }
    std::vector<std::string> shown;
};

inline std::string dbKindName(const ::testing::TestParamInfo<DbKind>& info)
{
    return TestDatabase::kindName(info.param);
}
