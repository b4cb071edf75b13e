#include "tests/app/AppTestSupport.h"

#include "db/Database.h"

#include <gtest/gtest.h>

#include <sstream>

zApp& programApplication()
{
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
    for (auto& w : words_)
        argv_.push_back(w.data());
    argv_.push_back(nullptr);
    argc_ = static_cast<int>(words_.size());
    app_ = std::make_unique<zApp>(argc_, argv_.data());
}

std::map<std::string, std::string> userPreferences(int userId)
{
    std::map<std::string, std::string> prefs;
    for (const auto& row : queryRows("SELECT pref_key, pref_value FROM PREF_USER WHERE user_id=" +
                                         std::to_string(userId), 2)) {
        auto bar = row.find('|');
        prefs[row.substr(0, bar)] = row.substr(bar + 1);
    }
    return prefs;
}
