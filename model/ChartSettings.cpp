/*
 * Holds the single chartSettings record, binds a global name to each of its members and fills them
 * from a user's preferences. loadChartSettings reads each key through a small helper that supplies
 * the fallback, then corrects or derives a few values from what it read. It also sets variables
 * outside the record, such as CH_ENVCOLW and snapStep, so putting back a saved copy of the record
 * does not put those back.
 */
#include "model/ChartSettings.h"

#include "db/Database.h"
#include "db/Preferences.h"
#include "model/StartupPreferences.h"

ChartSettings chartSettings;

// Each name is a reference and not a copy: assigning CH_SCALE changes chartSettings.CH_SCALE. A
// setting added to VX_CHART_SETTINGS gets its definition here without another edit.
#define VX_SETTING_DEFINITION(type, name, start) type& name = chartSettings.name;
VX_CHART_SETTINGS(VX_SETTING_DEFINITION)
#undef VX_SETTING_DEFINITION

namespace {

int intPref(int user, const char* key, int fallback)
{
    // The fallback goes in before the call, so it is what comes back when the getter stores
    // nothing; the other helpers work alike.
    int v = fallback;
    getUserPrefInt(user, key, v);
    return v;
}

float floatPref(int user, const char* key, float fallback)
{
    float v = fallback;
    getUserPrefFloat(user, key, v);
    return v;
}

double doublePref(int user, const char* key, double fallback)
{
    double v = fallback;
    getUserPrefDouble(user, key, v);
    return v;
}

std::string textPref(int user, const char* key, const std::string& fallback)
{
    std::string v = fallback;
    getUserPref(user, key, v);
    return v;
}

} // namespace

void loadChartSettings(int user)
{
    // In the order of the main window's start-up.
    CH_ENVCOLW = floatPref(user, "CH_ENVCOLW", 5.0f);
    CH_TXCOLW = floatPref(user, "CH_TXCOLW", 3.5f);
    CH_TXSTCO = floatPref(user, "CH_TXSTCO", 30.0f);
    CH_LMARGIN = floatPref(user, "CH_LMARGIN", 0.0f);
    CH_TMARGIN = floatPref(user, "CH_TMARGIN", 0.0f);
    CH_BORDER = intPref(user, "CH_BORDER", 0);
    CH_SPCLINE = intPref(user, "CH_SPCLINE", 1);
    CH_THFR = intPref(user, "CH_THFR", 0);
    CH_BLANK = floatPref(user, "CH_BLANK", 5.0f);
    CH_TDEPTH = doublePref(user, "CH_TDEPTH", 0.0);
    CH_BDEPTH = doublePref(user, "CH_BDEPTH", 1.0);
    CH_SHOWDP = intPref(user, "CH_SHOWDP", 1);
    CH_SCALE = doublePref(user, "CH_SCALE", -1.0);
    CH_SCALET = intPref(user, "CH_SCALET", 0);
    CH_WELL = intPref(user, "CH_WELL", -1);
    CH_CLWDTH = floatPref(user, "CH_CLWDTH", 16.0f);
    // A width above the limit is replaced by the default, not cut to the limit: 3000 stays, 3001
    // becomes 16.
    if (CH_CLWDTH > 3000.0f)
        CH_CLWDTH = 16.0f;
    // The preference is a number but the setting a letter: 0 gives 'F', and any other value, or a
    // missing key, gives 'M'.
    CH_UNITS = intPref(user, "CH_UNITS", 1) ? 'M' : 'F';
    CH_SNAPPNG = intPref(user, "CH_SNAPPNG", 0);
    // Derived from CH_SNAPPNG, so it has to follow that read.
    snapStep = snapStepForIndex(CH_SNAPPNG);
    CH_MONOLTH = intPref(user, "CH_MONOLTH", 0);
    CH_CORECR = intPref(user, "CH_CORECR", 0);
    CH_OTHERCR = intPref(user, "CH_OTHERCR", 0);
    CH_PANELHD = floatPref(user, "CH_PANELHD", 70.0f);
    CH_HHEIGHT = floatPref(user, "CH_HHEIGHT", 70.0f);
    CH_LITHSCH = intPref(user, "CH_LITHSCH", 1);
    CH_COMCOL = floatPref(user, "CH_COMCOL", 60.0f);
    CH_COMFNT = floatPref(user, "CH_COMFNT", 2.0f);
    CH_LTHCOLW = floatPref(user, "CH_LTHCOLW", 30.0f);
    if (tableExists("SYNSCH")) {
        SYN_SCH = intPref(user, "SYN_SCH", 1);
        ASYN_SCH = intPref(user, "ASYN_SCH", 1);
        CH_MSYN = intPref(user, "CH_MSYN", 0);
    } else {
        // Set outright, so a further load does not keep scheme ids from an earlier one.
        SYN_SCH = 0;
        ASYN_SCH = 0;
        CH_MSYN = 0;
    }
    CH_LOGCOLW = floatPref(user, "CH_LOGCOLW", 50.0f);
    CH_LOGPDG = intPref(user, "CH_LOGPDG", 1);
    CH_LOGNGD = intPref(user, "CH_LOGNGD", 0);
    CH_LOGDGI = floatPref(user, "CH_LOGDGI", 100.0f);
    CH_WLOGTR = intPref(user, "CH_WLOGTR", 1);
    CH_WLOGDR = intPref(user, "CH_WLOGDR", 2);
    CH_WLOGPP = intPref(user, "CH_WLOGPP", 0);
    CH_LOGFLT = floatPref(user, "CH_LOGFLT", 0.0f);
    // The default must be in place before the call, which takes two keys and the variable itself.
    CH_WNLDIR = "logs\\";
    getUserPrefText(user, "CH_WNLDIR", "CH_UXLDIR", CH_WNLDIR);
    logTemplateTraces = tableExists("VXLOGTPL");
    CH_PROJECT = textPref(user, "CH_PROJECT", "");
    CH_DEFPUB = intPref(user, "CH_DEFPUB", 1);
    WSEARCH = textPref(user, "WSEARCH", "%|%|%|%|");
    INTERP_ID = intPref(user, "INTERP_ID", 0);
    CH_IGDCLI = intPref(user, "CH_IGDCLI", 0);
    CHRTTIMUL = floatPref(user, "CHRTTIMUL", 1.0f);
    CH_FITPAGE = intPref(user, "CH_FITPAGE", 0);
}
