#pragma once
// The user's chart preferences that start-up reads besides the chart settings
// of model/ChartSettings.h, held program-wide under their preference keys, and
// the optional tables and columns that start-up probes.
#include <string>

extern float CH_ENVCOLW;     // width of a new palaeoenvironment panel, mm
extern float CH_TXCOLW;      // default taxon column width, mm
extern float CH_TXSTCO;      // sawtooth gaps above this many mm are truncated
extern int CH_BORDER;        // plot a chart border
extern float CH_BLANK;       // width of a new blank panel, mm
extern int CH_SHOWDP;        // last "Plot depths/ages" choice of the zone panel dialogs
extern int CH_LITHSCH;       // lithology scheme of the patterns
extern float CH_COMCOL;      // width of a new comments panel, mm
extern float CH_COMFNT;      // font size of the comments panels
extern float CH_LTHCOLW;     // width of a new interpreted lithology panel, mm
extern int CH_MSYN;          // merge the data of junior synonyms
extern float CH_LOGCOLW;     // width of a new wireline log panel, mm
extern int CH_LOGPDG;        // wireline log depth guides
extern int CH_LOGNGD;        // the wireline log dialog starts with "No Grid"
extern float CH_LOGDGI;      // wireline log depth-guide interval
extern int CH_WLOGTR;        // column-title row of a wireline log file
extern int CH_WLOGDR;        // data start row of a wireline log file
extern float CH_LOGFLT;      // wireline log percent filter
extern std::string CH_WNLDIR;   // wireline log folder
extern std::string CH_PROJECT;  // project of the last chart
extern int CH_DEFPUB;        // new charts are public by default
extern std::string WSEARCH;  // last well search criteria
extern int CH_FITPAGE;       // fit the chart to one printed page

// The snap step of the snap level CH_SNAPPNG, in the units of the panel edited.
extern float snapStep;
// 0 for level 0, 0.5, 1, 2, 5, 10 and 50 for levels 1 to 6, 0.5 for any other.
float snapStepForIndex(int level);

// 1 while lithology patterns are drawn with their full detail; the canvas
// turns it off above zoom factor 3.
extern int patternDetail;

// Probed at start-up.
extern bool logTemplateTraces;   // table VXLOGTPL: templates keep their log traces
extern bool geodeticDatumColumn; // column GEODATUM of WELLS
extern bool plotEndsColumn;      // column PLOTENDS of VXCHCLIN
