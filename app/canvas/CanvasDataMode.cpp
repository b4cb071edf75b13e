// What the mouse does on the canvas in data mode: a press selects the panel
// under it and hands the press to the editor of the panel's kind, which also
// takes the drag, the release, the commands of its pop-up menu, texts
// dropped on the chart and the choices of its tool window. The canvas carries
// out what the editor answers: read-outs in the tool bar, the guide line and
// the edit's inverted marks, the picked item's frame, boxes and repaints.
#include "app/canvas/MainPane1.h"
#include "app/window/WMain.h"
#include "chart/HitRectangles.h"
#include "chart/PanelBase.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "model/ChartSettings.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zMessage.h"

#include <algorithm>

namespace {

bool contains(PanelBase* p, float x, float y)
{
    return x > p->x && x < p->x + p->getWidth() && y > p->y && y < p->y + p->height;
}

} // namespace

void MainPane1::showReadoutText(const std::string& text)
{
    dataEdit.readout = text;
    if (auto* main = dynamic_cast<WMain*>(parent())) {
        if (text == " ")
            main->clearReadout();
        else
            main->showReadout(text);
    }
}

void MainPane1::showStatusText(const std::string& text)
{
    // Only a change: the status line also shows the menus' help.
    if (text == dataEdit.status)
        return;
    dataEdit.status = text;
    if (auto* main = dynamic_cast<WMain*>(parent()))
        main->showStatus(text);
}

void MainPane1::redrawPanel(PanelBase* panel)
{
    // The marks cross the panel: off before it repaints, or they come back there.
    eraseDragMarks();
    if (chartDocument)
        chartDocument->chartChanged(ChartChange::Drawing);
    zDisplay* d = display();
    {
        ScopedLock lock(d);
        panel->erase(d);
        panel->draw(d, nullptr);
    }
    afterPaint();
}

PanelEditor* MainPane1::selectedEditor()
{
    PanelBase* panel = chartDocument ? chartDocument->selectedPanel() : nullptr;
    if (!panel)
        return nullptr;
    // The editor in hand may outlive its panel: only the same object of the
    // same kind reuses it.
    if (editor_ && &editor_->panel() == panel && editorType_ == panel->typeCode)
        return editor_.get();
    const PanelKind& kind = panel->kind();
    if (!kind.editor)
        return nullptr;
    std::unique_ptr<PanelEditor> made = kind.editor(*panel);
    if (!made)
        return nullptr;
    editor_ = std::move(made);
    editorType_ = panel->typeCode;
    return editor_.get();
}

void MainPane1::applyEdit(PanelEditor& editor, const EditAnswer& a)
{
    zDisplay* d = display();
    PanelBase& panel = editor.panel();
    if (a.dropPicks) {
        if (hitObjects.findSelected())
            hitObjects.drawSelection(d);
        hitObjects.clear();
    }
    if (a.remakePicks)
        panel.makeHitObjects();
    if (a.framePick)
        hitObjects.drawSelection(d);
    if (!a.readout.empty())
        showReadoutText(a.readout);
    showMarks(editor.marks());
    if (a.guideOff)
        drawXorGuide(0.0f, 0.0f, 1);
    else if (a.moveGuide)
        drawXorGuide(0.0f, a.guideY, 0);
    if (!a.message.empty())
        zMessage(this, a.message, a.caption, MB_OK | MB_ICONINFORMATION);
    if (!a.question.empty()) {
        zMessage question(this, a.question, a.questionCaption, MB_YESNO | MB_ICONQUESTION);
        if (question.isYes())
            applyEdit(editor, editor.confirmed(a.questionCommand));
    }
    switch (a.redraw) {
    case EditAnswer::Redraw::Nothing: break;
    case EditAnswer::Redraw::Panel: redrawPanel(&panel); break;
    case EditAnswer::Redraw::Chart:
        chartDocument->chartChanged(ChartChange::Drawing);
        invalidate();
        break;
    case EditAnswer::Redraw::ChartNow:
        chartDocument->chartChanged(ChartChange::Drawing);
        invalidate();
        paintNow();
        break;
    }
}

void MainPane1::dataModePress(float x, float y, int button, int keys)
{
    zDisplay* d = display();
    chartDocument->drawSelectionOutline(d);
    if (hitObjects.findSelected())
        hitObjects.drawSelection(d);
    hitObjects.clear();

    PanelBase* panel = nullptr;
    for (PanelBase* p : chartDocument->panels())
        if (contains(p, x, y)) {
            panel = p;
            break;
        }
    dataEdit.pressed = panel;
    if (!panel)
        return;
    panel->toggleSelectFrame(d);
    if (!panel->isZonePanel())
        return;
    if (PanelEditor* editor = selectedEditor())
        applyEdit(*editor, editor->press({x, y, button, keys}));
}

