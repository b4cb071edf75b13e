/*
 * Sets up and drives application tests: it seeds a database, starts the application from a command
 * line, answers dialogs and reads back stored preferences. The database is left disconnected after
 * seeding, and later statements restore whichever connection state they found. Preference rows
 * become maps, so a snapshot taken before an action can be compared with one taken after it.
 */
#include "tests/app/AppTestSupport.h"

#include "app/templates/DSelectTemplate.h"
#include "app/wells/Dwsearch3.h"
#include "db/Database.h"
#include "platform/zapp/zTable.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <sstream>

zApp& programApplication()
{
    // Static, like the name and array below, so the arguments outlive this call along with the
    // application built from them.
    static int argc = 1;
    static char name[] = "vx_test_app";
    static char* argv[] = {name, nullptr};
    // Lives as long as the process: the toolkit cannot be torn down at exit.
    static zApp* app = new zApp(argc, argv);
    return *app;
}

AppDatabase::AppDatabase(DbKind kind) : db_(kind)
{
    db_.exec("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (1, 'Administrator', 'ADM', 'M', 8)");
    db_.exec("INSERT INTO USERDEF (user_id, name, abr, disc, user_priv) VALUES (2, 'Jane Palyno', 'JP', 'P', 0)");
    db_.exec("INSERT INTO PREF_SYSTEM (pref_key, pref_value) VALUES ('sampletops', 'false')");
    db_.disconnect();
}

std::string AppDatabase::connectionText(const std::string& abbreviation) const
{
    return db_.dsn() + " UID= PWD= PFX= SID=" + abbreviation + " SPD=";
}

void AppDatabase::exec(const std::string& sql)
{
    // An already open connection is used and left open; otherwise one is opened for this statement
    // alone.
    bool was = isConnected();
    if (!was)
        db_.connect();
    db_.exec(sql);
    if (!was)
        db_.disconnect();
}

AppWithArguments::AppWithArguments(const std::string& commandLine)
{
    programApplication();
    words_.push_back("vxchart");
    std::istringstream in(commandLine);
    for (std::string w; in >> w;)
        words_.push_back(w);
    // Pointers are taken only once every word is in place, since a growing vector may move its
    // strings and leave earlier pointers dangling.
    for (auto& w : words_)
        argv_.push_back(w.data());
    // The closing null is not counted: the text "a b" gives argc_ 3 and four entries in argv_.
    argv_.push_back(nullptr);
    argc_ = static_cast<int>(words_.size());
    app_ = std::make_unique<zApp>(argc_, argv_.data());
}

void insertTwoWells(AppDatabase& db)
{
    db.exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1234, 'E-1')");
    db.exec("INSERT INTO WELLS (well_code, well_name, type) VALUES ('E-1', 'Elevation One', 'O')");
    db.exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (77, 'W-7')");
    db.exec("INSERT INTO WELLS (well_code, well_name, type) VALUES ('W-7', 'Wildcat Seven', 'W')");
}

std::map<std::string, std::string> userPreferences(int userId)
{
    std::map<std::string, std::string> prefs;
    for (const auto& row : queryRows("SELECT pref_key, pref_value FROM PREF_USER WHERE user_id=" +
                                         std::to_string(userId), 2)) {
        // Splits at the first bar only, so a value may itself contain bars: "k|a|b" gives key "k"
        // and value "a|b".
        auto bar = row.find('|');
        prefs[row.substr(0, bar)] = row.substr(bar + 1);
    }
    return prefs;
}

std::map<std::string, std::string> everyUserPreference(const std::string& connectString)
{
    const std::string sql = "SELECT user_id, pref_key, pref_value FROM PREF_USER";
    std::map<std::string, std::string> stored;
    for (const std::string& row : connectString.empty() ? queryRows(sql, 3) : peekRows(connectString, 3, sql)) {
        // For "2|units|M" the bars are at 1 and 7, which gives the key "2 units" and the value
        // "M".
        const std::size_t first = row.find('|'), second = row.find('|', first + 1);
        stored[row.substr(0, first) + " " + row.substr(first + 1, second - first - 1)] = row.substr(second + 1);
    }
    return stored;
}

std::vector<std::string> changedPreferences(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& after)
{
    std::vector<std::string> changed;
    // Walks the earlier snapshot only, in key order; a key since removed is reported as "(none)".
    for (const auto& [key, value] : before) {
        const auto it = after.find(key);
        if (it == after.end() || it->second != value)
            changed.push_back(key + ": " + value + " -> " + (it == after.end() ? "(none)" : it->second));
    }
    return changed;
}

void answerOpenTemplate(zFormDialog& form, int wellId, const std::string& listedTemplate,
                        const std::function<void()>& beforeOk)
{
    // The search dialog is answered in a call of its own, which ends here without running
    // beforeOk.
    if (auto* search = dynamic_cast<Dwsearch3*>(&form)) {
        static_cast<zPushButton*>(search->control(IDC_SEARCH_BLANK))->press();
        static_cast<zPushButton*>(search->control(IDC_SEARCH_RUN))->press();
        for (std::size_t r = 0; r < search->values.rows.size(); ++r)
            if (search->values.rows[r].wellId == wellId)
                search->results()->doubleClickCell(static_cast<int>(r), 0);
        return;
    }
    // The reference cast throws std::bad_cast on any other kind of dialog.
    auto& open = dynamic_cast<DSelectTemplate&>(form);
    static_cast<zPushButton*>(open.control(IDC_CHOOSE_WELL))->press();
    auto* list = static_cast<zListBox*>(open.control(IDC_TEMPLATE_LIST));
    // Without a matching text the list's selection is left as it was.
    for (int i = 0; i < list->count(); ++i)
        if (list->textAt(i) == listedTemplate)
            list->selection(i);
    static_cast<zComboBox*>(open.control(IDC_SCALE))->selection(0);
    if (beforeOk)
        beforeOk();
    open.pressOk();
}
