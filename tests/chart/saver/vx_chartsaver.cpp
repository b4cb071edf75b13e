// Saves new charts or templates one after another on its own connection and
// prints each save's result and the id it stored under: the other program in
// the storage tests that save at the same time.
//
//   vx_chartsaver <connect string> <tag> <count> chart|template [shared]
//
// Every save has three note panels titled "<tag>-<n>-p<k>"; a chart's project
// is the tag and its name "chart <n>", a template's name "<tag> <n>". With
// "shared" every program uses the same names: project "shared", template
// names "shared <n>".
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/StartupPreferences.h"
#include "tests/chart/NoteKind.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: vx_chartsaver <connect string> <tag> <count> chart|template\n");
        return 2;
    }
    if (!openConnection(argv[1]) || !detectDbmsKind()) {
        std::fprintf(stderr, "cannot connect: %s\n", getDbErrorText().c_str());
        return 1;
    }
    const std::string tag = argv[2];
    const int count = std::atoi(argv[3]);
    const bool templates = std::string(argv[4]) == "template";
    const std::string names = argc > 5 && std::string(argv[5]) == "shared" ? "shared" : tag;
    currentUser = ProgramUser{1, "Administrator", "ADM", 'M', 8};
    plotEndsColumn = true;
    logTemplateTraces = true;
    registerNoteKind();

    for (int n = 0; n < count; ++n) {
        PanelList document;
        for (int k = 0; k < 3; ++k) {
            NotePanel* panel = notePanel(tag + "-" + std::to_string(n) + "-p" + std::to_string(k), 0);
            panel->panelNumber = k;
            panel->traces = {tag + " trace " + std::to_string(n)};
            document.insertPanel(panel);
        }
        int result = templates ? document.saveTemplate(-2, "ADM", 0, names + " " + std::to_string(n))
                               : document.saveChart(-2, 0, "ADM", names, "chart " + std::to_string(n));
        int id = templates ? document.templateId() : document.chartId();
        std::printf("%d %d\n", result, id);
        std::fflush(stdout);
    }
    disconnectDatabase();
    return 0;
}
