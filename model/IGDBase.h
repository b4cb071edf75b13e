#pragma once
// Interpreted data ("IGD") records: what has been concluded about a well, as
// opposed to what was measured on its samples. Every record has its IGD type,
// a top and a base depth (in the unit of the list that holds it), and four
// operations through which the zone and marker panels draw any kind alike.
#include "model/TextLimit.h"
#include "platform/rw/RWDate.h"
#include "platform/zapp/zColor.h"

#include <string>
#include <vector>

class IGDBase {
public:
    IGDBase(int igdType, float top, float base);
    virtual ~IGDBase() = default;
    IGDBase(const IGDBase&) = default;
    IGDBase& operator=(const IGDBase&) = default;

    int getType() const { return igdType_; }
    void setType(int igdType) { igdType_ = igdType; }
    // Elevation ranges are held as negated depths: negate gives the value so.
    float getTop(int negate = 0) const { return negate ? -top_ : top_; }
    float getBase(int negate = 0) const { return negate ? -base_ : base_; }
    void setTop(float top) { top_ = top; }
    void setBase(float base) { base_ = base; }

    virtual int topBoundaryType() const { return 0; }
    virtual int baseBoundaryType() const { return 0; }
    virtual std::string label() const { return " "; }
    virtual float depthValue() const { return 0.0f; }

private:
    int igdType_;
    float top_;
    float base_;
};

// A zone between two samples whose ends are named by dictionary terms
// (lithostratigraphy, chronostratigraphy, biozones, sequences).
class IGDZone : public IGDBase {
public:
    static constexpr std::size_t sampleTypeWidth = 5;
    static constexpr std::size_t nameWidth = 80;
    static constexpr std::size_t separatorWidth = 10;

    IGDZone(int igdType, float top, float base, char upperQualifier, const std::string& upperName,
            char lowerQualifier, const std::string& lowerName);

    int topBoundaryType() const override { return topBoundary_; }
    int baseBoundaryType() const override { return baseBoundary_; }
    // "A - B", "?A - B", "A" when there is no lower name and the separator is "-".
    std::string label() const override;

    int getTopSampleId() const { return topSampleId_; }
    void setTopSampleId(int id) { topSampleId_ = id; }
    int getBaseSampleId() const { return baseSampleId_; }
    void setBaseSampleId(int id) { baseSampleId_ = id; }
    const std::string& getTopSampleType() const { return topSampleType_; }
    void setTopSampleType(const std::string& type);
    const std::string& getBaseSampleType() const { return baseSampleType_; }
    void setBaseSampleType(const std::string& type);
    void setTopBoundaryType(int type) { topBoundary_ = type; }
    void setBaseBoundaryType(int type) { baseBoundary_ = type; }
    int getHierarchy() const { return hierarchy_; }
    void setHierarchy(int level) { hierarchy_ = level; }
    int getSchemeId() const { return schemeId_; }
    void setSchemeId(int id) { schemeId_ = id; }
    char getUpperQualifier() const { return upperQualifier_; }
    void setUpperQualifier(char q) { upperQualifier_ = q; }
    char getLowerQualifier() const { return lowerQualifier_; }
    void setLowerQualifier(char q) { lowerQualifier_ = q; }
    // -1 when the zone has no term at that end.
    int getUpperTermId() const { return upperTermId_; }
    void setUpperTermId(int id) { upperTermId_ = id; }
    int getLowerTermId() const { return lowerTermId_; }
    void setLowerTermId(int id) { lowerTermId_ = id; }
    void setUpperName(const std::string& name);
    void setLowerName(const std::string& name);
    // "-" unless the zone's row gives one; padded puts a blank on each side.
    std::string getSeparator(int padded) const;
    void setSeparator(const std::string& separator);
    const std::string& getTopAnalyst() const { return topAnalyst_; }
    void setTopAnalyst(const std::string& analyst) { topAnalyst_ = analyst; }
    const std::string& getBaseAnalyst() const { return baseAnalyst_; }
    void setBaseAnalyst(const std::string& analyst) { baseAnalyst_ = analyst; }
    const RWDate& getModified() const { return modified_; }
    void setModified(const RWDate& date) { modified_ = date; }
    const std::string& getModifier() const { return modifier_; }
    void setModifier(const std::string& modifier) { modifier_ = modifier; }

