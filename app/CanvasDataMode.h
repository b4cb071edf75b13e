#pragma once
// The canvas's editing state in data mode: the press that started an edit,
// the drag's clamps and the read-out area, and the points of a grain-size
// sketch. The canvas (app/CanvasDataMode.cpp) keeps one.
#include <string>
#include <vector>

class PanelBase;

struct CanvasDataEdit {
    PanelBase* pressed = nullptr;
    int dragging = 0;
    int moved = 0;
    float columnLeft = 0.0f, columnRight = 0.0f;
    char units = 'M';
    float clampTop = 0.0f, clampBottom = 0.0f;
    // The depths (panel unit) of the clamps: a drag held at a clamp takes
    // them as they are, not as read back from the page.
    float clampTopDepth = 0.0f, clampBottomDepth = 0.0f;
    int grainSizeMode = 0;
    float pressDepth = 0.0f, currentDepth = 0.0f;
    float pressY = 0.0f, currentY = 0.0f;
    float popupX = 0.0f, popupY = 0.0f;
    float lastX = 0.0f, lastY = 0.0f;
    float guideY = 0.0f;
    int startLineDrawn = 0;
    float hoverLeft = 0.0f, hoverRight = 0.0f, hoverTop = 0.0f, hoverBottom = 0.0f;
    std::vector<float> grainDepths;
    std::vector<float> grainSizes;
    // The read-out last shown (" " when cleared).
    std::string readout = " ";
};

// The snap step of the chart's snap level in the panel's unit; 0 without snapping.
float snapDistance();
