/*
 * Builds a fresh demo database for each test, then starts the application and main window on it
 * through a connection string. Teardown undoes this in reverse, so the window goes before the
 * application and database it uses.
 */
#pragma once
// The main window logged in on the demo fixture's database, with the panel
// kinds registered and the message boxes scripted.
#include "chart/PanelKind.h"
#include "db/Database.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/support/DemoFixture.h"

#include <memory>
#include <string>

class DemoMainWindowTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        programApplication();
        demo = std::make_unique<DemoFixture>(GetParam());
        ASSERT_TRUE(demo->built());
        demo->database().disconnect();
        registerPanelKinds();
        app = std::make_unique<AppWithArguments>(demo->database().dsn() + " UID= PWD= PFX= SID=ADM SPD=");
        boxes = std::make_unique<ScriptedMessages>();
        main = std::make_unique<WMain>(nullptr, "Vantorix - Welldeck");
        app->app().setMainFrame(main.get());
        zApp::processEvents();
    }
    void TearDown() override
    {
        // TearDown also runs when the assertion in SetUp fails, and app is still null then. The
        // frame is a raw pointer, so it is detached before the window is destroyed.
        if (app)
            app->app().setMainFrame(nullptr);
        main.reset();
        boxes.reset();
        app.reset();
        clearPanelKinds();
        demo.reset();
    }
    // The id of the stored chart of that name.
    static int chartNamed(const std::string& name)
    {
        // Stays -1 when no row matches; if several share the name, the last row fetched wins.
        int id = -1;
        int slot = executeSql("SELECT chart_id FROM VXCHARTS WHERE name = " + quoteText(name));
        while (slot && fetchRow(slot) == 0)
            id = getColumnInt(slot, 1);
        closeStatement(slot);
        return id;
    }

    std::unique_ptr<DemoFixture> demo;
    std::unique_ptr<AppWithArguments> app;
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<WMain> main;
};
