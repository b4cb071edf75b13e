/*
 * Holds one list of names and numbers as a macro and expands it twice: into the constants that
 * code uses, and into a table that finds a number by its name at run time. Both come from the same
 * list, so an id added or changed there reaches the two together and they cannot drift apart. The
 * lookup walks that table. A name belongs to one id, but an id may have several names, since
 * dialogs reuse control numbers and different kinds of resource are numbered separately; there is
 * therefore no single name to find for a number.
 */
#pragma once
// The program's resource ids by name: commands (menu items, tool buttons and
// accelerators, whose status-line texts share their ids), menus, accelerator
// tables, dialog templates and the controls that code binds in them, strings,
// string lists, bitmaps and icons. Code, tests and the resource texts of this
// folder use the names; the kit's resource reader looks them up here.
// The header depends on nothing, so every layer may include it.
#include <string_view>

// X(name, id) for every named id.
#define VX_RESOURCE_IDS(X)                                                                                   \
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
    X(IDR_DESIGN_POPUP, 703)                                                                                 \
    X(IDR_LITHOLOGY_POPUP, 737)                                                                              \
    X(IDR_INTERVAL_POPUP, 743)                                                                               \
    X(IDR_EVENT_POPUP, 762)                                                                                  \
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
    /* The wait form. */                                                                                     \
    X(IDD_WAIT_FORM, 562)                                                                                    \
    X(IDC_WAIT_FRAME, 129)                                                                                   \
    X(IDC_WAIT_PROGRESS, 300)                                                                                \
    X(IDC_WAIT_TEXT, 301)                                                                                    \
    /* Saving a chart. */                                                                                    \
    X(IDD_SAVE_CHART, 573)                                                                                   \
    X(IDC_SAVE_PROJECT, 354)                                                                                 \
    X(IDC_SAVE_CHOOSE_PROJECT, 355)                                                                          \
    X(IDC_SAVE_NAME, 356)                                                                                    \
    X(IDC_SAVE_PRIVATE, 357)                                                                                 \
    X(IDC_SAVE_PUBLIC, 358)                                                                                  \
    X(IDC_SAVE_HELP, 359)                                                                                    \
    /* Opening a chart. */                                                                                   \
    X(IDD_OPEN_CHART, 574)                                                                                   \
    X(IDC_OPEN_PROJECT, 360)                                                                                 \
    X(IDC_OPEN_CHOOSE_PROJECT, 361)                                                                          \
    X(IDC_OPEN_NAME, 362)                                                                                    \
    X(IDC_OPEN_WELL_NAME, 363)                                                                               \
    X(IDC_OPEN_PRIVATE, 364)                                                                                 \
    X(IDC_OPEN_PUBLIC, 365)                                                                                  \
    X(IDC_OPEN_SINGLE_WELL, 366)                                                                             \
    X(IDC_OPEN_MULTI_WELL, 367)                                                                              \
    X(IDC_OPEN_ALL_CHARTS, 368)                                                                              \
    X(IDC_OPEN_BLANK, 369)                                                                                   \
    X(IDC_OPEN_HELP, 370)                                                                                    \
    X(IDC_CHART_SEARCH, 371)                                                                                 \
    X(IDC_CHART_TABLE, 372)                                                                                  \
    X(IDC_OPEN_BY_DATE, 373)                                                                                 \
    /* Renaming a chart and choosing a project. */                                                           \
    X(IDD_RENAME_CHART, 577)                                                                                 \
    X(IDC_RENAME_OLD_PROJECT, 477)                                                                           \
    X(IDC_RENAME_OLD_NAME, 351)                                                                              \
    X(IDC_RENAME_PROJECT, 478)                                                                               \
    X(IDC_RENAME_NAME, 352)                                                                                  \
    X(IDC_RENAME_HELP, 479)                                                                                  \
    X(IDD_SELECT_PROJECT, 578)                                                                               \
    X(IDC_PROJECT_LIST, 480)                                                                                 \
    /* The blank panel's properties. */                                                                      \
    X(IDD_BLANK_PANEL, 543)                                                                                  \
    X(IDC_ALLOW_LINE_LABELS, 118)                                                                            \
    X(IDC_DRAW_BACKGROUNDS, 119)                                                                             \
    X(IDC_BACKGROUND_TYPE, 120)                                                                              \
    X(IDC_BACKGROUND_LEVEL, 121)                                                                             \
    X(IDC_COLOUR_THRESHOLD, 122)                                                                             \
    X(IDC_BACKGROUND_TYPE_LABEL, 123)                                                                        \
    X(IDC_BACKGROUND_LEVEL_LABEL, 124)                                                                       \
    X(IDC_COLOUR_THRESHOLD_LABEL, 125)                                                                       \
    X(IDC_BLANK_HELP, 114)                                                                                   \
    X(IDC_BACKGROUND_SCHEMES, 6004)                                                                          \
    X(IDC_ADD_SCHEME, 6005)                                                                                  \
    X(IDC_REMOVE_SCHEME, 6006)                                                                               \
    X(IDC_BACKGROUND_SCHEMES_LABEL, 6064)                                                                    \
    X(IDL_BACKGROUND_TYPES, 527)                                                                             \
    /* Controls the band panels' dialogs share (chart key, header, well names). */                           \
    X(IDC_PLOT_AT_TOP, 221)                                                                                  \
    X(IDC_BAND_HEIGHT, 223)                                                                                  \
    X(IDC_DRAW_BORDER, 224)                                                                                  \
    X(IDC_BAND_TITLE, 233)                                                                                   \
    /* The chart key's properties. */                                                                        \
    X(IDD_CHART_KEY, 555)                                                                                    \
    X(IDC_KEY_HORIZONTAL, 231)                                                                               \
    X(IDC_KEY_VERTICAL, 232)                                                                                 \
    X(IDC_KEY_BASE_LITHOLOGY, 234)                                                                           \
    X(IDC_KEY_QUALIFIERS, 235)                                                                               \
    X(IDC_KEY_ACCESSORIES, 236)                                                                              \
    X(IDC_KEY_STRINGERS, 237)                                                                                \
    X(IDC_KEY_CORRELATION_LINES, 238)                                                                        \
    X(IDC_KEY_UNPLACED_TEXT, 239)                                                                            \
    X(IDC_KEY_BOUNDARIES, 240)                                                                               \
    X(IDC_KEY_ABUNDANCES, 241)                                                                               \
    X(IDC_KEY_SAMPLING, 242)                                                                                 \
    X(IDC_KEY_TAXON_OCCURRENCES, 6077)                                                                       \
    X(IDC_CHART_KEY_HELP, 243)                                                                               \
    /* The header's properties and its free-format texts. */                                                 \
    X(IDD_HEADER_PANEL, 553)                                                                                 \
    X(IDC_SINGLE_WELL, 205)                                                                                  \
    X(IDC_FREE_FORMAT, 206)                                                                                  \
    X(IDC_FREE_FORMAT_TEXTS, 207)                                                                            \
    X(IDC_BOLD_CENTRE, 208)                                                                                  \
    X(IDC_CENTRE_SIZE, 209)                                                                                  \
    X(IDC_SHOW_SPUD_COMPLETION, 210)                                                                         \
    X(IDC_SHOW_OPERATOR, 211)                                                                                \
    X(IDC_SHOW_WELL_CODE, 212)                                                                               \
    X(IDC_SHOW_PROJECT, 213)                                                                                 \
    X(IDC_SHOW_LAT_LONG, 214)                                                                                \
    X(IDC_SHOW_DESCRIPTION, 215)                                                                             \
    X(IDC_HEADER_TITLE, 217)                                                                                 \
    X(IDC_HEADER_SUB_TITLE, 218)                                                                             \
    X(IDC_HEADER_AUTHOR, 219)                                                                                \
    X(IDC_ENCLOSURE_TEXT, 220)                                                                               \
    X(IDC_PLOT_AT_BASE, 222)                                                                                 \
    X(IDC_HEADER_HELP, 225)                                                                                  \
    X(IDC_HEADER_WELL_NAME, 226)                                                                             \
    X(IDC_PLOT_BOLD, 227)                                                                                    \
    X(IDC_PLOT_ON_RIGHT, 228)                                                                                \
    X(IDC_HEADER_ROOM, 250)                                                                                  \
    X(IDD_FREE_FORMAT_HEADER, 554)                                                                           \
    X(IDC_DESCRIPTIVE_TEXT, 229)                                                                             \
    X(IDC_CENTRE_TITLE, 230)                                                                                 \
    /* The well name panel's properties. */                                                                  \
    X(IDD_WELL_NAME_PANEL, 556)                                                                              \
    X(IDC_NAMES_HORIZONTAL, 244)                                                                             \
    X(IDC_NAMES_VERTICAL, 245)                                                                               \
    X(IDC_CALCULATE, 247)                                                                                    \
    X(IDC_USE_WELL_CODE, 248)                                                                                \
    X(IDC_WELL_NAME_HELP, 249)                                                                               \
    /* The zone column dialogs: chronostratigraphy, biozones, lithostratigraphy. */                          \
    X(IDD_CHRONOSTRATIGRAPHY, 546)                                                                           \
    X(IDD_BIOZONES, 547)                                                                                     \
    X(IDD_LITHOSTRATIGRAPHY, 549)                                                                            \
    X(IDC_COLUMNS_GROUP, 129)                                                                                \
    X(IDC_PLOT_BOUNDARY_VALUES, 138)                                                                         \
    X(IDC_PLOT_ABBREVIATIONS, 139)                                                                           \
    X(IDC_VERTICAL_TEXT, 140)                                                                                \
    X(IDC_BACKGROUND_COLOURS, 141)                                                                           \
    X(IDC_CHRONOSTRATIGRAPHY_HELP, 142)                                                                      \
    X(IDC_APPEND_VERSION_NAME, 144)                                                                          \
    X(IDC_SCHEME_COLUMN, 145)                                                                                \
    X(IDC_BIOZONES_HELP, 149)                                                                                \
    X(IDC_PLOT_ANALYST, 150)                                                                                 \
    X(IDC_LITHOSTRATIGRAPHY_HELP, 188)                                                                       \
    X(IDC_SCHEME_LIST, 6004)                                                                                 \
    X(IDC_DELETE_SCHEME, 6006)                                                                               \
    X(IDC_LEVEL_COLUMN_1, 6008)                                                                              \
    X(IDC_LEVEL_COLUMN_2, 6009)                                                                              \
    X(IDC_LEVEL_COLUMN_3, 6010)                                                                              \
    X(IDC_LEVEL_COLUMN_4, 6011)                                                                              \
    X(IDC_LEVEL_COLUMN_5, 6012)                                                                              \
    X(IDC_LEVEL_COLUMN_6, 6013)                                                                              \
    X(IDC_LEVEL_COLUMN_7, 6014)                                                                              \
    X(IDC_LEVEL_COLUMN_8, 6015)                                                                              \
    /* The version and biozone scheme pickers. */                                                            \
    X(IDD_SELECT_VERSION, 589)                                                                               \
    X(IDC_VERSION_LIST, 535)                                                                                 \
    X(IDC_VERSION_OK, 481)                                                                                   \
    X(IDD_SELECT_SCHEME, 6007)                                                                               \
    X(IDC_SCHEME_CHOICES, 6004)                                                                              \
    /* Printing, the chart manager and the About box. */                                                     \
    X(IDD_PRINT_PROGRESS, 545)                                                                               \
    X(IDC_PRINT_FRAME, 546)                                                                                  \
    X(IDC_PRINT_TEXT, 547)                                                                                   \
    X(IDC_PRINT_PAGE, 548)                                                                                   \
    X(IDC_PRINT_BAND, 549)                                                                                   \
    X(IDD_ABOUT, 541)                                                                                        \
    X(IDC_ABOUT_PRODUCT, 102)                                                                                \
    X(IDC_ABOUT_PICTURE, 103)                                                                                \
    X(IDC_ABOUT_VERSION, 104)                                                                                \
    X(IDD_CHART_MANAGER, 575)                                                                                \
    X(IDC_CHARTS_PROJECT, 374)                                                                               \
    X(IDC_CHARTS_CHOOSE_PROJECT, 375)                                                                        \
    X(IDC_CHARTS_NAME, 376)                                                                                  \
    X(IDC_CHARTS_WELL_NAME, 377)                                                                             \
    X(IDC_CHARTS_MULTI_WELL, 378)                                                                            \
    X(IDC_CHARTS_BLANK, 379)                                                                                 \
    X(IDC_CHARTS_RENAME, 380)                                                                                \
    X(IDC_CHARTS_PUBLIC, 381)                                                                                \
    X(IDC_CHARTS_PRIVATE, 382)                                                                               \
    X(IDC_CHARTS_DELETE, 383)                                                                                \
    X(IDC_CHARTS_HELP, 384)                                                                                  \
    /* Strings and string lists (the status-line texts use the command ids). */                              \
    X(IDS_APP_TITLE, 525)                                                                                    \
    X(IDL_CHART_TABLE_HEADINGS, 534)                                                                         \
    X(IDL_LABEL_TABLE_HEADINGS, 540)                                                                         \
    X(IDL_MANAGER_TABLE_HEADINGS, 535)                                                                       \
    X(IDD_LITH_TOOLS, 557)                                                                               \
    X(IDC_LITH_SWATCHES, 250)                                                                            \
    X(IDC_LITH_DESCRIPTION, 12001)                                                                       \
    X(IDC_LITH_SPACER, 12200)                                                                            \
    X(IDC_LITHOTYPE, 251)                                                                                \
    X(IDC_LITH_TOP, 252)                                                                                 \
    X(IDC_LITH_BASE, 253)                                                                                \
    X(IDC_LITH_DEPTH, 254)                                                                               \
    X(IDC_LITH_PERCENT, 255)                                                                             \
    X(IDC_STRINGER_SIZE, 256)                                                                            \
    X(IDC_LITH_TOP_LABEL, 257)                                                                           \
    X(IDC_LITH_BASE_LABEL, 258)                                                                          \
    X(IDC_LITH_DEPTH_LABEL, 259)                                                                         \
    X(IDC_LITH_PERCENT_LABEL, 260)                                                                       \
    X(IDC_STRINGER_SIZE_LABEL, 261)                                                                      \
    X(IDL_LITHOTYPES, 528)                                                                               \
    X(IDL_STRINGER_SIZES, 529)                                                                           \
    X(IDD_PLOT_ILITH, 550)                                                                               \
    X(IDC_ILITH_CLASTIC, 6024)                                                                           \
    X(IDC_ILITH_CARBONATE, 6025)                                                                         \
    X(IDC_ILITH_WIRELINE, 193)                                                                           \
    X(IDC_ILITH_CORE, 194)                                                                               \
    X(IDC_ILITH_AS_TEXT, 189)                                                                            \
    X(IDC_ILITH_MAIN, 190)                                                                               \
    X(IDC_ILITH_QUALIFIERS, 191)                                                                         \
    X(IDC_ILITH_GRAIN_SIZE, 192)                                                                         \
    X(IDC_ILITH_HELP, 195)                                                                               \
    X(IDD_CORES, 565)                                                                                    \
    X(IDD_CASING, 566)                                                                                   \
    X(IDD_MARKERS, 587)                                                                                  \
    X(IDC_CORES_HELP, 325)                                                                               \
    X(IDC_CASING_HELP, 326)                                                                              \
    X(IDC_MARKERS_HELP, 496)                                                                             \
    X(IDD_VERT_SCALE, 601)                                                                               \
    X(IDC_VSCALE_WIDTH, 109)                                                                             \
    X(IDC_VSCALE_TVD, 616)                                                                               \
    X(IDC_VSCALE_TWT, 617)                                                                               \
    X(IDC_VSCALE_HELP, 114)                                                                              \
    X(IDD_SAMPLE_LITHOLOGY, 602)                                                                         \
    X(IDC_SLITH_HEIGHT, 618)                                                                             \
    X(IDC_SLITH_DETAILS, 129)                                                                            \
    X(IDC_SLITH_HELP, 195)                                                                               \
    X(IDD_PLOT_CHLOG, 6078)                                                                              \
    X(IDC_CHLOG_TITLE, 302)                                                                              \
    X(IDC_CHLOG_FILE, 6079)                                                                              \
    X(IDC_CHLOG_CHOOSE_FILE, 6080)                                                                       \
    X(IDD_SEQUENCE, 564)                                                                                 \
    X(IDC_SEQ_VERTICAL_TEXT, 317)                                                                        \
    X(IDC_SEQ_PICK_WIDTH, 318)                                                                           \
    X(IDC_SEQ_PLOT_PICKS, 319)                                                                           \
    X(IDC_SEQ_PICK_AGES, 320)                                                                            \
    X(IDC_SEQ_USE_COLOUR, 321)                                                                           \
    X(IDC_SEQ_USE_LINES, 322)                                                                            \
    X(IDC_SEQ_USE_NEITHER, 323)                                                                          \
    X(IDC_SEQ_HELP, 324)                                                                                 \
    X(IDC_SEQ_PLOT_UNITS, 6016)                                                                          \
    X(IDC_SEQ_PLOT_SUB_UNITS, 6017)                                                                      \
    X(IDD_SAMPLES, 594)                                                                                  \
    X(IDC_SMP_WELL_NAME, 226)                                                                            \
    X(IDC_SMP_DISCIPLINE_GROUP, 216)                                                                     \
    X(IDC_SMP_MICRO, 561)                                                                                \
    X(IDC_SMP_NANNO, 562)                                                                                \
    X(IDC_SMP_PALY, 563)                                                                                 \
    X(IDC_SMP_MACRO, 564)                                                                                \
    X(IDC_SMP_KEY, 565)                                                                                  \
    X(IDC_SMP_COLUMN_GROUP, 129)                                                                         \
    X(IDC_SMP_DEPTH, 566)                                                                                \
    X(IDC_SMP_LABEL, 567)                                                                                \
    X(IDC_SMP_UNSHIFTED, 568)                                                                            \
    X(IDC_SMP_ANALYST, 569)                                                                              \
    X(IDC_SMP_BARREN, 570)                                                                               \
    X(IDC_SMP_TOP_BASE, 571)                                                                             \
    X(IDC_SMP_ADJUST, 572)                                                                               \
    X(IDC_SMP_COLOURS, 444)                                                                              \
    X(IDC_SMP_SYMBOLS, 573)                                                                              \
    X(IDC_SMP_TEXT, 574)                                                                                 \
    X(IDC_SMP_HELP, 575)                                                                                 \
    X(IDD_PANEL_GROUP, 604)                                                                              \
    X(IDC_PANEL_GROUP_HELP, 142)                                                                         \
    X(IDD_COMMENTS, 563)                                                                                 \
    X(IDC_COM_TITLE, 302)                                                                                \
    X(IDC_COM_MACRO, 303)                                                                                \
    X(IDC_COM_PALY, 304)                                                                                 \
    X(IDC_COM_MICRO, 305)                                                                                \
    X(IDC_COM_NANNO, 306)                                                                                \
    X(IDC_COM_EVENTS, 307)                                                                               \
    X(IDC_COM_COLOURS, 308)                                                                              \
    X(IDC_COM_SAMPLES, 309)                                                                              \
    X(IDC_COM_TICKS, 310)                                                                                \
    X(IDC_COM_DEPTH_RANGES, 311)                                                                         \
    X(IDC_COM_ALL_ANALYSTS, 312)                                                                         \
    X(IDC_COM_SELECTED_ANALYSTS, 313)                                                                    \
    X(IDC_COM_CHOOSE_ANALYSTS, 314)                                                                      \
    X(IDC_COM_HELP, 315)                                                                                 \
    X(IDC_COM_ANALYSTS_GROUP, 316)                                                                       \
    X(IDC_COM_SHOW_ANALYST, 150)                                                                         \
    X(IDC_COM_INCLUDE_GROUP, 129)                                                                        \
    X(IDD_PLOT_SR, 590)                                                                                  \
    X(IDC_SR_VERSION2, 536)                                                                              \
    X(IDC_SR_SCALE_MIN, 537)                                                                             \
    X(IDC_SR_SCALE_MAX, 538)                                                                             \
    X(IDC_SR_RIGHT_TO_LEFT, 539)                                                                         \
    X(IDC_SR_LOG_SAMPLES, 540)                                                                           \
    X(IDC_SR_JOIN_POINTS, 541)                                                                           \
    X(IDC_SR_GRID, 441)                                                                                  \
    X(IDC_SR_HELP, 496)                                                                                  \
    X(IDD_SELECT_ANALYSTS, 569)                                                                          \
    X(IDC_ANALYSTS_LIST, 345)                                                                            \
    X(IDC_ANALYSTS_ALL, 346)                                                                             \
    X(IDC_ANALYSTS_NONE, 347)                                                                            \
    X(IDD_PLOT_STRIPLOG, 600)                                                                            \
    X(IDC_STRIP_MICRO, 385)                                                                              \
    X(IDC_STRIP_NANNO, 386)                                                                              \
    X(IDC_STRIP_PALY, 387)                                                                               \
    X(IDC_STRIP_MACRO, 388)                                                                              \
    X(IDC_STRIP_ALL_ANALYSTS, 312)                                                                       \
    X(IDC_STRIP_SELECTED_ANALYSTS, 313)                                                                  \
    X(IDC_STRIP_CHOOSE_ANALYSTS, 314)                                                                    \
    X(IDC_STRIP_USE_COLOURS, 308)                                                                        \
    X(IDC_STRIP_CUTTINGS, 437)                                                                           \
    X(IDC_STRIP_SIDEWALL_CORES, 438)                                                                     \
    X(IDC_STRIP_CORES, 439)                                                                              \
    X(IDC_STRIP_DEPTH_RANGE, 601)                                                                        \
    X(IDC_STRIP_MARKER_SWATCH, 602)                                                                      \
    X(IDC_STRIP_MARKER_COLOUR, 603)                                                                      \
    X(IDC_STRIP_REWORKED_SWATCH, 604)                                                                    \
    X(IDC_STRIP_REWORKED_COLOUR, 605)                                                                    \
    X(IDC_STRIP_FOOTNOTES, 606)                                                                          \
    X(IDC_STRIP_OCC_COMMENTS, 607)                                                                       \
    X(IDC_STRIP_TAXON_CODES, 608)                                                                        \
    X(IDC_STRIP_ITALICS, 609)                                                                            \
    X(IDC_STRIP_GROUP_MARKERS, 610)                                                                      \
    X(IDC_STRIP_MARKERS_ONLY, 611)                                                                       \
    X(IDC_STRIP_ANALYSES_HEADER, 612)                                                                    \
    X(IDC_STRIP_AS_RECORDED, 613)                                                                        \
    X(IDC_STRIP_QUANTITATIVE, 614)                                                                       \
    X(IDC_STRIP_SEMI_QUANTITATIVE, 615)                                                                  \
    X(IDC_STRIP_HELP, 142)                                                                               \
    X(IDD_PLOT_ENVIRONMENT, 581)                                                                         \
    X(IDC_ENV_SCHEME, 484)                                                                               \
    X(IDC_ENV_USED_COLUMNS, 485)                                                                         \
    X(IDC_ENV_SINGLE_COLUMN, 486)                                                                        \
    X(IDC_ENV_PLOT_INTERVALS, 190)                                                                       \
    X(IDC_ENV_PLOT_SAMPLES, 487)                                                                         \
    X(IDC_ENV_LINE_WIDTH, 494)                                                                           \
    X(IDC_ENV_CURVE, 489)                                                                                \
    X(IDC_ENV_CURVE_FILE, 490)                                                                           \
    X(IDC_ENV_CHOOSE_FILE, 491)                                                                          \
    X(IDC_ENV_METRES, 492)                                                                               \
    X(IDC_ENV_FEET, 493)                                                                                 \
    X(IDC_ENV_HELP, 488)                                                                                 \
    X(IDD_INTERVAL_COMMENTS, 6021)                                                                       \
    X(IDC_INTCOM_HELP, 315)                                                                              \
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

