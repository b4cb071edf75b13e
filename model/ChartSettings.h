#pragma once
// The program-wide settings of the open chart. Start-up seeds them from the
// user's preferences (loadChartSettings); a chart load replaces some of them
// from its stored row, the panels it makes set others, and the chart and
// panel dialogs change them. They are held in one record, chartSettings, so
// that an open or a template insert that is refused puts back every one of
// them at once; the names below are that record's members.
#include <string>

// The bands of colour behind the zone columns: one chart-wide set that every
// blank panel stores, and the last one read sets.
struct BackgroundBandSettings {
    static constexpr int maxSchemes = 5;
    int enabled = 0;         // bands on
    int igdType = 3;         // the zones banded (chronostratigraphy at first)
    int highestLevel = 1;    // hierarchy levels up to this one
    int schemeIds[maxSchemes] = {0, 0, 0, 0, 0};   // biozone schemes banded (0 none)
    int spare = 0;           // stored with the others; nothing reads it

    // A biozone of this scheme may be banded.
    bool hasScheme(int schemeId) const
    {
        for (int id : schemeIds)
            if (id == schemeId)
                return true;
        return false;
    }
    bool operator==(const BackgroundBandSettings&) const = default;
};

// Each setting: its type, its name and its value before any preference is read.
#define VX_CHART_SETTINGS(X)                                                                                   \
    X(double, CH_TDEPTH, 0.0)       /* top depth, metres */                                                    \
    X(double, CH_BDEPTH, 1.0)       /* base depth */                                                           \
    X(char, CH_UNITS, 'M')          /* 'M' metres or 'F' feet (preference: non-zero gives 'M') */              \
    X(double, CH_SCALE, -1.0)       /* n of 1:n; -1 none */                                                    \
    X(int, CH_WELL, -1)             /* chart well id; -1 none */                                               \
    X(int, CH_SCALET, 0)            /* scale type: 0 measured, 1 TVD, 2 equally spaced, 3 age */               \
    X(int, CH_SNAPPNG, 0)           /* snap level */                                                           \
    X(float, CH_CLWDTH, 16.0f)      /* default column width, mm */                                             \
    X(float, CH_LMARGIN, 0.0f)      /* left page margin, mm */                                                 \
    X(float, CH_TMARGIN, 0.0f)      /* top page margin, mm */                                                  \
    X(float, CH_HHEIGHT, 70.0f)     /* the chart's header height, mm */                                        \
    X(float, CH_PANELHD, 70.0f)     /* panel header height, mm */                                              \
    X(int, CH_CORECR, 0)            /* core-to-log corrections for core samples */                             \
    X(int, CH_OTHERCR, 0)           /* the same for cutting samples */                                         \
    X(int, CH_IGDCLI, 0)            /* suppress correlation lines through IGD panels */                        \
    X(int, CH_MONOLTH, 0)           /* monochrome lithology */                                                 \
    X(int, CH_SPCLINE, 1)           /* duplicate correlation lines across age gaps */                          \
    X(int, CH_THFR, 0)              /* bold panel outlines */                                                  \
    X(int, CH_WLOGPP, 0)            /* wireline log files in the project's sub-folder */                       \
    X(float, CHRTTIMUL, 1.0f)       /* title font multiplier */                                                \
    X(int, SYN_SCH, 0)              /* synonymy scheme id */                                                   \
    X(int, ASYN_SCH, 0)             /* second synonymy scheme id */                                            \
    X(int, INTERP_ID, 0)            /* interpretation version id */                                            \
    X(std::string, chartFontFace, "Arial")                                                                     \
    X(BackgroundBandSettings, backgroundBandSettings, {})                                                      \
    X(int, colourThreshold, 170)    /* background band colours lose this much saturation of 255 */

struct ChartSettings {
#define VX_SETTING_MEMBER(type, name, start) type name = start;
    VX_CHART_SETTINGS(VX_SETTING_MEMBER)
#undef VX_SETTING_MEMBER

    bool operator==(const ChartSettings&) const = default;

    // Calls visit(name, member pointer) for every setting, in the order above.
    template <typename Visit>
    static void forEachSetting(Visit&& visit)
    {
#define VX_SETTING_VISIT(type, name, start) visit(#name, &ChartSettings::name);
        VX_CHART_SETTINGS(VX_SETTING_VISIT)
#undef VX_SETTING_VISIT
    }
};

extern ChartSettings chartSettings;

#define VX_SETTING_REFERENCE(type, name, start) extern type& name;
VX_CHART_SETTINGS(VX_SETTING_REFERENCE)
#undef VX_SETTING_REFERENCE

// The panel header heights the program takes, mm: the preferences refuse
// others, and a stored chart's height outside them is not adopted.
constexpr float minimumPanelHeader = 50.0f;
constexpr float maximumPanelHeader = 350.0f;

// Reads every chart preference of start-up (these settings and those of
// model/StartupPreferences.h); a key without a usable value gives the built-in
// default. The synonymy schemes are read only when the SYNSCH table exists,
// else they are 0; VXLOGTPL is probed on the way.
void loadChartSettings(int userId);
