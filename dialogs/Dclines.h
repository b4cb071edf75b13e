#pragma once
// The "Correlation Lines" dialog (template 592): the chart's lines in order,
// with adding (events, surfaces, sea level and bed, whole sets of interval
// boundaries), editing, deleting, reordering and the export file. Adds change
// the chart at once; edits, deletes and moves set `modified`, after which the
// caller lays the chart out again.
#include "platform/zapp/zBinding.h"
#include "platform/zapp/zFormDialog.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

enum ClinesControl : int {
    IDD_CORRELATION_LINES = 592,
    IDC_CLINES_LIST = 550,
    IDC_CLINES_ADD_EVENT = 551,
    IDC_CLINES_ADD_ALL = 6069,
    IDC_CLINES_SURFACE = 6019,
    IDC_CLINES_SEA_LEVEL = 552,
    IDC_CLINES_SEA_BED = 553,
    IDC_CLINES_EDIT = 554,
    IDC_CLINES_DELETE = 473,
    IDC_CLINES_MOVE_UP = 555,
    IDC_CLINES_MOVE_DOWN = 556,
    IDC_CLINES_DELETE_ALL = 557,
    IDC_CLINES_WRITE_FILE = 558,
};

// The surfaces picked in the chart's sequence panels (id and name).
using SurfaceSource = std::function<std::vector<std::pair<int, std::string>>()>;
void setChartSurfaceSource(SurfaceSource source);

class Dclines : public zFormDialog {
public:
    explicit Dclines(zWindow* parent);

    void fillList();
    void addEvent();
    void addSurface();
    void addSeaLevel() { addSeaLine('Y'); }
    void addSeaBed() { addSeaLine('Z'); }
    void editLine();
    void deleteLine();
    void moveUp();
    void moveDown();
    void deleteAll();
    void correlateIntervals();
    void writeFile();

    int modified = 0;
    std::string selectedText;

    std::vector<zBinding> bindings();

private:
    void addSeaLine(char kind);
    // The selected row, or -1 after "You must select an item from the list".
    int selectedRow();
    void select(int row);

    zBoundControls controls_;
};

zTemplateSpec correlationLinesTemplateSpec();