// An unscoped enum, so the names can be used without a prefix and convert to int wherever the kit
// takes an id. A name listed twice fails to compile here, which keeps the names unique for the
// table below. Repeated values are allowed: IDC_CANVAS and IDI_MAIN are both 100. Two constants of
// equal value cannot both be case labels of one switch, so code that handles several dialogs has
// to tell the dialogs apart before it looks at a control's id.
enum ResourceId : int {
// Turns each list entry into an enumerator: X(IDM_PLOT, 635) becomes IDM_PLOT = 635. The comma
// after the last one is allowed in an enum. The helper is undefined again right after use, so that
// it does not reach the files that include this header.
#define VX_RESOURCE_ID_CONSTANT(name, id) name = id,
    // The list is one long macro, so each of its lines but the last must end in a backslash, and a
    // comment inside it must be in the block form: a comment with two slashes would swallow all
    // the joined lines after it. An entry added after the last one needs a backslash put on the
    // line before it.
    VX_RESOURCE_IDS(VX_RESOURCE_ID_CONSTANT)
#undef VX_RESOURCE_ID_CONSTANT
};

// One row of the name table. The rows are filled by position, name first and then id, so the order
// of the two members must match the macro that builds them.
struct ResourceName {
    std::string_view name;
    // The same value as the constant of that name, held as a plain int. It does not identify the
    // row: 114, for example, stands in the rows of IDC_DEPTH_KEY_HELP, IDC_BLANK_HELP and
    // IDC_VSCALE_HELP.
    int id;
};

