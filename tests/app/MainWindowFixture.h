#pragma once
// A logged-in main window on a fresh database, for the tests of its parts.
#include "app/window/WMain.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <memory>

class MainWindowTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override
    {
        data = std::make_unique<AppDatabase>(GetParam());
        prepare(*data);
        app = std::make_unique<AppWithArguments>(data->connectionText());
        boxes = std::make_unique<ScriptedMessages>();
        main = std::make_unique<WMain>(nullptr, "Vantorix - Welldeck");
        // As the application main does after making the window.
        app->app().setMainFrame(main.get());
        app->app().loadAccelerator(500);
    }
    void TearDown() override
    {
        app->app().setMainFrame(nullptr);
        main.reset();
        boxes.reset();
        app.reset();
        data.reset();
    }
    // Rows the test needs before the window starts.
    virtual void prepare(AppDatabase&) {}

    std::unique_ptr<AppDatabase> data;
    std::unique_ptr<AppWithArguments> app;
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<WMain> main;
};