void MainPane1::dataModeMove(float x, float y)
{
    PanelBase* s = chartDocument->selectedPanel();
    if (!editor_ || !editor_->dragging()) {
        // The hover area is the last pressed editor's, whichever panel is selected now.
        if (s) {
            showReadoutText(editor_ ? editor_->hoverReadout(*s, x, y) : std::string(" "));
            showStatusText(editor_ ? editor_->hoverStatus(*s, x, y) : std::string());
        }
        if (!editor_ || editor_->guideFollows())
            drawXorGuide(x, y, 0);
        return;
    }
    if (!s)
        return;
    applyEdit(*editor_, editor_->move({x, y, EDIT_LEFT, 0}));
}

void MainPane1::dataModeRelease(float x, float y)
{
    if (!editor_ || !editor_->dragging())
        return;
    eraseDragMarks();
    const EditAnswer a = editor_->release({x, y, EDIT_LEFT, 0});
    editor_->endDrag();
    applyEdit(*editor_, a);
}

int MainPane1::editorCommand(int commandId)
{
    PanelEditor* editor = selectedEditor();
    if (!editor)
        return 0;
    const EditAnswer a = editor->command(commandId);
    if (!a.handled)
        return 0;
    applyEdit(*editor, a);
    return 1;
}

bool MainPane1::deleteInDataMode()
{
    PanelEditor* editor = selectedEditor();
    if (!editor || !editor->deleteCommand())
        return false;
    editorCommand(editor->deleteCommand());
    return true;
}

void MainPane1::editorToolChanged(ToolChange what)
{
    if (PanelEditor* editor = selectedEditor())
        applyEdit(*editor, editor->toolChanged(what));
}

void MainPane1::dragOverText(float x, float y)
{
    if (PanelEditor* editor = selectedEditor())
        applyEdit(*editor, editor->dragOver(x, y));
}

int MainPane1::dropText(const std::string& text, float x, float y)
{
    PanelEditor* editor = selectedEditor();
    if (!editor)
        return 0;
    const EditAnswer a = editor->drop(text, x, y);
    applyEdit(*editor, a);
    return a.modified ? 1 : 0;
}

void MainPane1::drawXorGuide(float, float y, int eraseOnly)
{
    zDisplay* d = display();
    ScopedLock lock(d);
    const int mode = d->drawMode();
    d->setDrawMode(R2_NOT);
    if (dataEdit.guideY > 0.0001f) {
        ScopedPen pen(d, zColor(255, 255, 255), 0.1f);
        drawLine(d, CH_LMARGIN, dataEdit.guideY, chartWidth, dataEdit.guideY, DASH_SOLID);
    }
    dataEdit.guideY = 0.0f;
    if (!eraseOnly) {
        ScopedPen pen(d, zColor(0, 0, 0), 0.1f);
        drawLine(d, CH_LMARGIN, y, chartWidth, y, DASH_SOLID);
        dataEdit.guideY = y;
    }
    d->setDrawMode(mode);
}

void MainPane1::invertMark(const EditLine& line)
{
    zDisplay* d = display();
    ScopedLock lock(d);
    const int mode = d->drawMode();
    d->setDrawMode(R2_NOT);
    if (line.width > 0.0f) {
        ScopedPen pen(d, zColor(0, 0, 0), line.width);
        drawLine(d, line.x1, line.y1, line.x2, line.y2, DASH_SOLID);
    } else {
        drawLine(d, line.x1, line.y1, line.x2, line.y2, DASH_SOLID);
    }
    d->setDrawMode(mode);
}

void MainPane1::showMarks(const std::vector<EditLine>& marks)
{
    std::vector<EditLine>& shown = dataEdit.shownMarks;
    // Marks only grow during a drag; anything else takes them all off first.
    const bool grows = shown.size() <= marks.size() && std::equal(shown.begin(), shown.end(), marks.begin());
    if (!grows) {
        for (auto line = shown.rbegin(); line != shown.rend(); ++line)
            invertMark(*line);
        shown.clear();
    }
    for (std::size_t i = shown.size(); i < marks.size(); ++i)
        invertMark(marks[i]);
    shown = marks;
}

void MainPane1::eraseDragMarks()
{
    drawXorGuide(0.0f, 0.0f, 1);
    showMarks({});
}

void MainPane1::forgetDragMarks()
{
    dataEdit.guideY = 0.0f;
    dataEdit.shownMarks.clear();
}
