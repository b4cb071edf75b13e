#pragma once
// The open chart taken out of the program's places while another one, or a
// template, is read into them: its settings (the whole chartSettings record),
// its document state, its panels and lines, and the wells, taxon groups and
// rows (each registered chart cache) kept for it. A read that is refused puts
// it back exactly as it was; a read that succeeds lets it go.
#include <memory>

class PanelList;

class ChartAside {
public:
    enum class Keep {
        Whole,           // the panels, lines, wells and groups go aside
        CachesInPlace,   // the same but the cached wells and groups stay
        PanelsInPlace,   // an insert: the panels and caches stay, and what it adds goes on refusal
        LinesInPlace,    // the panels made again: all goes aside as Whole but the lines, which stay
    };
    explicit ChartAside(PanelList& document, Keep keep = Keep::Whole);
    // Deletes what it still holds: the chart that the new one replaced.
    ~ChartAside();
    ChartAside(const ChartAside&) = delete;
    ChartAside& operator=(const ChartAside&) = delete;

    // Deletes what was read meanwhile and puts the kept chart back.
    void putBack();

private:
    struct Kept;
    PanelList& document_;
    Keep keep_ = Keep::Whole;
    std::unique_ptr<Kept> kept_;
};
