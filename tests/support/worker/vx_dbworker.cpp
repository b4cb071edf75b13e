// A second program on the same database, for the tests of locks and
// concurrent writers. Each operation prints one line: "stored <what>" when it
// showed no box and said it succeeded, else "failed <what>: <box texts>".
//
//   vx_dbworker <connect string> prefs <user id> <key prefix> <count>
//   vx_dbworker <connect string> members <group id> <first species id> <last species id>
//   vx_dbworker <connect string> lithology <well id>
//   vx_dbworker <connect string> hold <seconds> <statement>... [then <statement>...]
//       runs the statements, prints "holding", keeps the transaction open for
//       the given time, runs the statements after "then" in the same
//       transaction (printing "went on" or "refused: <driver's text>"), then
//       rolls it back.
//   vx_dbworker <connect string> commit <statement>...
//       runs the statements and commits them: another user's change.
#include "db/Database.h"
#include "db/Preferences.h"
#include "model/IGDBase.h"
#include "model/IGDList.h"
#include "model/IGDTypes.h"
#include "model/Txgroup.h"
#include "model/Well.h"
#include "platform/zapp/zMessage.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

class RecordedBoxes : public zMessageService {
public:
    int show(const zMessageRequest& request) override
    {
        texts.push_back(request.text);
        return IDOK;
    }
    std::vector<std::string> texts;
};

RecordedBoxes boxes;

void say(const std::string& what, bool succeeded)
{
    if (succeeded && boxes.texts.empty()) {
        std::printf("stored %s\n", what.c_str());
    } else {
        std::string all;
        for (const auto& t : boxes.texts)
            all += (all.empty() ? "" : " / ") + t;
        for (auto& c : all)
            if (c == '\n')
                c = ' ';
        std::printf("failed %s: %s\n", what.c_str(), all.c_str());
    }
    std::fflush(stdout);
    boxes.texts.clear();
}

int usage()
{
    std::fprintf(stderr, "usage: vx_dbworker <connect string> prefs|members|lithology|hold ...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    setMessageService(&boxes);
    if (!openConnection(argv[1])) {
        std::fprintf(stderr, "cannot connect: %s\n", getDbErrorText().c_str());
        return 1;
    }
    detectDbmsKind();
    std::string task = argv[2];
    std::vector<std::string> args(argv + 3, argv + argc);

    if (task == "prefs" && args.size() == 3) {
        int user = std::atoi(args[0].c_str());
        int count = std::atoi(args[2].c_str());
        for (int i = 1; i <= count; ++i) {
            std::string key = args[1] + std::to_string(i);
            bool put = putUserPref(user, key, "value " + std::to_string(i)) == 1;
            say("pref " + key, put && commitWork());
        }
    } else if (task == "members" && args.size() == 3) {
        Txgroup group(std::atoi(args[0].c_str()), 0);
        for (int id = std::atoi(args[1].c_str()); id <= std::atoi(args[2].c_str()); ++id) {
            group.addMember(id, 1);
            say("member " + std::to_string(id), true);
        }
    } else if (task == "lithology" && args.size() == 1) {
        Well well(std::atoi(args[0].c_str()));
        IGDList lith(IGD_INTERVAL_LITHOLOGY, 1, 1, &well, 'M', 0, 0);
        lith.rewind();
        auto* first = static_cast<IGDBase*>(lith.next());
        bool saved = false;
        if (first) {
            first->setTop(first->getTop() - 0.25f);
            lith.setModified(1);
            saved = lith.saveLithology(0);
        }
        say("lithology", saved);
    } else if (task == "hold" && args.size() >= 2) {
        std::size_t later = 1;
        while (later < args.size() && args[later] != "then")
            ++later;
        for (std::size_t i = 1; i < later; ++i) {
            std::string error;
            if (!executeSchemaStatement(args[i], &error)) {
                std::fprintf(stderr, "%s\n%s\n", args[i].c_str(), error.c_str());
                return 1;
            }
        }
        std::printf("holding\n");
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(std::atof(args[0].c_str()) * 1000)));
        if (later < args.size()) {
            std::string error;
            bool wentOn = true;
            for (std::size_t i = later + 1; i < args.size() && wentOn; ++i)
                wentOn = executeSchemaStatement(args[i], &error);
            std::printf(wentOn ? "went on\n" : "refused: %s\n", error.c_str());
            std::fflush(stdout);
        }
        rollbackTransaction();
    } else if (task == "commit" && !args.empty()) {
        bool done = true;
        for (const std::string& statement : args) {
            std::string error;
            if (done && !executeSchemaStatement(statement, &error)) {
                std::fprintf(stderr, "%s\n%s\n", statement.c_str(), error.c_str());
                done = false;
            }
        }
        say("commit", done && commitTransaction());
    } else {
        return usage();
    }
    disconnectDatabase();
    return 0;
}
