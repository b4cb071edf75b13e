#pragma once
// The open chart taken out of the program's places while another one is read
// into them: its panels, identity and modified flag, its settings, its lines
// and the wells, taxon groups and rows (each registered chart cache) kept
// for it. A read that is refused puts it back exactly as it was; a read that
// succeeds lets it go.
#include <memory>

class PanelList;

class ChartAside {
public:
    // Takes the chart out, leaving the document, the lines and (with
    // `caches`) the wells, groups and chart caches empty.
    explicit ChartAside(PanelList& document, bool caches = true);
    // Deletes what it still holds: the chart that the new one replaced.
    ~ChartAside();
    ChartAside(const ChartAside&) = delete;
    ChartAside& operator=(const ChartAside&) = delete;

    // Deletes what was read meanwhile and puts the kept chart back.
    void putBack();

private:
    struct Kept;
    PanelList& document_;
    bool caches_ = true;
    std::unique_ptr<Kept> kept_;
};
