#pragma once
// The data areas of the cores, casing and seismic marker columns: cored
// intervals as brackets with their recovery and number (and where the core
// lay before its core-to-log shift), casing shoes with their diameters, and
// markers as lines with their names. Nothing is drawn without a well, or
// outside the panel's depth range.
#include "chart/ColumnFrame.h"

class IGDList;
class Well;
class zDisplay;

// coreCorrections: the chart's core-to-log corrections for core samples.
void drawCorePanel(zDisplay* display, Well* well, const ColumnArea& area, int coreCorrections, float fontSize);
void drawCasingPanel(zDisplay* display, Well* well, IGDList* casings, const ColumnArea& area, int plotDepths,
                     float fontSize);
void drawMarkerPanel(zDisplay* display, Well* well, IGDList* markers, const ColumnArea& area, int plotDepths);