// The list expanded a second time, now with each name turned into a string literal: X(IDM_PLOT,
// 635) becomes {"IDM_PLOT", 635}. The views point at literals, which live as long as the program,
// so the rows own nothing and need no set-up at start. The rows keep the order of the list and are
// not sorted by name or id, so a binary search would not work on them. Being inline, the table is
// one object shared by the source files that include the header.
inline constexpr ResourceName resourceNames[] = {
#define VX_RESOURCE_ID_NAME(name, id) {#name, id},
    VX_RESOURCE_IDS(VX_RESOURCE_ID_NAME)
#undef VX_RESOURCE_ID_NAME
};

// The id of a name of this header; false when there is no such name.
constexpr bool resourceIdByName(std::string_view name, int& id)
{
    // Walks the rows from the start and compares whole names, with case. "IDM_PLOT" is found and
    // "idm_plot" is not; neither is an empty name, nor a number written as text, so a reader that
    // accepts both forms has to handle numbers itself. The cost grows with the length of the list,
    // which suits reading resource texts better than work repeated at every paint.
    for (const ResourceName& r : resourceNames)
        if (r.name == name) {
            // Written on a match and at no other point, so after a failed lookup the caller's
            // variable still holds what it had before. A caller that ignores the result would go
            // on with that old value.
            id = r.id;
            // Stopping at the first match loses nothing, because the enum above does not compile
            // with a name listed twice.
            return true;
        }
    // Reached when no row has the name. Failure is told by the result and not by a special id, so
    // the caller must test it before using the number. The function uses nothing but constants and
    // its arguments, so it can also run at compile time, for instance in a static_assert on a
    // name.
    return false;
}
