#pragma once
// The lithology palette window: the swatches of the active scheme's
// lithologies of one lithotype in a scrolling pane, the selected one's
// description, the lithotype and stringer size choices, and the depths the
// canvas shows in it. A press on a swatch selects it; in data mode it then
// starts a drag of the lithology id as text, which the canvas takes as a
// qualifier. A swatch or stringer size chosen goes to the selected panel's
// editor, which gives it to the item picked there. At most one, modeless.
#include "panels/LithPalette.h"
#include "platform/zapp/zFormDialog.h"
#include "platform/zapp/zPane.h"

class zComboBox;
class zStaticText;
class zEditLine;
class DLithTools;

class LithToolsLToolsPane : public zPane {
public:
    LithToolsLToolsPane(DLithTools* dialog, int paneId);
    ~LithToolsLToolsPane() override;
    int draw(zDrawEvt*) override;
    int size(zSizeEvt* e) override;
    int mouseButtonDown(zMouseEvt* e) override;
    // Whole columns of swatches that fit the pane (at least one).
    int columns();
    // The grid's scroll offsets (mm): 10 mm a scroll position.
    float xOffset() const;
    float yOffset() const;
    // The scroll ranges that reach every swatch of the model's list.
    void updateScrollRanges();

private:
    DLithTools* dialog_;
    zPaneScroller* scroller_ = nullptr;
};

class DLithTools : public zFormDialog {
public:
    explicit DLithTools(zWindow* parent);
    ~DLithTools() override;
    int cancel() override;

    LithPalette& model() { return model_; }
    LithToolsLToolsPane* pane() { return pane_; }
    // Shows the model's texts and choices in the controls.
    void refreshControls();
    // A press on the swatch grid at (x, y) mm; true when a swatch was pressed.
    bool pressSwatch(float x, float y, bool dataMode);
    void onLithotypeChanged();
    void onSizeChanged();

private:
    LithPalette model_;
    LithToolsLToolsPane* pane_ = nullptr;
    zComboBox* lithotype_ = nullptr;
    zComboBox* size_ = nullptr;
    zStaticText* description_ = nullptr;
    zEditLine* texts_[4] = {};
};

// The palette window, when open.
DLithTools* lithToolsWindow();
// Opens it (owned by the main window's side) when it is not open.
void openLithTools(zWindow* parent);

// The palette's template with the controls its code makes.
zTemplateSpec lithToolsTemplateSpec();
