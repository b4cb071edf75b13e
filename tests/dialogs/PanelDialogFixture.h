#pragma once
// A panel dialog's test on a fresh database of either kind: the fixture's
// rows stored, the chart on well 1 from 1000 to 2048.29 m at 1:1000, and
// after each test no dialog driver, kinds or wells left behind.
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "model/ChartSettings.h"
#include "model/WellList.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/SchemaFixture.h"

#include <cstddef>

class PanelDialogDb : public SchemaTest {
protected:
    static void SetUpTestSuite() { dialogApplication(); }

    template <std::size_t N>
    void startChart(const char* const (&rows)[N])
    {
        fatalDbError = false;
        SchemaTest::SetUp();
        for (const char* sql : rows)
            run(sql);
        CH_WELL = 1;
        CH_TDEPTH = 1000.0f;
        CH_BDEPTH = 2048.29f;
        CH_SCALE = 1000.0f;
        CH_UNITS = 'M';
        CH_SCALET = 0;
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        clearPanelKinds();
        wellList.deleteWells();
        SchemaTest::TearDown();
    }
};
