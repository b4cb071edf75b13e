#pragma once
// Editing a panel's data on the chart canvas, apart from the screen. A kind
// that the user edits in data mode offers an editor through its registry
// record (PanelKind::editor); the canvas hands the editor the mouse in page
// millimetres, the commands of the kind's pop-up menu, texts dragged onto the
// chart and the changes of the kind's tool window, and carries out what the
// editor answers: a read-out, inverted marks that follow the edit, the picked
// item framed, a message, a question, a repaint. The editor changes the
// panel's data itself and never draws or opens a box.
#include <string>
#include <vector>

class PanelBase;

// Mouse buttons as the canvas numbers them.
enum EditButton : int { EDIT_NO_BUTTON = 0, EDIT_LEFT = 1, EDIT_RIGHT = 2, EDIT_MIDDLE = 3 };
// Keys held with the mouse.
enum EditKeys : int { EDIT_SHIFT = 1, EDIT_CONTROL = 2 };

struct EditEvent {
    float x = 0.0f;     // page millimetres
    float y = 0.0f;
    int button = EDIT_NO_BUTTON;
    int keys = 0;
};

// A line inverted on the screen while an edit is under way; width 0 draws
// it with the display's current pen.
struct EditLine {
    float x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
    float width = 0.0f;
    bool operator==(const EditLine&) const = default;
};

// What the canvas does after the editor has taken an event. It applies the
// parts in the order they are declared.
struct EditAnswer {
    // False: the editor does not take the event (a command of another kind).
    bool handled = true;
    // The frame of the picked hit rectangle comes off and the list empties.
    bool dropPicks = false;
    // The panel fills the hit-rectangle list again.
    bool remakePicks = false;
    // The hit rectangle the editor marked selected gets its frame.
    bool framePick = false;
    // The tool bar's read-out; " " clears it, empty leaves it as it is.
    std::string readout;
    // The guide line across the chart comes off (true) or moves to guideY.
    bool guideOff = false;
    bool moveGuide = false;
    float guideY = 0.0f;
    // An information box.
    std::string message;
    std::string caption;
    // A Yes/No question; on Yes the canvas hands the command back through
    // PanelEditor::confirmed.
    std::string question;
    std::string questionCaption;
    int questionCommand = 0;
    // The panel's data changed (it now holds edits not yet saved).
    bool modified = false;
    enum class Redraw {
        Nothing,
        Panel,    // the panel erased and drawn again at once
        Chart,    // the whole chart repainted when the window next paints
        ChartNow, // the whole chart repainted at once
    };
    Redraw redraw = Redraw::Nothing;

    static EditAnswer notHandled()
    {
        EditAnswer a;
        a.handled = false;
        return a;
    }
};

// A depth with two decimals and its unit, as the read-outs show it.
std::string depthReadout(float depth, char units);
// A depth the panel holds as the chart shows it: an elevation well's
// (held negated) as its elevation.
float displayedDepth(const PanelBase& panel, float depth);
// The read-out of a depth the panel holds, in its unit.
std::string depthReadout(const PanelBase& panel, float depth);

// What changed in the kind's tool window (the lithology palette).
enum class ToolChange { Item, Option };

class PanelEditor {
public:
    explicit PanelEditor(PanelBase& panel) : panel_(panel) {}
    virtual ~PanelEditor() = default;
    PanelEditor(const PanelEditor&) = delete;
    PanelEditor& operator=(const PanelEditor&) = delete;

    PanelBase& panel() const { return panel_; }

    // A press on the panel, after the canvas has selected it.
    virtual EditAnswer press(const EditEvent& e) = 0;
    // A move while a drag is under way (dragging() true).
    virtual EditAnswer move(const EditEvent& e) = 0;
    // The left button's release ending a drag; the drag is over afterwards.
    virtual EditAnswer release(const EditEvent& e) = 0;
    // The read-out for the mouse over the selected panel while no drag is
    // under way; the selected panel need not be this editor's.
    virtual std::string hoverReadout(PanelBase& selected, float x, float y) const;
    // A longer description of what lies under the mouse, for the status
    // line; empty for none.
    virtual std::string hoverStatus(PanelBase&, float, float) const { return std::string(); }
    // Whether the guide line follows the mouse while no drag is under way.
    virtual bool guideFollows() const { return true; }

    // The data-mode pop-up menu resource of the kind; 0 for none.
    virtual int popupMenu() const { return 0; }
    // The command of that menu's Delete item, which the Delete key runs in
    // data mode; 0 for none.
    virtual int deleteCommand() const { return 0; }
    // A command of that menu; not handled unless the kind runs it.
    virtual EditAnswer command(int commandId);
    // The question of a command was answered Yes.
    virtual EditAnswer confirmed(int commandId);

    // A text dragged over the chart or dropped on it.
    virtual EditAnswer dragOver(float x, float y);
    virtual EditAnswer drop(const std::string& text, float x, float y);
    // The user chose in the kind's tool window.
    virtual EditAnswer toolChanged(ToolChange what);

    bool dragging() const { return dragging_; }
    // The inverted lines that show the drag under way.
    const std::vector<EditLine>& marks() const { return marks_; }
    // Any button released: no drag is under way any more.
    void endDrag()
    {
        dragging_ = false;
        moved_ = false;
        marks_.clear();
    }

protected:
    // The mouse shows the read-out over the panel's data area as it was at
    // the last press (a kind may narrow it).
    void hoverOver(PanelBase& panel);
    bool hovering(float x, float y) const
    {
        return y >= hoverTop_ && y <= hoverBottom_ && x >= hoverLeft_ && x <= hoverRight_;
    }
    // The snapped depth at y, held between top and bottom, as shown.
    static std::string depthReadoutAt(const PanelBase& panel, float y, float top, float bottom);

    PanelBase& panel_;
    float hoverLeft_ = 0.0f, hoverRight_ = 0.0f, hoverTop_ = 0.0f, hoverBottom_ = 0.0f;
    bool dragging_ = false;
    // The drag has gone far enough to count: the release acts.
    bool moved_ = false;
    std::vector<EditLine> marks_;
};