    // The stored name, or with abbreviate the term's abbreviation from the
    // dictionary when it has one and the zone still carries the term's name.
    std::string getUpperLabel(int abbreviate);
    std::string getLowerLabel(int abbreviate);
    // The term's colour; white when the term has none, is black or is missing.
    zColor getUpperColour();
    zColor getLowerColour();
    // Fills name (when given) with the term's dictionary name and returns the
    // term id; the lower end names nothing when its term is the upper one.
    int getUpperTermName(std::string* name);
    int getLowerTermName(std::string* name);

private:
    struct TermEnd {
        std::string abbreviation;
        bool abbreviationLookedUp = false;
        zColor colour{255, 255, 255};
        bool colourLookedUp = false;
    };
    std::string endLabel(int abbreviate, int termId, const std::string& name, TermEnd& end);
    static zColor lookUpColour(int termId, TermEnd& end);
    static std::string lookUpName(int termId);

    int topSampleId_ = 0;
    int baseSampleId_ = 0;
    std::string topSampleType_;
    std::string baseSampleType_;
    int topBoundary_ = 3;
    int baseBoundary_ = 3;
    int hierarchy_ = 0;
    int schemeId_ = 0;
    char upperQualifier_;
    int upperTermId_ = 0;
    char lowerQualifier_;
    int lowerTermId_ = 0;
    std::string upperName_;
    std::string lowerName_;
    std::string separator_ = "-";
    TermEnd upper_;
    TermEnd lower_;
    std::string topAnalyst_;
    std::string baseAnalyst_;
    RWDate modified_;
    std::string modifier_;
};

// An interpreted lithology interval.
class IntLithZone : public IGDBase {
public:
    static constexpr std::size_t abbreviationWidth = 10;
    static constexpr std::size_t descriptionWidth = 80;

    IntLithZone(float top, float base, int lithId, const std::string& description,
                const std::string& abbreviation);
    IntLithZone(float top, float base, int lithId);

    std::string label() const override { return description_; }

    int getLithId() const { return lithId_; }
    void setLithId(int id) { lithId_ = id; }
    const std::string& getDescription() const { return description_; }
    void setDescription(const std::string& description);
    const std::string& getAbbreviation() const { return abbreviation_; }

    // Page positions (mm) of the grain-size outline, refilled at each drawing.
    std::vector<float>& profileY() { return profileY_; }
    std::vector<float>& profileX() { return profileX_; }

private:
    int lithId_;
    std::string abbreviation_;
    std::string description_;
    std::vector<float> profileY_;
    std::vector<float> profileX_;
};

// A lithology qualifier at one depth: accessory 'A', qualifier 'Q', stringer
// 'S' or free text 'Z'.
class LithQualifier : public IGDBase {
public:
    static constexpr std::size_t abbreviationWidth = 10;
    static constexpr std::size_t textWidth = 80;

    LithQualifier(float top, float base, char qualifierType, float plotPosition, int lithId,
                  const std::string& text, const std::string& abbreviation);

    std::string label() const override { return text_; }

