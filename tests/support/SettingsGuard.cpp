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
    keep(CH_TDEPTH, CH_BDEPTH, CH_UNITS, CH_SCALE, CH_WELL, CH_SCALET, CH_SNAPPNG, CH_CLWDTH, CH_LMARGIN,
         CH_TMARGIN, CH_HHEIGHT, CH_PANELHD, CH_CORECR, CH_OTHERCR, CH_IGDCLI, CH_MONOLTH, CH_SPCLINE, CH_THFR,
         CH_WLOGPP, CHRTTIMUL, SYN_SCH, ASYN_SCH, INTERP_ID, chartDepthMode, chartFontFace);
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
    for (auto it = restores_.rbegin(); it != restores_.rend(); ++it)
        (*it)();
}
