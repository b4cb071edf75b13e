#pragma once
// A stored panel that this program cannot draw: a kind it does not know (one
// not built yet, or one of a newer program) or a text it cannot make a sound
// panel of. The chart shows a framed note in its place, and a save writes its
// stored text and its trace rows back as they were read, so that nothing
// another program stored is lost by opening and saving the chart here.
#include "chart/PanelBase.h"
#include "chart/StoredPanels.h"

#include <string>
#include <vector>

class KeptPanel : public PanelBase {
public:
    // The kind (its name) and the stored text with its trace rows; the type
    // code 0, which no kind has, keeps it out of every kind's own handling.
    KeptPanel(const std::string& kindName, std::string stored, std::vector<storage::StoredTrace> traces,
              const std::string& title, float width);

    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void writeAttributes(std::string& text) override;
    bool saveTraceAttributes(int id, int panelNumber, int templateFlag) override;
    std::vector<storage::StoredTrace> traceRows() override { return traces_; }

    const std::string& kindName() const { return kindName_; }
    const std::vector<storage::StoredTrace>& traces() const { return traces_; }

private:
    std::string kindName_;
    std::string stored_;
    std::vector<storage::StoredTrace> traces_;
};
