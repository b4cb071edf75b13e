/*
 * Defines the program-wide preference variables with the values they hold until other code assigns
 * them, and maps a snap level to its step.
 */
#include "model/StartupPreferences.h"

float CH_ENVCOLW = 5.0f;
float CH_TXCOLW = 3.5f;
float CH_TXSTCO = 30.0f;
int CH_BORDER = 0;
float CH_BLANK = 5.0f;
int CH_SHOWDP = 1;
int CH_LITHSCH = 1;
float CH_COMCOL = 60.0f;
float CH_COMFNT = 2.0f;
float CH_LTHCOLW = 30.0f;
int CH_MSYN = 0;
float CH_LOGCOLW = 50.0f;
int CH_LOGPDG = 1;
int CH_LOGNGD = 0;
float CH_LOGDGI = 100.0f;
int CH_WLOGTR = 1;
int CH_WLOGDR = 2;
float CH_LOGFLT = 0.0f;
std::string CH_WNLDIR = "logs\\";
std::string CH_PROJECT;
int CH_DEFPUB = 1;
std::string WSEARCH = "%|%|%|%|";
int CH_FITPAGE = 0;

float snapStep = 0.0f;
int patternDetail = 1;

bool logTemplateTraces = false;
bool geodeticDatumColumn = false;
bool plotEndsColumn = false;

float snapStepForIndex(int level)
{
    switch (level) {
    case 0: return 0.0f;
    case 2: return 1.0f;
    case 3: return 2.0f;
    case 4: return 5.0f;
    case 5: return 10.0f;
    case 6: return 50.0f;
    // Level 1 has no case of its own and lands here with the unknown levels: 1, -1 and 7 all give
    // 0.5.
    default: return 0.5f;
    }
}
