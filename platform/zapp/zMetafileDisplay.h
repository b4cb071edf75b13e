#pragma once
// A display that records what is drawn on it as a Windows metafile (the
// 16-bit record format that other programs read). Records carry logical
// coordinates; pens, brushes and fonts become objects of the metafile's object
// table, created when first pushed and selected again for every later push
// of one alike. The metafile header is
// computed when the recording ends.
#include "platform/zapp/zDisplay.h"

#include "platform/zapp/zFont.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class zMetafileDisplay : public zDisplay {
public:
    zMetafileDisplay();
    ~zMetafileDisplay() override;

    // Records are written in units of 1/unitsPerInch inch, scaled from the
    // logical 0.1 mm (254 per inch, the default, writes them unchanged). A
    // smaller value lets a drawing larger than the 16-bit coordinates fit.
    // Takes effect for what is recorded afterwards.
    void setUnitsPerInch(int unitsPerInch);
    int unitsPerInch() const { return unitsPerInch_; }

    // A metafile has no device of its own: it reports an A4 page at 254 units per inch.
    zDimension sizeMm() const override { return {210, 297}; }
    zDimension sizeDevice() const override { return {2100, 2970}; }
    // The clip region, else the window of a mapped metafile (what a reader
    // shows of it); the whole drawing of an unmapped one.
    bool paintedArea(zRect& logical) const override;
    bool fillsStipples() const override { return true; }

    // Runs of joined lines are written as one Polyline record each; a line
    // waits for the next until anything else is drawn or changed.
    // Ends the recording (once) and gives the metafile's bytes, header first.
    // Drawing after the end records nothing.
    const std::vector<std::uint8_t>& bits();
    bool ended() const { return ended_; }

protected:
    void changed(unsigned what) override;
    void renderMove(zPoint to) override;
    void renderLine(zPoint from, zPoint to) override;
    void renderRectangle(const zRect& box) override;
    void renderRoundRect(const zRect& box, int cornerWidth, int cornerHeight) override;
    void renderEllipse(const zRect& box) override;
    void renderArc(const zRect& box, zPoint start, zPoint end) override;
    void renderPolygon(const zPoint* points, int count) override;
    void renderText(int x, int y, const char* text, int length) override;

private:
    struct Selected {
        const void* object;
        int index;
    };
    enum ObjectKind { PenObject, BrushObject, FontObject };

    void begin(std::uint16_t function, std::uint32_t parameterWords);
    // Writes the run of lines under way, if any.
    void flushRun();
    // A line onto the run's end goes on with it; any other starts a new run.
    void extendRun(zPoint from, zPoint to);
    // A hatched brush is written hollow and its hatch drawn as lines of its
    // colour, 2 mm apart, cut to the figure's outline: every player shows
    // them alike.
    bool hatching() const;
    void hatchInside(const std::vector<zPoint>& outline);
    void word(int value);
    void coordinate(int logical);
    void extent(int logical);
    void simple(std::uint16_t function, std::initializer_list<int> words);
    void boxRecord(std::uint16_t function, const zRect& box, std::initializer_list<int> extra);
    // The object of that kind in force, selected into the player when it
    // holds another: a record draws with what the display has in force, and
    // an object pushed and popped again with nothing drawn is never selected.
    void use(ObjectKind kind);
    void select(ObjectKind kind, int index);
    // The text colour in force, set in the player when it has another.
    void useTextColor();
    void useShape()
    {
        use(BrushObject);
        use(PenObject);
    }
    // A character of a text as the metafile writes it: its bytes in a
    // character set of the format (-1: none holds it, written as '?') and the
    // character that stands for it in the layout.
    struct TextCharacter {
        std::string bytes;
        int charset = 0;
        char32_t shown = 0;
    };
    static std::vector<TextCharacter> textCharacters(const char* text, int length);
    // Where each character of a text ends, in logical units from its start,
    // so that every player spaces the text as the screen does.
    std::vector<double> characterEnds(const char* text, int length, const std::vector<TextCharacter>& characters);
    int allocate();
    void release(int index);
    int create(ObjectKind kind, const void* object);
    void followStack(ObjectKind kind);
    bool inUse(int index) const;
    void dropUnselected();
    int defaultObject(ObjectKind kind);
    void writeMapping();
    void writeState(unsigned what);
    // After a restored state: the player has again what it had when the
    // state was saved.
    void restorePlayer();
    // A thin styled pen is written solid and its pattern drawn as pieces of
    // line, so that every player shows it as long as the screen does.
    bool patterned() const;
    // Its dashes go on the run of lines: a dash where the run ends joins it.
    void dashed(const std::vector<zPoint>& points);
    // The figure's fill alone, recorded with a pen that draws nothing (and
    // not at all with a hollow brush).
    template <typename Record>
    void fillOnly(Record record);
    // The outline of an ellipse, or of its arc counter-clockwise on the page
    // from one radial to the other, as points.
    std::vector<zPoint> ellipsePoints(const zRect& box, const zPoint* start = nullptr,
                                      const zPoint* end = nullptr) const;

    std::vector<zPoint> run_;
    std::vector<std::uint8_t> data_;
    std::size_t recordStart_ = 0;
    std::uint32_t maxRecordWords_ = 0;
    std::vector<bool> slots_;
    // The objects in the table by their creation record.
    std::map<std::vector<std::uint8_t>, int> objects_;
    std::vector<Selected> selected_[3];
    int defaults_[3] = {-1, -1, -1};
    int unitsPerInch_ = 254;
    bool saved_ = false;
    // What the player had when the clip's state was saved.
    struct SavedState {
        int player[3];
        zColor playerTextColor;
        int mapMode;
        zPoint windowOrg;
        zDimension windowExt;
        bool mappingKnown;
        int backMode, drawMode;
        long releases;
    } savedState_{};
    long releases_ = 0;   // objects deleted so far
    // What the player has selected by kind: a slot, its own object (-1) or
    // unknown (-2); and its text colour.
    int player_[3] = {-1, -1, -1};
    zColor playerTextColor_{0, 0, 0};
    // Character advances of the fonts used.
    std::vector<std::pair<zLogFont, std::map<char32_t, double>>> advances_;
    bool ended_ = false;
    // The mapping the records have set so far (a player starts with the
    // defaults), to write only real changes; unknown after a restored state.
    int writtenMapMode_ = MM_TEXT;
    zPoint writtenWindowOrg_{};
    zDimension writtenWindowExt_{1, 1};
    bool mappingKnown_ = true;
};
