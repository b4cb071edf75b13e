#pragma once
// The chart document: the panels of the open chart in display order (the
// document owns them and deletes each through its virtual destructor), the
// chart's identity and its modified flag, and the layout that places the
// panels on the page and hangs the wells on the datum line.
#include "model/OwningList.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

class ChartAside;
class LoadScope;
class PanelBase;
class zDisplay;
namespace storage {
struct LoadNotes;
struct StoredPanel;
} // namespace storage

// Shows how far a long load has come (the wait form of the main window).
class LoadProgress {
public:
    virtual ~LoadProgress() = default;
    // The text ("Loading panel no: 3") and the share done, 0 to 100; painted at once.
    virtual void progress(const std::string& text, int percent) = 0;
};

// How far a change of the chart reaches.
enum class ChartChange {
    // What panels draw, not their sizes (a data edit, a colour).
    Drawing,
    // The panels' sizes or order: laid out again from the margins.
    Layout,
    // A chart-wide setting (the font, the labels, the interpretation, the
    // scale type, the synonym schemes): every panel lays out afresh what it
    // made from the settings, then the chart is laid out again.
    Settings,
};

class PanelList : public OwningList<PanelBase> {
public:
    // Both out of line, where a panel is a complete type, so that users of
    // this header need not include the panel base.
    PanelList();
    // Deletes the panels from the last to the first.
    ~PanelList();

    // ---- identity and modified flag
    int isModified() const { return state_.modified; }
    // Returns the previous value.
    int setModified(int value);
    std::string getTemplateName() const { return state_.templateName; }
    // Longer texts keep their first 81 characters.
    void setTemplateName(const std::string& name);
    void getProjectAndName(std::string& project, std::string& name) const;
    // Project (29 characters at most) and name (81); the chart id becomes -2
    // so that the next save stores the chart under a new id.
    void setProjectAndName(const std::string& project, const std::string& name);
    // -1 never stored, -2 to be stored under a new id, else the stored id.
    int chartId() const { return state_.chartId; }
    // The template last loaded or saved; -1 none.
    int templateId() const { return state_.templateId; }

    std::string getOwner() const { return state_.owner; }
    int isPublic() const { return state_.publicFlag; }
    // Forgets the stored identity before a new chart or template is opened:
    // both ids -1, project, name and owner empty, not public.
    void reset();

    // ---- storage of charts (VXCHARTS, VXCHPANL, VXLOGTRC, VXCHCLIN)
    // Stores the chart under its own id, public flag, project and name.
    int save(const std::string& owner);
    // 0 stored; -1 the chart belongs to another user; -2 a reading query
    // failed; -3 rolled back after a failure or a too long text; a positive
    // value: the id of another chart with this project and name.
    int saveChart(int chartId, int publicFlag, const std::string& owner, const std::string& project,
                  const std::string& name);
    // 1 when the chart was found and its panels read: the chart that was open
    // is gone, with the wells, lines and groups cached for it, and the new
    // one stands as the program shows it, laid out with its lines (their
    // copies across age gaps on an age chart) and not modified: the main
    // window and the benchmarks open charts through it alike. 0 when it was
    // not, or when a read of its data failed (reported once): the chart that
    // was open stays as it was, settings and modified flag included.
    int loadChart(int chartId, LoadProgress* progress);
    // The panels made again from their stored form (`rows`, as a save writes
    // them, in display order) as an open makes them, and laid out; nothing is
    // written. `aside` holds the chart that was open (Keep::LinesInPlace). 1
    // when done; 0 when a read failed (said once): what the aside kept is put
    // back, the chart's settings as they were when it was made.
    int rebuildPanels(const std::vector<storage::StoredPanel>& rows, ChartAside& aside);

    // What became of the stored chart since this document read or stored it:
    // Changed fills in its stored project, name and public flag; Deleted
    // includes another chart stored under its id since. The reading ends
    // before the answer, so no lock is held while the user is asked.
    enum class StoredState { Same, Changed, Deleted, ReadFailed };
    StoredState storedState(std::string& project, std::string& name, int& publicFlag) const;

