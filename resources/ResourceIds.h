#pragma once
// The program's resource ids by name: commands (menu items, tool buttons and
// accelerators, whose status-line texts share their ids), menus, accelerator
// tables, dialog templates and the controls that code binds in them, strings,
// string lists, bitmaps and icons. Code, tests and the resource texts of this
// folder use the names; the kit's resource reader looks them up here.
// The header depends on nothing, so every layer may include it.
#include <string_view>

// X(name, id) for every named id.
#define VX_RESOURCE_IDS(X)                                                                                    \
    /* Commands of the main menu, in menu order. */                                                          \
    X(IDM_PAGE_MARGINS, 634)                                                                                 \
    X(IDM_PLOT, 635)                                                                                         \
    X(IDM_FIT_TO_PAGE, 636)                                                                                  \
    X(IDM_CHART_PREFERENCES, 638)                                                                            \
    X(IDM_GROUP_COLOURS, 639)                                                                                \
    X(IDM_MISC_COLOURS, 640)                                                                                 \
    X(IDM_LABEL_PREFERENCES, 641)                                                                            \
    X(IDM_SCALE_PREFERENCES, 642)                                                                            \
    X(IDM_EXIT_APP, 643)                                                                                     \
    X(IDM_NEW_CHART, 645)                                                                                    \
    X(IDM_OPEN_CHART, 646)                                                                                   \
    X(IDM_OPEN_TEMPLATE, 647)                                                                                \
    X(IDM_SAVE_CHART, 648)                                                                                   \
    X(IDM_SAVE_CHART_AS, 650)                                                                                \
    X(IDM_SAVE_TEMPLATE_AS, 651)                                                                             \
    X(IDM_EXPORT_METAFILE, 652)                                                                              \
    X(IDM_MANAGE_CHARTS, 653)                                                                                \
    X(IDM_MANAGE_TEMPLATES, 654)                                                                             \
    X(IDM_CHART_PROPERTIES, 655)                                                                             \
    X(IDM_REDRAW, 656)                                                                                       \
    X(IDM_INSERT_DEPTH_SCALE, 659)                                                                           \
    X(IDM_INSERT_VERTICAL_SCALE, 660)                                                                        \
    X(IDM_INSERT_HEADER, 661)                                                                                \
    X(IDM_INSERT_WELL_NAMES, 662)                                                                            \
    X(IDM_INSERT_CHART_KEY, 663)                                                                             \
    X(IDM_INSERT_BLANK, 664)                                                                                 \
    X(IDM_INSERT_BIOSTRATIGRAPHY, 665)                                                                       \
    X(IDM_INSERT_STRIPLOG, 666)                                                                              \
    X(IDM_INSERT_SAMPLES, 667)                                                                               \
    X(IDM_INSERT_LITHOLOGY, 6043)                                                                            \
    X(IDM_INSERT_LITHOSTRATIGRAPHY, 6027)                                                                    \
    X(IDM_INSERT_CHRONOSTRATIGRAPHY, 6029)                                                                   \
    X(IDM_INSERT_SEQUENCES, 6030)                                                                            \
    X(IDM_INSERT_BIOZONES, 6031)                                                                             \
    X(IDM_INSERT_PALAEOENVIRONMENTS, 6032)                                                                   \
    X(IDM_INSERT_BIOSTRAT_COMMENTS, 6044)                                                                    \
    X(IDM_INSERT_INTERVAL_COMMENTS, 6033)                                                                    \
    X(IDM_INSERT_EVENTS, 6045)                                                                               \
    X(IDM_INSERT_WIRELINE_LOGS, 677)                                                                         \
    X(IDM_INSERT_CORES, 678)                                                                                 \
    X(IDM_INSERT_CASING, 679)                                                                                \
    X(IDM_INSERT_MARKERS, 680)                                                                               \
    X(IDM_INSERT_SAMPLE_AGE, 681)                                                                            \
    X(IDM_INSERT_SAMPLE_LITHOLOGY, 682)                                                                      \
    X(IDM_INSERT_CHROMALOG, 6081)                                                                            \
    X(IDM_INSERT_TEMPLATE, 683)                                                                              \
    X(IDM_DELETE_PANELS, 684)                                                                                \
    X(IDM_PANEL_PROPERTIES, 685)                                                                             \
    X(IDM_REFRESH_PANELS, 686)                                                                               \
    X(IDM_DATA_MODE, 687)                                                                                    \
    X(IDM_SELECT_BY_WELL_OR_PANEL, 688)                                                                      \
    X(IDM_SHIFT_LEFT, 689)                                                                                   \
    X(IDM_SHIFT_RIGHT, 690)                                                                                  \
    X(IDM_ZOOM_IN, 692)                                                                                      \
    X(IDM_ZOOM_OUT, 693)                                                                                     \
    X(IDM_LITHOLOGY_PALETTE, 6034)                                                                           \
    X(IDM_UNPLOTTED_TAXA, 695)                                                                               \
    X(IDM_DELETE_EMPTY_BIO_PANELS, 696)                                                                      \
    X(IDM_CORRELATION_LINES, 697)                                                                            \
    X(IDM_HIDE_CORRELATION_LINES, 698)                                                                       \
    X(IDM_REFRESH_GROUPS, 6063)                                                                              \
    X(IDM_HELP_CONTENTS, 700)                                                                                \
    X(IDM_HELP_THIS_DIALOG, 701)                                                                             \
    X(IDM_ABOUT, 702)                                                                                        \
    /* Commands of the canvas's design-mode panel menu. */                                                   \
    X(IDM_POPUP_INSERT_DEPTH_SCALE, 706)                                                                     \
    X(IDM_POPUP_INSERT_VERTICAL_SCALE, 707)                                                                  \
    X(IDM_POPUP_INSERT_HEADER, 708)                                                                          \
    X(IDM_POPUP_INSERT_WELL_NAMES, 709)                                                                      \
    X(IDM_POPUP_INSERT_CHART_KEY, 710)                                                                       \
    X(IDM_POPUP_INSERT_BLANK, 711)                                                                           \
    X(IDM_POPUP_INSERT_BIOSTRATIGRAPHY, 712)                                                                 \
    X(IDM_POPUP_INSERT_STRIPLOG, 713)                                                                        \
    X(IDM_POPUP_INSERT_SAMPLES, 714)                                                                         \
    X(IDM_POPUP_INSERT_LITHOLOGY, 6046)                                                                      \
    X(IDM_POPUP_INSERT_LITHOSTRATIGRAPHY, 6048)                                                              \
    X(IDM_POPUP_INSERT_CHRONOSTRATIGRAPHY, 6049)                                                             \
    X(IDM_POPUP_INSERT_SEQUENCES, 6050)                                                                      \
    X(IDM_POPUP_INSERT_BIOZONES, 6051)                                                                       \
    X(IDM_POPUP_INSERT_PALAEOENVIRONMENTS, 6052)                                                             \
    X(IDM_POPUP_INSERT_BIOSTRAT_COMMENTS, 6053)                                                              \
    X(IDM_POPUP_INSERT_INTERVAL_COMMENTS, 6054)                                                              \
    X(IDM_POPUP_INSERT_EVENTS, 6055)                                                                         \
    X(IDM_POPUP_INSERT_WIRELINE_LOGS, 724)                                                                   \
    X(IDM_POPUP_INSERT_CORES, 725)                                                                           \
    X(IDM_POPUP_INSERT_CASING, 726)                                                                          \
    X(IDM_POPUP_INSERT_MARKERS, 727)                                                                         \
    X(IDM_POPUP_INSERT_SAMPLE_AGE, 728)                                                                      \
    X(IDM_POPUP_INSERT_SAMPLE_LITHOLOGY, 729)                                                                \
    X(IDM_POPUP_INSERT_CHROMALOG, 6082)                                                                      \
    X(IDM_POPUP_INSERT_TEMPLATE, 730)                                                                        \
    X(IDM_POPUP_DELETE_PANELS, 731)                                                                          \
    X(IDM_POPUP_PANEL_PROPERTIES, 732)                                                                       \
    X(IDM_POPUP_REFRESH_PANELS, 733)                                                                         \
    X(IDM_POPUP_DATA_MODE, 734)                                                                              \
    X(IDM_POPUP_SHIFT_LEFT, 735)                                                                             \
    X(IDM_POPUP_SHIFT_RIGHT, 736)                                                                            \
    /* Commands of the data-mode menus: interpreted lithology, zones, events. */                             \
    X(IDM_LITH_DELETE_GRAIN_SIZE_PROFILE, 739)                                                               \
    X(IDM_LITH_FILL_BACKGROUND, 740)                                                                         \
    X(IDM_LITH_SAVE_PANEL_DATA, 741)                                                                         \
    X(IDM_LITH_ENTER_DESIGN_MODE, 742)                                                                       \
    X(IDM_INTERVAL_EDIT, 745)                                                                                \
    X(IDM_INTERVAL_DELETE_GRAIN_SIZE_PROFILE, 746)                                                           \
    X(IDM_INTERVAL_CORRELATE_TOP, 747)                                                                       \
    X(IDM_INTERVAL_CORRELATE_BASE, 748)                                                                      \
    X(IDM_INTERVAL_CORRELATION_LINES, 749)                                                                   \
    X(IDM_INTERVAL_SAVE_PANEL_DATA, 750)                                                                     \
    X(IDM_INTERVAL_ENTER_DESIGN_MODE, 751)                                                                   \
    X(IDM_EVENT_PICK_LOC, 764)                                                                               \
    X(IDM_EVENT_DELETE_LOC, 765)                                                                             \
    X(IDM_EVENT_LOC_PROPERTIES, 766)                                                                         \
    X(IDM_EVENT_SAVE_PANEL_DATA, 767)                                                                        \
    X(IDM_EVENT_ENTER_DESIGN_MODE, 768)                                                                      \
    /* Menus and accelerator tables. */                                                                      \
    X(IDR_MAIN_MENU, 632)                                                                                    \
    X(IDR_MAIN_ACCELERATORS, 500)                                                                            \
    /* Dialog templates and their controls. */                                                               \
    X(IDD_MAIN_CLIENT, 612)                                                                                  \
    X(IDC_CANVAS, 100)                                                                                       \
    X(IDD_MAIN_TOOLS, 613)                                                                                   \
    X(IDC_DISPLAY_SCALE, 101)                                                                                \
    X(IDC_SELECTION_LABEL, 102)                                                                              \
    X(IDC_WELL_FIELD, 801)                                                                                   \
    X(IDC_DEPTH_FIELD, 802)                                                                                  \
    X(IDC_SIZE_FIELD, 803)                                                                                   \
    X(IDC_READOUT_FIELD, 911)                                                                                \
    /* Controls that every panel properties dialog shares. */                                                \
    X(IDC_PANEL_TITLE, 105)                                                                                  \
    X(IDC_TOP_DEPTH, 106)                                                                                    \
    X(IDC_BASE_DEPTH, 107)                                                                                   \
    X(IDC_SCALE, 108)                                                                                        \
    X(IDC_CHOOSE_WELL, 113)                                                                                  \
    X(IDC_WELL_NAME, 115)                                                                                    \
    X(IDC_PANEL_WIDTH, 117)                                                                                  \
    X(IDC_VERSION_NAME, 133)                                                                                 \
    X(IDC_CHOOSE_VERSION, 134)                                                                               \
    X(IDC_FONT_SIZE, 135)                                                                                    \
    /* The depth key's properties. */                                                                        \
    X(IDD_DEPTH_KEY, 542)                                                                                    \
    X(IDC_DEPTH_KEY_WIDTH, 109)                                                                              \
    X(IDC_SHOW_TERMINAL_DEPTH, 110)                                                                          \
    X(IDC_CHART_UNITS, 111)                                                                                  \
    X(IDC_ALTERNATIVE_UNITS, 112)                                                                            \
    X(IDC_DEPTH_KEY_HELP, 114)                                                                               \
    X(IDC_AGE_LABEL, 116)                                                                                    \
    X(IDC_SHOW_SEA_BED, 6058)                                                                                \
    X(IDC_SHOW_SEA_LEVEL, 6059)                                                                              \
    /* Strings and string lists (the status-line texts use the command ids). */                              \
    X(IDS_APP_TITLE, 525)                                                                                    \
    X(IDL_LABEL_TABLE_HEADINGS, 540)                                                                         \
    /* Bitmaps of the tool buttons, and icons. */                                                            \
    X(IDB_NEW_CHART, 501)                                                                                    \
    X(IDB_SAVE_CHART, 502)                                                                                   \
    X(IDB_OPEN_CHART, 503)                                                                                   \
    X(IDB_PLOT, 504)                                                                                         \
    X(IDB_ZOOM_IN, 505)                                                                                      \
    X(IDB_ZOOM_OUT, 506)                                                                                     \
    X(IDB_SHIFT_LEFT, 507)                                                                                   \
    X(IDB_SHIFT_RIGHT, 508)                                                                                  \
    X(IDB_DELETE_PANELS, 509)                                                                                \
    X(IDB_PANEL_PROPERTIES, 510)                                                                             \
    X(IDB_DATA_MODE, 511)                                                                                    \
    X(IDB_REDRAW, 512)                                                                                       \
    X(IDB_LITHOLOGY_PALETTE, 513)                                                                            \
    X(IDB_HELP_CONTENTS, 514)                                                                                \
    X(IDB_SELECT_BY_WELL_OR_PANEL, 515)                                                                      \
    X(IDI_MAIN, 100)

enum ResourceId : int {
#define VX_RESOURCE_ID_CONSTANT(name, id) name = id,
    VX_RESOURCE_IDS(VX_RESOURCE_ID_CONSTANT)
#undef VX_RESOURCE_ID_CONSTANT
};

struct ResourceName {
    std::string_view name;
    int id;
};

inline constexpr ResourceName resourceNames[] = {
#define VX_RESOURCE_ID_NAME(name, id) {#name, id},
    VX_RESOURCE_IDS(VX_RESOURCE_ID_NAME)
#undef VX_RESOURCE_ID_NAME
};

// The id of a name of this header; false when there is no such name.
constexpr bool resourceIdByName(std::string_view name, int& id)
{
    for (const ResourceName& r : resourceNames)
        if (r.name == name) {
            id = r.id;
            return true;
        }
    return false;
}
