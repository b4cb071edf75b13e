#pragma once
// The large demo (vxdemo --size large --sqlite FILE), too slow to build in
// every run: its file is the one VX_TEST_LARGE_DEMO names. A session opens it
// as the program's connection with the administrator logged in and the
// panel kinds registered, and leaves nothing of it behind.
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/WellList.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/ScriptedMessages.h"

#include <cstdlib>
#include <string>

// The large demo's file; null when none is named.
inline const char* largeDemoFile()
{
    const char* file = std::getenv("VX_TEST_LARGE_DEMO");
    return file && *file ? file : nullptr;
}

class LargeDemoSession {
public:
    explicit LargeDemoSession(const std::string& file)
    {
        opened_ = openConnection(("DRIVER=SQLite3;Database=" + file + ";Timeout=10000").c_str()) && detectDbmsKind();
        currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 64};
        registerPanelKinds();
    }
    ~LargeDemoSession()
    {
        clearPanelKinds();
        wellList.deleteWells();
        rollbackTransaction();
    }
    LargeDemoSession(const LargeDemoSession&) = delete;
    LargeDemoSession& operator=(const LargeDemoSession&) = delete;

    bool opened() const { return opened_; }
    ScriptedMessages messages;

private:
    KeptChartSettings kept_;
    bool opened_ = false;
};
