#pragma once
// The program-wide settings of the open chart. Start-up seeds them from the
// user's preferences (loadChartSettings); a chart load replaces some of them
// from its stored row, and the chart and panel dialogs change them.
#include <string>

extern double CH_TDEPTH;    // top depth, metres
extern double CH_BDEPTH;    // base depth
extern char CH_UNITS;       // 'M' metres or 'F' feet (preference: non-zero gives 'M')
extern double CH_SCALE;     // n of 1:n; -1 none
extern int CH_WELL;         // chart well id; -1 none
extern int CH_SCALET;       // scale type: 0 measured, 1 TVD, 2 equally spaced, 3 age
extern int CH_SNAPPNG;      // snap level
extern float CH_CLWDTH;     // default column width, mm
extern float CH_LMARGIN;    // left page margin, mm
extern float CH_TMARGIN;    // top page margin, mm
extern float CH_HHEIGHT;    // the chart's header height, mm
extern float CH_PANELHD;    // panel header height, mm
// The panel header heights the program takes, mm: the preferences refuse
// others, and a stored chart's height outside them is not adopted.
constexpr float minimumPanelHeader = 50.0f;
constexpr float maximumPanelHeader = 350.0f;
extern int CH_CORECR;       // core-to-log corrections for core samples
extern int CH_OTHERCR;      // the same for cutting samples
extern int CH_IGDCLI;       // suppress correlation lines through IGD panels
extern int CH_MONOLTH;      // monochrome lithology
extern int CH_SPCLINE;      // duplicate correlation lines across age gaps
extern int CH_THFR;         // bold panel outlines
extern int CH_WLOGPP;       // wireline log files in the project's sub-folder
extern float CHRTTIMUL;     // title font multiplier
extern int SYN_SCH;         // synonymy scheme id
extern int ASYN_SCH;        // second synonymy scheme id
extern int INTERP_ID;       // interpretation version id
extern int chartDepthMode;  // 0 measured, 1 TVD, 2 equally spaced, 3 age
extern std::string chartFontFace;

// Reads every chart preference of start-up (these settings and those of
// model/StartupPreferences.h); a key without a usable value gives the built-in
// default. The synonymy schemes are read only when the SYNSCH table exists,
// else they are 0; VXLOGTPL is probed on the way.
void loadChartSettings(int userId);
