// Closing the main window with its questions, the About box and the chart manager.
#include "app/window/WMain.h"

#include "app/window/DAbout.h"
#include "app/charts/DChartManager.h"
#include "chart/PanelList.h"
#include "chart/panelDefaults.h"
#include "db/Database.h"
#include "db/Login.h"
#include "db/Preferences.h"
#include "db/Transaction.h"
#include "model/StartupPreferences.h"
#include "platform/zapp/zMessage.h"

int WMain::kill()
{
    // The window system may ask again once the user has agreed (quitting
    // closes every window): nothing is asked or written twice.
    if (closeAgreed_)
        return 0;
    if (confirmDataModified())
        return 1;
    if (chartDocument && chartDocument->isModified()) {
        zMessage question(this, "Save changes to chart :\n\n" + shownChartName(), "Exit Welldeck",
                          MB_YESNOCANCEL | MB_ICONQUESTION);
        if (question.isCancel())
            return 1;
        // A save that did not store the chart keeps the program open, so
        // that the changes are not lost.
        if (question.isYes() && !saveChart())
            return 1;
    }
    if (!fatalDbError) {
        // What the user changed in this run is stored, and said once when it cannot be.
        OnePreferenceMessage once;
        panelDefaults.save();
        // A value set earlier whose write failed is stored now, at the latest.
        storeUserPrefsNotStored(currentUser.user_id);
        putUserPref(currentUser.user_id, "WSEARCH", WSEARCH);
        putUserPrefInt(currentUser.user_id, "CH_SHOWDP", CH_SHOWDP);
        commitOrRollBack();
    }
    closeAgreed_ = true;
    return 0;
}

int WMain::exitApp(zCommandEvt*)
{
    close();
    return 1;
}

int WMain::about(zCommandEvt*)
{
    DAbout dialog(this);
    dialog.run();
    return 1;
}

int WMain::manageCharts(zCommandEvt*)
{
    DChartManager dialog(this);
    dialog.run();
    return 1;
}
