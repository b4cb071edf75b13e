#pragma once
// The chart canvas: the main window's client pane. Its display maps the page
// isotropically so that one screen pixel covers 0.3 x zoom mm of the chart
// whatever the screen; it scrolls over the chart in whole millimetres and
// paints by having the chart document paint itself. Printing and export put
// their own display on top of the canvas's for the time they draw.
#include "app/canvas/CanvasDataMode.h"
#include "chart/ChartPainting.h"
#include "platform/zapp/zGeometry.h"
#include "platform/zapp/zPane.h"

#include <memory>
#include <string>
#include <vector>

class PanelBase;
class WMain;
class vxFont;
class PanelBase;
class zDisplay;
struct zCommandEvt;

class MainPane1;
// The program-wide canvas (the main window's).
extern MainPane1* chartCanvas;
// A click selects the clicked panel's run of panels of its well (1), or the
// panel alone (0).
extern int selectByWell;

class myScroller : public zPaneScroller {
public:
    explicit myScroller(zPane* pane);
    // The ranges come only from MainPane1::updateScrollLimits.
    int initialRange() override { return 0; }
    // Every move paints the chart again.
    void moved(zOrientation o) override;
};

class MainPane1 : public zPane {
public:
    MainPane1(zWindow* parent, int paneId);
    ~MainPane1() override;

    float zoom() const { return zoom_; }
    // Zoom factor f: the window extent becomes 10 f times the screen's size,
    // pattern detail goes off above 3, the pane repaints and rescrolls.
    void setZoom(float factor);
    // Scroll ranges and positions in whole mm from the chart's size and what
    // the display shows; a position beyond the chart goes back to 0.
    void updateScrollLimits();
    // Scrolls to the chart's top left corner at the zoom in force: a chart
    // opened or started keeps nothing of the last one's scrolling.
    void showTopLeft();
    // 10 x chart extent / zoom + 1 in each direction; (1, 1) for an empty chart.
    void getPreferredSize(zDimension& size) const;
    // The chart point (mm) under a device point of the canvas.
    void deviceToChart(zPoint device, float& x, float& y);

    // The display the canvas draws on: the last one put on it, else its own.
    zDisplay* currentDisplay();
    void pushDisplay(zDisplay* display);
    void popDisplay();

    int size(zSizeEvt* e) override;
    // Paints the chart on the current display: a screen scrolled to the
    // scroll positions, a printer as the print job mapped it, a metafile
    // framed round the whole chart. A message raised while painting is shown
    // once the paint is over.
    int draw(zDrawEvt* e) override;

    int mouseButtonDown(zMouseEvt* e) override;

    // Design mode (app/canvas/CanvasDesignMode.cpp): a left press selects the panel
    // under it, a double click on the same millimetre opens its properties, a
    // right press shows the panel menu.
    void designModePress(zMouseEvt* e);
    // Adds the panels of p's well that stand next to it (header, key and
    // well-name panels passed over) to the selection.
    void selectWellPanels(PanelBase* p);
    // The menu of the selected panel's kind in data mode, at the press point.
    void dataModePopupMenu(zMouseEvt* e);
    // A command of the canvas's menus: 1 when its operation ran.
    int command(zCommandEvt* e);
    struct Command {
        int id;
        const char* handlerName;
        int (WMain::*handler)(zCommandEvt*);
    };
    static const std::vector<Command>& commandTable();

    // Design mode (0) or data mode (1); the main window switches it.
    int dataMode = 0;
    // The edit of a line of correlation under way (0 idle).
    int lineEditState = 0;
    void clearLocHandles();
    const zRect* locHandles() const { return locHandles_; }

    int mouseButtonUp(zMouseEvt* e) override;
    int mouseMove(zMouseEvt* e) override;
    int dragOver(int x, int y) override;
    int drop(int x, int y, const std::string& text) override;

    // Data mode (app/canvas/CanvasDataMode.cpp); points in chart millimetres. The
    // press, move and release go to the editor of the pressed panel's kind.
    void dataModePress(float x, float y, int button, int keys = 0);
    void dataModeMove(float x, float y);
    void dataModeRelease(float x, float y);
    // A text dropped at a chart point, for the selected panel's editor; 1
    // when it changed the panel's data.
    int dropText(const std::string& text, float x, float y);
    void dragOverText(float x, float y);
    void drawXorGuide(float x, float y, int eraseOnly);
    // Takes the guide line and the edit's inverted marks off the image.
    void eraseDragMarks();
    // The image under the marks was repainted: nothing is left to erase.
    void forgetDragMarks();
    // The editor of the last data-mode press on a panel that has one.
    PanelEditor* editor() const { return editor_.get(); }
    // The editor of the selected panel (the one in hand when it edits that
    // panel); null without a selected panel or when its kind has none.
    PanelEditor* selectedEditor();
    // A command for the selected panel's editor, its question asked; 0 when
    // no editor takes it.
    int editorCommand(int commandId);
    // The Delete key in data mode: the Delete of the selected panel's
    // data-mode menu; false when its kind has none.
    bool deleteInDataMode();
    // The user chose in the kind's tool window (the lithology palette).
    void editorToolChanged(ToolChange what);
    CanvasDataEdit dataEdit;

private:
    void showReadoutText(const std::string& text);
    void showStatusText(const std::string& text);
    void redrawPanel(PanelBase* panel);
    // Carries out what the editor answered for its panel.
    void applyEdit(PanelEditor& editor, const EditAnswer& answer);
    // Inverts the lines that differ between the marks shown and the editor's.
    void showMarks(const std::vector<EditLine>& marks);
    void invertMark(const EditLine& line);
    void drawSuspendedNotice(zDisplay* display);
    void afterPaint();
    void showPanelMenu(zMouseEvt* e);
    int trackMenu(int resourceId, zMouseEvt* e, const std::vector<int>& grayed);
    WMain* mainWindow() const;

    float zoom_ = 1.0f;
    float scrolledFootnotes_ = 0.0f;   // the footnote height the scroll range holds
    zDimension screenMm_;
    myScroller* scroller_ = nullptr;
    std::unique_ptr<vxFont> font_;
    std::vector<zDisplay*> displays_;
    zRect locHandles_[3]{};
    zPoint lastClick_{};
    std::unique_ptr<PanelEditor> editor_;
    int editorType_ = 0;
};
