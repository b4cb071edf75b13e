#pragma once
// The large demo (vxdemo --size large --sqlite FILE), too slow to build in
// every run: where VX_TEST_LARGE_DEMO names its SQLite file, open as the
// program's connection for as long as this lives, logged in as its
// administrator, with the chart settings an open changes put back and the
// messages scripted; what it read is put away and its transaction ended.
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartTaxa.h"
#include "model/WellList.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/ScriptedMessages.h"

#include <cstdlib>
#include <string>

class LargeDemo {
public:
    // The file's name; empty where none is named.
    static std::string file()
    {
        const char* named = std::getenv("VX_TEST_LARGE_DEMO");
        return named ? named : "";
    }

    LargeDemo()
    {
        opened_ = openConnection(("DRIVER=SQLite3;Database=" + file() + ";Timeout=10000").c_str()) &&
                  detectDbmsKind();
        currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 64};
        registerPanelKinds();
    }
    ~LargeDemo()
    {
        clearPanelKinds();
        wellList.deleteWells();
        releaseChartTaxa();
        rollbackTransaction();
    }
    LargeDemo(const LargeDemo&) = delete;
    LargeDemo& operator=(const LargeDemo&) = delete;

    bool opened() const { return opened_; }

private:
    KeptChartSettings kept_;

public:
    ScriptedMessages messages;

private:
    bool opened_ = false;
};
