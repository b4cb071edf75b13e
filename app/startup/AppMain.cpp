/*
 * Runs the program from start to exit code and owns the one help object. runProgram() makes the
 * application and hands it to appMain(), which registers panel kinds, dialogs and callbacks,
 * checks for another instance, and only then builds the main window and enters the message loop.
 * The other functions are helpers for dialogs and the start-up code.
 */
#include "app/startup/AppMain.h"

#include "app/settings/DChartProperties.h"
#include "app/wells/Dwsearch3.h"
#include "app/window/WMain.h"
#include "chart/PanelKind.h"
#include "dialogs/DTaxonPicks.h"
#include "dialogs/PanelDialog.h"
#include "platform/win/InstanceLock.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zControls.h"
#include "platform/zapp/zHelp.h"
#include "platform/zapp/zIntlContext.h"
#include "platform/zapp/zMessage.h"
#include "platform/zapp/zResources.h"
#include "resources/ResourceIds.h"

#include <cstdlib>
#include <memory>

namespace {

std::unique_ptr<zHelp>& help()
{
    // Made on first use, so it does not depend on the order in which static objects are
    // initialised. It holds null until createHelp() runs.
    static std::unique_ptr<zHelp> object;
    return object;
}

} // namespace

std::string defaultConnectionText() { return VXCHART_DEFAULT_CONNECTION; }

int runProgram(int argc, char** argv)
{
    auto* app = new zApp(argc, argv);
    appMain(app);
    // Read before the application object is deleted.
    int code = app->exitCode();
    delete app;
    return code;
}

void appMain(zApp* app)
{
    initIntPack();
    registerPanelKinds();
    registerPanelDialogs();
    registerWellSearch();
    setSynonymSchemePicker(pickSynonymScheme);
    setPanelDialogHelp([](int topic) {
        if (zHelp* h = helpObject())
            h->showTopic(topic);
    });
    app->setDefaultDlgFontWeight(defaultFontWeight());
    // Runs before the main window exists, so answering No ends the process without one having
    // appeared.
    checkSingleInstance("vxchart1-7");
    WMain* main = new WMain(nullptr, loadString(IDS_APP_TITLE));
    app->setMainFrame(main);
    app->loadAccelerator(IDR_MAIN_ACCELERATORS);
    app->go();
    // Detaches the frame first, so the application does not keep a pointer to a deleted window.
    app->setMainFrame(nullptr);
    delete main;
}

void checkSingleInstance(const char* name)
{
    // A null name skips the lock altogether, and only AlreadyHeld asks the question; other lock
    // results let the program start.
    if (name && acquireInstanceLock(name) == InstanceLockResult::AlreadyHeld) {
        zMessage question(nullptr, "This application is already running.\nCreate new instance?", "Vantorix",
                          MB_YESNO | MB_ICONQUESTION);
        if (question.isNo())
            std::exit(0);
    }
    zIntlContext::setDefault(zIntlContext('.', ','));
}

// A second call replaces the object and destroys the earlier one, so pointers from helpObject()
// should not be kept.
void createHelp(const std::string& helpFile) { help() = std::make_unique<zHelp>(helpFile); }

zHelp* helpObject() { return help().get(); }

void bindHelpButton(zWindow* dialog, int buttonId, long topic)
{
    if (auto* button = dynamic_cast<zPushButton*>(dialog->control(buttonId)))
        button->setHandler([topic] {
            if (zHelp* h = helpObject())
                h->showTopic(topic);
            return 0;
        });
}

int defaultFontWeight() { return 400; }
int defaultTableRowHeight() { return 60; }
int identityLong(int value) { return value; }
