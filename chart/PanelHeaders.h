#pragma once
// The frame and header box every panel starts its drawing with: a plain
// header with the panel's title, a header whose title band sits above a row
// of columns, and the header of a panel of up to 30 data columns. A title
// that does not fit shows as "*" and its number in the chart key instead.
#include <string>

class zDisplay;

constexpr int headerColumnSlots = 30;

void drawPanelHeader(zDisplay* display, float x, float y, float width, float height, float headerHeight,
                     const std::string& title);
// The band holds the band text, else the alternative text (when there is
// one), else that in a small font, else the band text's key number. With
// lowerBand the columns' titles take the lower 30 mm (times the title
// multiplier) of the header and the band the rest.
void drawPanelHeaderColumns(zDisplay* display, float x, float y, float width, float height, float headerHeight,
                            int columnCount, const std::string& frameTitle, const std::string& bandText,
                            const std::string& alternativeText, int lowerBand);
// Only the columns flagged as having data are drawn, side by side; numbered
// columns show their number among the 30 instead of their title.
void drawPanelHeaderMulti(zDisplay* display, float x, float y, float columnWidth, float height, float headerHeight,
                          const std::string& title, const std::string& subtitle,
                          const std::string (&columnTitles)[headerColumnSlots],
                          const int (&columnFlags)[headerColumnSlots], int numbered);

// The header texts that the drawings above would replace by their key
// numbers, registered in the chart key in the order they draw them, drawing
// nothing.
void registerPanelHeaderKeys(zDisplay* display, float width, float headerHeight, const std::string& title);
void registerPanelHeaderColumnsKeys(zDisplay* display, float width, float headerHeight, const std::string& frameTitle,
                                    const std::string& bandText, const std::string& alternativeText, int lowerBand);
void registerPanelHeaderMultiKeys(zDisplay* display, float columnWidth, const std::string& title,
                                  const std::string& subtitle, const int (&columnFlags)[headerColumnSlots],
                                  int numbered);
