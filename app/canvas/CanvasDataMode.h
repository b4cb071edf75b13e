#pragma once
// What the canvas itself keeps of the editing in data mode: the panel of the
// last press, the guide line and the inverted marks now on the screen, and
// the read-out last shown. The edit itself is the pressed kind's editor's
// (chart/PanelEditor.h).
#include "chart/PanelEditor.h"

#include <string>
#include <vector>

class PanelBase;

struct CanvasDataEdit {
    PanelBase* pressed = nullptr;
    float guideY = 0.0f;
    std::vector<EditLine> shownMarks;
    // The read-out last shown (" " when cleared).
    std::string readout = " ";
    // The description last shown on the status line (empty for none).
    std::string status;
};
