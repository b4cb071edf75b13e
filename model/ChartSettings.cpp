#include "model/ChartSettings.h"

#include "db/Database.h"
#include "db/Preferences.h"

float CH_TDEPTH = 0.0f;
float CH_BDEPTH = 1.0f;
char CH_UNITS = 'M';
float CH_SCALE = -1.0f;
int CH_WELL = -1;
int CH_SCALET = 0;
int CH_SNAPPNG = 0;
float CH_CLWDTH = 16.0f;
float CH_LMARGIN = 0.0f;
float CH_TMARGIN = 0.0f;
float CH_HHEIGHT = 70.0f;
float CH_PANELHD = 70.0f;
int CH_CORECR = 0;
int CH_OTHERCR = 0;
int CH_IGDCLI = 0;
int CH_MONOLTH = 0;
int CH_SPCLINE = 1;
int CH_THFR = 0;
int CH_WLOGPP = 0;
float CHRTTIMUL = 1.0f;
int SYN_SCH = 0;
int ASYN_SCH = 0;
int INTERP_ID = 0;
int chartDepthMode = 0;
std::string chartFontFace = "Arial";

namespace {

int intPref(int user, const char* key, int fallback)
{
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

} // namespace

void loadChartSettings(int user)
{
    // In the order the main window reads its preferences.
    CH_LMARGIN = floatPref(user, "CH_LMARGIN", 0.0f);
    CH_TMARGIN = floatPref(user, "CH_TMARGIN", 0.0f);
    CH_SPCLINE = intPref(user, "CH_SPCLINE", 1);
    CH_THFR = intPref(user, "CH_THFR", 0);
    CH_TDEPTH = floatPref(user, "CH_TDEPTH", 0.0f);
    CH_BDEPTH = floatPref(user, "CH_BDEPTH", 1.0f);
    CH_SCALE = floatPref(user, "CH_SCALE", -1.0f);
    CH_SCALET = intPref(user, "CH_SCALET", 0);
    CH_WELL = intPref(user, "CH_WELL", -1);
    CH_CLWDTH = floatPref(user, "CH_CLWDTH", 16.0f);
    if (CH_CLWDTH > 3000.0f)
        CH_CLWDTH = 16.0f;
    CH_UNITS = intPref(user, "CH_UNITS", 1) ? 'M' : 'F';
    CH_SNAPPNG = intPref(user, "CH_SNAPPNG", 0);
    CH_MONOLTH = intPref(user, "CH_MONOLTH", 0);
    CH_CORECR = intPref(user, "CH_CORECR", 0);
    CH_OTHERCR = intPref(user, "CH_OTHERCR", 0);
    CH_PANELHD = floatPref(user, "CH_PANELHD", 70.0f);
    CH_HHEIGHT = floatPref(user, "CH_HHEIGHT", 70.0f);
    if (tableExists("SYNSCH")) {
        SYN_SCH = intPref(user, "SYN_SCH", 1);
        ASYN_SCH = intPref(user, "ASYN_SCH", 1);
    } else {
        SYN_SCH = 0;
        ASYN_SCH = 0;
    }
    CH_WLOGPP = intPref(user, "CH_WLOGPP", 0);
    INTERP_ID = intPref(user, "INTERP_ID", 0);
    CH_IGDCLI = intPref(user, "CH_IGDCLI", 0);
    CHRTTIMUL = floatPref(user, "CHRTTIMUL", 1.0f);
}
