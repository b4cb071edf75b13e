#pragma once
// The chromalog panel's properties dialog (template 6078): the frame's well,
// range and scale, the width, the title and the data file, which is read again
// whenever the dialog is confirmed. No Help button; OK refuses only a file
// that cannot be kept with the chart.
#include "dialogs/PanelDialog.h"
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <vector>

class PanelBase;
struct PanelDialogResult;
class ChromalogPanel;

struct ChlogValues : RangeSettings {
    // A new panel: the chart's well, range and scale, the column width,
    // "Chromalog", no file.
    void defaults();
    void loadFromPanel(ChromalogPanel& panel);
    // Range, well, scale, width, title, then the file read.
    void saveToPanel(ChromalogPanel& panel) const;
    // The chosen file becomes the data file, unless the chart cannot keep it
    // (the user is told); its folder is where the next choice starts.
    void takeChosenFile(const std::string& path);
    std::vector<zBinding> bindings();

    std::string dataFile;
};

class DPlotChlog : public zFormDialog {
public:
    explicit DPlotChlog(zWindow* parent);
    void loadFromPanel(ChromalogPanel& panel);
    void saveToPanel(ChromalogPanel& panel) { values.saveToPanel(panel); }
    int chooseWellButton();
    int chooseFile();
    int ok() override;

    ChlogValues values;

private:
    zBoundControls controls_;
};

zTemplateSpec chlogTemplateSpec();

// The folder the file choice starts in, and remembering a chosen file's.
std::string chromalogFolder();
void rememberChromalogFolder(const std::string& path);

// The insert command: the new panel from an accepted run of the dialog, else none.
PanelBase* insertChromalog(zWindow* parent, PanelDialogResult& result);
