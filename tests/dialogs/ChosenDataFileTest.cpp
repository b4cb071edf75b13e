// The log, TRV and chromalog dialogs follow one rule for the data file the
// user chooses: a file in any folder is taken, and one that the chart could
// not keep and find again is refused when it is chosen or typed, with the
// reason, instead of being stored as something else.
#include "db/Database.h"
#include "db/Login.h"
#include "dialogs/DPlotChlog.h"
#include "dialogs/DPlotEnvironment.h"
#include "dialogs/DWLogPanel.h"
#include "model/ChartSettings.h"
#include "model/StartupPreferences.h"
#include "model/WellList.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ChosenDataFileDb : public SchemaTest {
protected:
    static void SetUpTestSuite() { dialogApplication(); }
    void SetUp() override
    {
        fatalDbError = false;
        SchemaTest::SetUp();
        CH_UNITS = 'M';
        CH_SCALE = 1000.0f;
        folder_ = fs::temp_directory_path() / ("vx-chosen-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        CH_WNLDIR = "/data/logs/";
    }
    void TearDown() override
    {
        fs::remove_all(folder_);
        wellList.deleteWells();
        SchemaTest::TearDown();
    }
    std::string file(const std::string& name) const
    {
        std::ofstream(folder_ / name, std::ios::binary) << "Depth\n2048.29,2100.7,1,2,3\n";
        return (folder_ / name).string();
    }

    KeptChartSettings kept_;
    std::string keptFolder_ = CH_WNLDIR;
    fs::path folder_;

    ~ChosenDataFileDb() override { CH_WNLDIR = keptFolder_; }
};

// One dialog's file: what browsing to a path leaves in its field, and whether
// OK takes the field as it is.
struct Dialog {
    const char* name;
    std::function<std::string(const std::string& chosen)> browse;
    std::function<bool(const std::string& typed)> ok;
    std::size_t field;   // the most characters its field takes
};

std::vector<Dialog> dialogs()
{
    return {
        {"wireline log",
         [](const std::string& chosen) {
             LogPanelValues v;
             v.logFile = "before.las";
             v.takeChosenFile(chosen);
             return v.logFile;
         },
         [](const std::string& typed) {
             LogPanelValues v;
             v.source = IDC_LOG_FROM_FILE;
             v.logFile = typed;
             const auto refusal = v.check();
             if (refusal)
                 reportDbError(refusal->message);
             return !refusal;
         },
         1024},
        {"palaeoenvironment curve",
         [](const std::string& chosen) {
             EnvironmentValues v;
             v.curveFile = "before.out";
             v.takeChosenFile(chosen);
             return v.curveFile;
         },
         [](const std::string& typed) {
             DPlotEnvironment dialog(nullptr);
             dialog.values.curveFile = typed;
             dialog.refreshData();
             return dialog.ok() == 1;
         },
         128},
        {"chromalog",
         [](const std::string& chosen) {
             ChlogValues v;
             v.dataFile = "before.chl";
             v.takeChosenFile(chosen);
             return v.dataFile;
         },
         [](const std::string& typed) {
             DPlotChlog dialog(nullptr);
             dialog.values.dataFile = typed;
             dialog.refreshData();
             return dialog.ok() == 1;
         },
         1024},
    };
}

} // namespace

TEST_P(ChosenDataFileDb, AFileTheChartCannotKeepIsRefusedWhenChosen)
{
    // Outside the wireline log folder, and with a name the chart cannot hold.
    const std::string outside = file("gas 0.7.dat");
    const std::string barred = file("gas|0.29.dat");
    const std::string long_ = file(std::string(250, 'w') + ".dat");
    // Longer than the TRV dialog's field, which would cut it.
    const std::string longForTrv = file(std::string(130, 'v') + ".dat");
    {
        messages_->clear();
        EXPECT_EQ(dialogs()[1].browse(longForTrv), "before.out");
        ASSERT_EQ(shownTexts().size(), 1u);
        EXPECT_NE(shownTexts()[0].find("its path is longer than 128 characters"), std::string::npos);
        messages_->clear();
        EXPECT_EQ(dialogs()[2].browse(longForTrv), longForTrv);
        EXPECT_EQ(shownTexts(), std::vector<std::string>{});
    }
    for (const Dialog& d : dialogs()) {
        SCOPED_TRACE(d.name);
        messages_->clear();
        EXPECT_EQ(d.browse(outside), outside);
        EXPECT_TRUE(d.ok(outside));
        EXPECT_EQ(shownTexts(), std::vector<std::string>{});

        for (const std::string& refused : {barred, long_}) {
            messages_->clear();
            const std::string field = d.browse(refused);
            EXPECT_NE(field, refused) << "the field keeps what it held";
            EXPECT_TRUE(field.rfind("before.", 0) == 0) << field;
            ASSERT_EQ(shownTexts().size(), 1u);
            EXPECT_EQ(shownTexts()[0].rfind("The file " + refused + " cannot be kept with the chart: ", 0), 0u)
                << shownTexts()[0];

            if (refused.size() > d.field)
                continue;   // no one can type it
            messages_->clear();
            EXPECT_FALSE(d.ok(refused)) << "typed into the field";
            ASSERT_EQ(shownTexts().size(), 1u);
            EXPECT_EQ(shownTexts()[0].rfind("The file " + refused + " cannot be kept with the chart: ", 0), 0u);
        }
    }
}

VX_DB_SUITE(ChosenDataFileDb);