    // ---- storage of templates (VXTEMPLT, VXPANELS, VXLOGTPL)
    // 1 stored; -1 the owner has another template of this name; 0 failed.
    int saveTemplate(int templateId, const std::string& owner, int publicFlag, const std::string& name);
    // Replaces the panels (insertAt -1) or inserts the template's panels at
    // that panel number; 1 when found and read.
    int loadTemplate(int templateId, int insertAt, LoadProgress* progress);

    // ---- panels
    // The panels in display order.
    std::vector<PanelBase*> panels();
    // The first selected panel in display order, or null.
    PanelBase* selectedPanel();
    // Width and height of the chart in mm from 0, with the border gap when the
    // chart border is on.
    void computeExtents(float& chartWidth, float& chartHeight);
    // Removes every panel's selection frame from the display and unselects it.
    void drawSelectionOutline(zDisplay* display);
    // 1 when some panel holds data edits not yet saved that its save can keep.
    int anyDataModified();
    // 1 when some panel holds edits that no save keeps (they stay in memory).
    int anyUnkeptEdits();
    // Saves every panel holding edits it can keep; false when some panel's
    // save failed.
    bool saveModifiedData();

    // ---- painting
    // Draws the whole chart on the display (the screen, a printer page or a
    // metafile): the visible panels in a fixed order of kinds, the strip-log
    // footnotes stacked below the chart, the correlation lines, the selection
    // (on the screen only) and the border. It draws what the layout made
    // (the wells hung on the datum, the lines' points and their names'
    // places, the blank panels' heights, the footnotes' places) and changes
    // none of it, so that what it draws does not depend on what was painted
    // before.
    void paint(zDisplay* display);
    // Height of the strip-log footnotes stacked below the chart by the layout, mm.
    float stackedFootnoteHeight() const;
    // Their height as the display lays them out, mm: a display that measures
    // text otherwise than the layout gets blocks of its own, stacked once.
    float footnoteHeight(zDisplay* display);
    // While held (the pages of one print job, where nothing changes between
    // pages), the key and the bands are registered at the first paint that
    // needs them, with the printer, and kept for the paints after it.
    void holdKeys(bool hold);
    // The one notice that what the chart draws changed, which every change
    // goes through (a panel added, edited, moved or removed, a setting,
    // another chart or a template opened): the next paint registers the key
    // and the bands again, each well's depth mapping is made again where
    // what it depends on changed, and the chart is laid out again as far as
    // the change reaches; whatever the change, what every panel draws is made
    // again, the wells are hung on the datum and the footnotes stacked. A
    // scroll, a resize or a repaint changes nothing: until the next notice
    // every paint on a display that measures text alike keeps the
    // registration the last one made.
    void chartChanged(ChartChange what);

    // ---- the factory
    // Makes a panel of the chart from its stored attributes text and inserts
    // and lays it out: 1 when it was, 0 when the text was refused (with a
    // message, except for refusals that the kind makes silently). A text of a
    // kind this program does not know, or one it cannot read, becomes a
    // KeptPanel that saves it back unchanged with its trace rows.
    int createPanel(int chartId, int panelNumber, const std::string& attributes, int useStored, int templateId,
                    int offset, const std::string& owner);

