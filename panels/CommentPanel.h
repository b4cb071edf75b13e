#pragma once
// The biostratigraphic comments panel (type 15): the comments of the chosen
// disciplines and, optionally, the event comments of a well for one
// interpretation, optionally only those of chosen analysts, written beside
// their sample depths and pushed apart so that none covers another, with
// sample depths, analysts, leader ticks and discipline colours as chosen.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"

#include <memory>
#include <string>
#include <vector>

class Comment;
class CommentList;
class PanelFields;
class Well;
struct PanelReadContext;

namespace commentField {
inline constexpr RealField width{12, "width", RealStyle::Whole};
inline constexpr IntField macro{13, "macro"};
inline constexpr IntField micro{14, "micro"};
inline constexpr IntField nanno{15, "nanno"};
inline constexpr IntField paly{16, "paly"};
inline constexpr IntField colours{17, "colours"};
inline constexpr IntField samples{18, "samples"};
inline constexpr IntField well{19, "well"};
inline constexpr RealField fontSize{20, "font size", RealStyle::Fixed, 2};
inline constexpr IntField depthMode{21, "depth mode"};
inline constexpr IntField analyst{22, "analyst"};
inline constexpr IntField version{23, "version"};
inline constexpr IntField ticks{24, "ticks"};
inline constexpr IntField events{25, "events"};
inline constexpr IntField depthRanges{26, "depth ranges"};
inline constexpr TextField analysts{27, "analysts"};
} // namespace commentField

// Positions (page y) of comments of the given heights that want to stand at
// the desired positions (in depth order), pushed apart until none overlaps
// the next where the room between topY and baseY allows (at most 301 passes),
// what the passes leave overlapping then set apart; every one stands below
// topY with its lines ending above baseY. Comments taller together than the
// room share it alike, in depth order.
std::vector<float> relaxCommentPositions(const std::vector<float>& desired, const std::vector<float>& heights,
                                         float topY, float baseY);

class CommentPanel : public PanelBase {
public:
    CommentPanel(float top, float base, char unitsLetter, float newScale, int newWellId, float py);
    ~CommentPanel() override;

    void setWidth(float newWidth) override;
    void setWell(int newWellId) override;
    int getWell() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void registerKeys(zDisplay* display) override;
    void makeHitObjects() override;
    void setDepthRange(float top, float base, float newScale, char unitsLetter) override;
    void depthMappingChanged() override
    {
        PanelBase::depthMappingChanged();
        needsLayout = 1;
    }
    void writeAttributes(std::string& text) override;
    void reload() override;
    void chartSettingsChanged() override { needsLayout = 1; }
    // Correlation lines leave a margin on each side of the comments free.
    int panelLineSpan(int itemId, char lineKind, LineSpan& span, int selection) override;

    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    // 'A', 'M', 'N', 'P': a discipline switched on is loaded, one switched off removed.
    void setDisciplines(int macro, int micro, int nanno, int paly);
    void getDisciplines(int& macro, int& micro, int& nanno, int& paly) const;
    void setPlotEvents(int flag);
    int getPlotEvents() const { return showEvents; }
    int setUseColours(int flag);
    int getUseColours() const { return useColours; }
    void setNeedsLayout(int flag) { needsLayout = flag; }
    // "Y," or "N," and each selected abbreviation followed by ",".
    std::string analystListText() const;
    void parseAnalystList(const std::string& text);

    const CommentList* comments() const { return comments_.get(); }
    // The comments placed by the last layout, in order, and their offsets
    // below the data origin.
    const std::vector<Comment*>& placedComments() const { return placed_; }
    const std::vector<float>& placedOffsets() const { return offsets_; }

    int showSamples = 0;
    int showAnalyst = 0;
    int showTicks = 1;
    int showDepthRanges = 0;
    float fontSize = 2.0f;
    int interpretationId = 0;
    std::vector<std::string> analysts;
    int allAnalysts = 1;

private:
    void recomputeHeight() { height = depthRangeLength(); }
    void filterAnalysts();
    void layout(zDisplay* display, Well& well);
    // The depth on the well's mapped axis (metres) of a comment.
    float chartDepth(Well& well, const Comment& comment) const;
    std::string sampleText(Well& well, const Comment& comment) const;

    std::unique_ptr<CommentList> comments_;
    int show[4] = {0, 0, 0, 0};   // 'A', 'M', 'N', 'P'
    int useColours = 0;
    int showEvents = 0;
    int needsLayout = 0;
    // Whose text measures the comments were laid out with.
    const void* laidWith_ = nullptr;
    float panelWidth = 60.0f;
    float sampleColumnWidth = 0.0f;
    float analystColumnWidth = 0.0f;
    std::vector<Comment*> placed_;
    std::vector<float> offsets_;
};
