#pragma once
// What the tests of the chart's furniture (blank, header, well name and chart
// key panels) share: the chart settings they change, put back afterwards; a
// chart document of their own in place of the program's; and the demo
// fixture's wells by kind (an ordinary one, the elevation well, the well in
// feet).
#include "chart/BackgroundBands.h"
#include "chart/ChartKeyList.h"
#include "chart/ChartLabels.h"
#include "chart/ColourFunctions.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "tests/support/DemoFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class FurnitureSettings {
public:
    FurnitureSettings()
        : units_(CH_UNITS), top_(CH_TDEPTH), base_(CH_BDEPTH), scale_(CH_SCALE), scaleType_(CH_SCALET),
          well_(CH_WELL), left_(CH_LMARGIN), topMargin_(CH_TMARGIN), bold_(CH_THFR), border_(CH_BORDER),
          panelHeader_(CH_PANELHD), face_(chartFontFace), bands_(backgroundBandSettings),
          threshold_(colourThreshold), document_(chartDocument), datum_(geodeticDatumColumn)
    {
        CH_UNITS = 'M';
        CH_SCALET = 0;
        CH_WELL = 0;
        CH_LMARGIN = CH_TMARGIN = 0.0f;
        CH_THFR = CH_BORDER = 0;
        CH_PANELHD = 70.0f;
        chartFontFace = "Arial";
        loadChartLabels(false);
        resetBackgroundBandSettings();
        chartKeyList.clear();
        chartDocument = &document;
        registerPanelKinds();
    }
    ~FurnitureSettings()
    {
        chartDocument = document_;
        CH_UNITS = units_;
        CH_TDEPTH = top_;
        CH_BDEPTH = base_;
        CH_SCALE = scale_;
        CH_SCALET = scaleType_;
        CH_WELL = well_;
        CH_LMARGIN = left_;
        CH_TMARGIN = topMargin_;
        CH_THFR = bold_;
        CH_BORDER = border_;
        CH_PANELHD = panelHeader_;
        chartFontFace = face_;
        backgroundBandSettings = bands_;
        backgroundBands.clear();
        colourThreshold = threshold_;
        geodeticDatumColumn = datum_;
        chartKeyList.clear();
        clearPanelKinds();
    }
    FurnitureSettings(const FurnitureSettings&) = delete;
    FurnitureSettings& operator=(const FurnitureSettings&) = delete;

    // The chart the panels under test see as the program's.
    PanelList document;

private:
    char units_;
    float top_, base_, scale_;
    int scaleType_, well_;
    float left_, topMargin_;
    int bold_, border_;
    float panelHeader_;
    std::string face_;
    BackgroundBandSettings bands_;
    int threshold_;
    PanelList* document_;
    bool datum_;
};

// The fixture's wells of each kind, read from the database.
struct FixtureWells {
    int ordinary = 0;   // in metres, not an elevation well
    int elevation = 0;  // type 'O'
    int feet = 0;       // units 'F'

    void read()
    {
        int slot = executeSql("SELECT i.well_id, w.type, w.units FROM WELL_IDENT i, WELLS w "
                              "WHERE i.well_code = w.well_code ORDER BY i.well_id");
        while (slot && fetchRow(slot) == 0) {
            const int id = getColumnInt(slot, 1);
            if (getColumnText(slot, 2) == "O")
                elevation = id;
            else if (getColumnText(slot, 3) == "F")
                feet = id;
            else if (!ordinary)
                ordinary = id;
        }
        closeStatement(slot);
        rollbackTransaction();
    }
};

// A test on the demo fixture of one database kind, with the furniture's settings.
class FurnitureDbTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        DemoFixture& demo = DemoFixture::shared(GetParam());
        ASSERT_TRUE(demo.built());
        demo.use();
        wells.read();
        ASSERT_GT(wells.ordinary, 0);
        ASSERT_GT(wells.elevation, 0);
        ASSERT_GT(wells.feet, 0);
        settings = std::make_unique<FurnitureSettings>();
    }
    void TearDown() override
    {
        settings.reset();
        wellList.deleteWells();
        rollbackTransaction();
    }
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }

    PanelList& document() { return settings->document; }

    std::unique_ptr<FurnitureSettings> settings;
    FixtureWells wells;
};
