/*
 * Stores a copy of each listed variable in a closure that writes it back, and runs the closures at
 * the end. A setting neither listed here nor passed to keep() stays as a test left it.
 */
#include "tests/support/SettingsGuard.h"

#include "db/Database.h"
#include "db/Login.h"
#include "model/ChartSettings.h"
#include "model/EventDictionary.h"
#include "model/Sample.h"
#include "model/StartupPreferences.h"

SettingsGuard::SettingsGuard()
{
    // Chart settings.
    keep(chartSettings);
    // Start-up preferences and what start-up probes.
    keep(CH_ENVCOLW, CH_TXCOLW, CH_TXSTCO, CH_BORDER, CH_BLANK, CH_SHOWDP, CH_LITHSCH, CH_COMCOL, CH_COMFNT,
         CH_LTHCOLW, CH_MSYN, CH_LOGCOLW, CH_LOGPDG, CH_LOGNGD, CH_LOGDGI, CH_WLOGTR, CH_WLOGDR, CH_LOGFLT,
         CH_WNLDIR, CH_PROJECT, CH_DEFPUB, WSEARCH, CH_FITPAGE, snapStep, patternDetail, logTemplateTraces,
         geodeticDatumColumn, plotEndsColumn);
    // Session.
    keep(currentUser, wellsMasterExists, sampleTops, taxonIdPrefix, tablePrefix, fatalDbError,
         disciplineSplitFlags, wellTopPrefix, wellBasePrefix, standardTopPrefix, standardBasePrefix);
}

SettingsGuard::~SettingsGuard()
{
    // Backwards, so that a variable kept twice ends with the value saved first.
    for (auto it = restores_.rbegin(); it != restores_.rend(); ++it)
        (*it)();
}