    // The qualifier letter; the record's IGD type is IGDBase::getType.
    char getType() const { return qualifierType_; }
    char setType(char qualifierType);
    char getAlignment() const { return alignment_; }
    char setAlignment(char alignment);
    float getPlotPosition() const { return plotPosition_; }
    float setPlotPosition(float position);
    int getLithId() const { return lithId_; }
    void setLithId(int id) { lithId_ = id; }
    const std::string& getText() const { return text_; }
    void setText(const std::string& text);
    const std::string& getAbbreviation() const { return abbreviation_; }
    // The row's own text column as read, written back unchanged for the
    // types that show their lithology's description instead.
    const std::string& getStoredText() const { return storedText_; }
    void setStoredText(const std::string& text) { storedText_ = limitText(text, textWidth); }

private:
    int lithId_;
    std::string abbreviation_;
    std::string text_;
    std::string storedText_;
    char qualifierType_;
    char alignment_ = 'L';
    float plotPosition_;
};

// A palaeoenvironment interval between two samples; its corners name terms of
// a palaeoenvironment scheme by 1-based number.
class Environment : public IGDBase {
public:
    static constexpr std::size_t nameWidth = 50;

    Environment(float top, float base, int up, int ud, int lp, int ld, int qualifier, int schemeId);

    // "(up, ud) - (lp, ld)" by the corner names.
    std::string label() const override;

    int getTopSampleId() const { return topSampleId_; }
    void setTopSampleId(int id) { topSampleId_ = id; }
    int getBaseSampleId() const { return baseSampleId_; }
    void setBaseSampleId(int id) { baseSampleId_ = id; }
    int getUp() const { return up_; }
    void setUp(int n) { up_ = n; }
    int getUd() const { return ud_; }
    void setUd(int n) { ud_ = n; }
    int getLp() const { return lp_; }
    void setLp(int n) { lp_ = n; }
    int getLd() const { return ld_; }
    void setLd(int n) { ld_ = n; }
    int getQualifier() const { return qualifier_; }
    void setQualifier(int n) { qualifier_ = n; }
    const std::string& getUpName() const { return upName_; }
    void setUpName(const std::string& name);
    const std::string& getUdName() const { return udName_; }
    void setUdName(const std::string& name);
    const std::string& getLpName() const { return lpName_; }
    void setLpName(const std::string& name);
    const std::string& getLdName() const { return ldName_; }
    void setLdName(const std::string& name);
    const std::string& getQualifierName() const { return qualifierName_; }
    void setQualifierName(const std::string& name);
    int getSchemeId() const { return schemeId_; }
    void setSchemeId(int id) { schemeId_ = id; }
    const RWDate& getModified() const { return modified_; }
    void setModified(const RWDate& date) { modified_ = date; }
    const std::string& getModifier() const { return modifier_; }
    void setModifier(const std::string& modifier) { modifier_ = modifier; }

private:
    int topSampleId_ = -1;
    int baseSampleId_ = -1;
    int up_, ud_, lp_, ld_;
    int qualifier_;
    std::string upName_, udName_, lpName_, ldName_;
    std::string qualifierName_;
    int schemeId_;
    RWDate modified_;
    std::string modifier_;
};

// A casing shoe.
class Casing : public IGDBase {
public:
    static constexpr std::size_t wellCodeWidth = 25;
    static constexpr std::size_t diameterWidth = 9;

    Casing(const std::string& wellCode, float depth, const std::string& diameter);

    float depthValue() const override { return getTop(); }

    const std::string& getWellCode() const { return wellCode_; }
    void setWellCode(const std::string& code);
    void setDepth(float depth) { setTop(depth); }
    const std::string& getDiameter() const { return diameter_; }
    void setDiameter(const std::string& diameter);

private:
    std::string wellCode_;
    std::string diameter_;
};

// A seismic marker.
class Smark : public IGDBase {
public:
    static constexpr std::size_t wellCodeWidth = 25;
    static constexpr std::size_t nameWidth = 20;

    Smark(const std::string& wellCode, float depth, const std::string& name);

    float depthValue() const override { return getTop(); }

    const std::string& getWellCode() const { return wellCode_; }
    void setWellCode(const std::string& code);
    const std::string& getName() const { return name_; }
    void setName(const std::string& name);

private:
    std::string wellCode_;
    std::string name_;
};