    // ---- layout
    // Places every panel from the margins, hangs the wells on the datum, gives
    // the blank panels their neighbours and heights and marks the chart
    // modified. The change notice runs it, and stacks the footnotes after it.
    void arrangePanels(float leftMargin, float topMargin);
    // Offsets the columns of each well so that the datum line's item lies at
    // one level, and rebuilds every correlation line's points and the places
    // of their labels (the layout's, never a paint's).
    void hangWellsOnDatum();
    // 1 inserted (after the panels numbered up to its own number) and laid
    // out; 0 for a second well-name, header or chart key panel.
    int insertPanel(PanelBase* panel);
    // The number of the last selected panel; the panel count when none is selected.
    int insertIndex();
    // Every panel's number becomes its place in display order.
    void renumber();

private:
    friend class ChartAside;
    // Arranges the panels, stacks the footnotes below them and tells the
    // extents sink the chart's size.
    void layOutAndReport();
    // Makes again what the panels draw where they stand: their counts, the
    // wells hung on the datum with the lines' points, the blank panels'
    // neighbours and heights, the footnotes; the chart's size is told.
    void settle();
    // Every panel makes what it draws, the footnotes are stacked and the
    // extents sink told the chart's size.
    void prepareAndReport();
    // A panel's footnotes stacked below the chart for the text measures of
    // one display: each block's top below the chart's foot and its height, mm.
    struct FootnoteBlock {
        PanelBase* panel;
        float top;
        float height;
    };
    struct FootnoteStack {
        const void* measuring = nullptr;
        float chartWidth = 0.0f;
        float chartHeight = 0.0f;
        std::vector<FootnoteBlock> blocks;
        float height = 0.0f;
    };
    // Lays out each panel's footnotes below the chart of that size, one block
    // under the other, as the display measures them.
    FootnoteStack stackFootnotes(zDisplay* measuring, float chartWidth, float chartHeight);
    // The stack for the display's text measures below the chart as it now stands.
    const FootnoteStack& footnotesFor(zDisplay* display);
    // What every panel's paint needs from the database, and the main
    // window's reads; stops at the first failure (reported).
    void readForPaint();
    // Drops what a load that failed part way made and puts the chart that
    // was open back; 0.
    int refuseLoad(ChartAside& aside);
    // createPanel with the stored rows in hand: the trace rows of a panel kept
    // as stored, and the notes that the load shows once at its end.
    int createStoredPanel(int chartId, const storage::StoredPanel& row, int panelNumber, int useStored,
                          int templateId, int offset, const std::string& owner, storage::LoadNotes& notes);
    // The one way an open and rebuildPanels make the panels from their stored
    // rows, under the document's stored id and owner: laid out once when all
    // are in, after what their paints read and `beforeLayout` (what else the
    // layout needs read); `progress` (may be null) told of each of `count`.
    // False when a read failed (said once), before the layout. Else the ages
    // left out are noted, the writes the reads left pending committed when
    // `commitWrites`, and the load's notes said.
    bool makeStoredPanels(const std::vector<storage::StoredPanel>& rows, const LoadScope& load,
                          storage::LoadNotes& notes, LoadProgress* progress, int count, bool commitWrites,
                          const std::function<void()>& beforeLayout);

    // What the document is and where it was stored: an open sets it aside
    // and puts it back whole.
    struct State {
        std::string templateName;
        std::string chartName;
        std::string project;
        std::string owner;
        int publicFlag = 0;
        int templateId = -1;
        int chartId = -1;
        int modified = 0;
        // Who created the stored chart and when (day number): a chart stored
        // under the same id by someone else since has others.
        int storedCreator = 0;
        long storedCreated = 0;
    };
    State state_;
    // The layout's stack first, then those of displays that measure otherwise
    // (a stack stays where it is while more are added); each layout starts
    // them again.
    std::deque<FootnoteStack> footnoteStacks_;
    // While a stored chart's panels are made, they are laid out once at the end.
    bool layoutHeld_ = false;
    bool keysHeld_ = false;
    bool keysRegistered_ = false;
    // The display kind and text measuring the registration was made with.
    int keysKind_ = -1;
    const void* keysMeasuring_ = nullptr;
};

// The open chart's document, for the life of the program.
extern PanelList* chartDocument;

// The gap round the chart when the chart border is on, mm.
constexpr float chartBorderGap = 6.0f;

// Told of the chart's width and height whenever inserting a panel recomputes
// them (the main window keeps them for the canvas, printing and export).
using ChartExtentsSink = std::function<void(float chartWidth, float chartHeight)>;
ChartExtentsSink setChartExtentsSink(ChartExtentsSink sink);

// What the main window reads for a chart beyond its panels' own data (the
// lithology patterns its key shows): run by a chart's or a template's open
// inside its all-or-nothing read, after the panels'.
using ChartOpenReader = std::function<void(PanelList& document)>;
ChartOpenReader setChartOpenReader(ChartOpenReader reader);
