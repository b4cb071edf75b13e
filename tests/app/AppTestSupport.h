#pragma once
// Test support for the program's start-up: a database with the schema and
// two users without preferences, the application object made with a
// connection text as its command line, and small query helpers.
#include "platform/zapp/zApp.h"
#include "tests/support/SchemaFixture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One application object for the whole test program (owns the toolkit).
zApp& programApplication();

class AppDatabase {
public:
    explicit AppDatabase(DbKind kind);
    TestDatabase& db() { return db_; }
    // "<dsn> UID= PWD= PFX= SID=<abr> SPD=".
    std::string connectionText(const std::string& abbreviation = "ADM") const;
    // Runs statements on a connection of its own (the program's is closed).
    void exec(const std::string& sql);

private:
    SchemaDatabase db_;
};

// An application object whose command line is the text's words.
class AppWithArguments {
public:
    explicit AppWithArguments(const std::string& commandLine);
    zApp& app() { return *app_; }

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_;
    int argc_ = 0;
    std::unique_ptr<zApp> app_;
};

// Two wells: 1234 "Elevation One" (code E-1, an elevation well) and 77
// "Wildcat Seven" (code W-7).
void insertTwoWells(AppDatabase& db);

// The user's PREF_USER rows as key -> value.
std::map<std::string, std::string> userPreferences(int userId);
// Every user's PREF_USER rows as "user key" -> value, read through the
// program's connection, or through another one on the connect string given.
std::map<std::string, std::string> everyUserPreference(const std::string& connectString = "");
// The values of `before` that `after` does not hold as they were, each as
// "user key: was -> now" (rows added are none of them).
std::vector<std::string> changedPreferences(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& after);

class zFormDialog;
// Answers the Open Template dialog, and the well search it opens, as a user
// does: the well chosen by its id in the search's results, the template by
// its listed text, the first scale; then `beforeOk` runs and OK is pressed.
void answerOpenTemplate(zFormDialog& form, int wellId, const std::string& listedTemplate,
                        const std::function<void()>& beforeOk = {});
