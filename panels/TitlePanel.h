#pragma once
// The chart header (type 12): a band across the whole chart, above or below
// the columns, with the header data of one well (name, operator, code, dates,
// position, interval, scale) or a free-format text, the title lines, the
// author, the chart date, an enclosure text and the logo. One per chart.
//
// Texts a user typed are cut to their fields and cleaned of '|' as they are
// set, so that no text can shift the fields of the stored attributes text;
// line breaks of the free-format text are kept as CR LF, which the template
// files carry.
#include "chart/PanelBase.h"
#include "chart/StoredField.h"

#include <memory>
#include <string>

class Logo;
class PanelFields;
class Well;
struct PanelReadContext;

// Fields from the free-format text on count only when present and not empty
// (the centre size even when empty).
namespace titleField {
inline constexpr IntField plotAtTop{12, "plot at top"};
inline constexpr RealField height{13, "height", RealStyle::Whole};
inline constexpr IntField border{14, "border"};
inline constexpr TextField author{15, "author"};
inline constexpr TextField title{16, "title"};
inline constexpr TextField subTitle{17, "sub title"};
inline constexpr IntField showOperator{18, "operator"};
inline constexpr IntField singleWell{19, "single well"};
inline constexpr IntField wellCode{20, "well code"};
inline constexpr IntField well{21, "well"};
inline constexpr TextField freeFormat{22, "free-format text"};
inline constexpr IntField project{23, "project"};
inline constexpr TextField enclosure{24, "enclosure text"};
inline constexpr IntField boldCentre{25, "bold centre"};
inline constexpr IntField spudCompletion{26, "spud and completion"};
inline constexpr IntField latLong{27, "latitude and longitude"};
inline constexpr RealField centreSize{28, "centre size", RealStyle::Fixed, 1};
inline constexpr IntField plotBold{29, "plot bold"};
inline constexpr IntField plotOnRight{30, "plot on right"};
inline constexpr TextField centreTitle{31, "centre title"};
inline constexpr IntField description{32, "description"};
} // namespace titleField

class TitlePanel : public PanelBase {
public:
    static constexpr std::size_t headerTextLimit = 79;   // author, title, sub title, enclosure text
    static constexpr std::size_t freeFormatLimit = 499;
    static constexpr std::size_t centreTitleLimit = 50;

    TitlePanel(int drawBorder, int plotAtTop, float height);
    ~TitlePanel() override;

    void setWell(int newWellId) override;
    int getWell() override;
    void draw(zDisplay* display, const zRect* visible) override;
    void writeAttributes(std::string& text) override;
    void reload() override;
    int layoutOption(PanelLayoutOption option) const override;

    // The factory's branch: the panel of a stored text.
    static std::unique_ptr<PanelBase> read(const PanelFields& fields, PanelReadContext& context);

    int setPlotAtTop(int on) { return plotAtTop = on; }
    int getPlotAtTop() const { return plotAtTop; }
    int setDrawBorder(int on) { return drawBorder = on; }
    int getDrawBorder() const { return drawBorder; }
    int setSingleWell(int on) { return singleWell = on; }
    int getSingleWell() const { return singleWell; }
    int setShowOperator(int on) { return showOperator = on; }
    int getShowOperator() const { return showOperator; }
    int setShowWellCode(int on) { return showWellCode = on; }
    int getShowWellCode() const { return showWellCode; }
    void setAuthor(const std::string& text);
    const std::string& getAuthor() const { return author; }
    void setHeaderTitle(const std::string& text);
    const std::string& getHeaderTitle() const { return headerTitle; }
    void setSubTitle(const std::string& text);
    const std::string& getSubTitle() const { return subTitle; }
    void setFreeFormatText(const std::string& text);
    const std::string& getFreeFormatText() const { return freeFormatText; }
    void setCentreTitle(const std::string& text);
    const std::string& getCentreTitle() const { return centreTitle; }
    void setEnclosureText(const std::string& text);
    const std::string& getEnclosureText() const { return enclosureText; }

    // The well whose data the header shows: its own, else (well 0) the
    // chart's current well; only wells in the well cache, none loaded here.
    Well* shownWell() const;
    const Logo* logo() const { return logo_.get(); }

    int boldCentre = 0;
    int showProject = 1;
    int showSpudCompletion = 0;
    int showLatLong = 0;
    float centreSize = 20.0f;
    int plotBold = 0;
    int plotOnRight = 1;
    int showDescription = 0;

private:
    int plotAtTop;
    int drawBorder;
    std::string author = " ";
    std::string headerTitle = " ";
    std::string subTitle = " ";
    int showOperator = 0;
    int showWellCode = 0;
    int singleWell = 1;
    std::string freeFormatText;
    std::string centreTitle;
    std::string enclosureText;
    std::unique_ptr<Logo> logo_;
};

// A user's text made fit for the header's field: '|' replaced, cut to the limit.
std::string headerFieldText(const std::string& text, std::size_t limit);
// Line breaks of any kind (LF, CR, CR LF) as CR LF.
std::string withCrLfLineBreaks(const std::string& text);
// The position text of the header's Lat/Long row: degrees, minutes and
// seconds of both, with the datum when the well table has the column.
std::string latLongText(const Well& well);
