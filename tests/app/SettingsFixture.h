#pragma once
// A fresh database with the schema and one Super user, the program's
// connection on it, the application for the forms, scripted message boxes and
// a scripted colour chooser; the program-wide settings a test changes are put
// back afterwards.
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "platform/zapp/zColorSelForm.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

// Answers the colour chooser from a script: each entry a colour chosen, or
// none for a cancelled chooser; the colours it started with are kept.
class ScriptedColours : public zColorChooserService {
public:
    ScriptedColours();
    ~ScriptedColours() override;
    bool choose(zWindow* parent, zColor initial, zColor& chosen) override;
    void choose(zColor colour) { answers_.push_back({true, colour}); }
    void cancel() { answers_.push_back({false, zColor()}); }
    std::vector<zColor> started;

private:
    struct Answer {
        bool ok;
        zColor colour;
    };
    std::deque<Answer> answers_;
    zColorChooserService* previous_;
};

class SettingsTest : public ::testing::TestWithParam<DbKind> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rows through the program's connection, and through another process.
    std::vector<std::string> rows(const std::string& sql, int columns);
    std::vector<std::string> peek(const std::string& sql, int columns);
    // Where a test leaves an image of a form it drove (when asked to).
    static std::string imagePath(const std::string& name);

    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<ScriptedMessages> boxes;
    std::unique_ptr<ScriptedColours> colours;

private:
    struct Saved;
    std::shared_ptr<Saved> saved_;
};
