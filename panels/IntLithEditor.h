#pragma once
// Editing the interpreted lithology column in data mode. Beside what every
// zone column does (chart/ZoneEditor.h): a drag in the column adds an
// interval of the lithology chosen in the palette between the snapped depths;
// with the grain-size profile shown, a drag beside the column sketches the
// profile downwards and the sketch replaces the points it covers; a lithology
// dropped from the palette becomes a qualifier, accessory or stringer at the
// snapped depth; a picked item shows in the palette, and takes the lithology
// or stringer size chosen there. The pop-up menu deletes the picked item (or
// the profile) and fills the gaps with the palette's lithology. Nothing is
// refused without being told, nothing reaches the database before Save.
#include "chart/ZoneEditor.h"
#include "panels/GrainSize.h"

class IntLithPanel;

class IntLithEditor : public ZoneEditor {
public:
    explicit IntLithEditor(IntLithPanel& panel);

    EditAnswer release(const EditEvent& e) override;
    EditAnswer command(int commandId) override;
    EditAnswer confirmed(int commandId) override;
    EditAnswer dragOver(float x, float y) override;
    EditAnswer drop(const std::string& text, float x, float y) override;
    EditAnswer toolChanged(ToolChange what) override;

    // A drag from the press sketches the grain-size profile.
    bool sketching() const { return sketching_; }
    // The sketch so far: depths in the panel's unit, sizes as recorded.
    const GrainProfile& sketch() const { return sketch_; }

protected:
    bool beginPress(const EditEvent& e, EditAnswer& a) override;
    void itemPicked(EditAnswer& a) override;
    void intervalShown(EditAnswer& a) override;
    void startSketch() override;
    void sketchTo(float x, float y, EditAnswer& a) override;

private:
    IntLithPanel& lith() const;
    EditAnswer addInterval();
    EditAnswer fillBackground();

    GrainProfile sketch_;
};
