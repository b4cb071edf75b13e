#pragma once
// Depths on the page: a panel's data area starts 1.5 mm below its header, and
// at 1:n a span of d metres is d * 1000 / n millimetres (feet turned into
// metres first). Page coordinates are millimetres with y growing down.
#include <vector>

class PanelBase;

float depthSpanToChartMm(float span, float scale, char units);
float depthOriginY(float pageY, float headerHeight);
float depthToChartY(float pageY, float headerHeight, float topDepth, float scale, char units, float depth);
float panelDepthToY(const PanelBase& panel, float depth);
// No clamping: above the data area it gives depths above the panel's top.
float panelYToDepth(const PanelBase& panel, float pageY);
// Header + 3 mm + the page length of the range; with a well (id above 0) both
// depths first go through the well's depth mapping as the chart made it.
float panelLengthForDepthRange(float headerHeight, float topDepth, float baseDepth, float scale, char units,
                               int wellId, int depthMode);
// Makes each well's depth mapping once for the chart, from what it depends
// on: the scale type, the disciplines of all the well's panels, the
// corrections and the interpretation. The panels of a well whose mapping was
// made afresh take their lengths and what they placed by it anew; their
// paints only read it.
void makeDepthMappings(const std::vector<PanelBase*>& panels);

int isBetween(float value, float a, float b);
int intervalsOverlap(float top1, float base1, float top2, float base2);
int nearlyEqual(double a, double b);
// Whole snap steps of the chart's snap level, truncated toward zero.
float snapToGrid(float depth);
// A depth read off the page as the read-outs show it: to two decimals, so
// that a depth shown as 63.50 is 63.5 and not 63.49999.
float depthAsShown(float depth);
// The snap applied to the depth as shown: a press on a grid line that reads
// 99.99989 is on the line at 100.
float snapAsShown(float depth);

// The data interval under a click: a zone of the column's list that holds the
// depth, or the gap between the zones around it, within the panel's range;
// left and right are the column's edges.
void findIntervalAtDepth(PanelBase& panel, float px, float py, float& top, float& base, float& left, float& right);

// Depth axis steps: the label step whose page distance is nearest 20 mm among
// 1, 2, 2.5 and 5 times a power of ten, its minor step, the first label depth
// at or below the start, and the decimals the labels need. False, with no
// steps and the first label at infinity, for a scale that is not above 0.
bool computeDepthTicks(float startDepth, float scale, char units, float& firstLabel, float& labelStep,
                       float& minorStep, int& decimals);
