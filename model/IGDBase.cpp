/*
 * Holds the records of what was interpreted about a well, from named zones to casings and seismic
 * markers. Constructors and setters pass most texts through limitText, with the same width in both
 * places for a given field. Zones do more: they ask the term dictionary through lookUpIgdTerm and
 * keep the abbreviation and colour of each end with a flag saying that it was asked for. Renaming
 * an end clears its abbreviation, so that the next label looks it up again.
 */
#include "model/IGDBase.h"

#include "db/Database.h"
#include "db/Login.h"
#include "model/IGDTypes.h"
#include "model/LoadScope.h"

// Depths are stored as given: nothing here checks that the top lies above the base.
IGDBase::IGDBase(int igdType, float top, float base) : igdType_(igdType), top_(top), base_(base) {}

// ---------------------------------------------------------------- IGDZone

IGDZone::IGDZone(int igdType, float top, float base, char upperQualifier, const std::string& upperName,
                 char lowerQualifier, const std::string& lowerName)
    : IGDBase(igdType, top, base), upperQualifier_(upperQualifier), lowerQualifier_(lowerQualifier),
      upperName_(limitText(upperName, nameWidth)), lowerName_(limitText(lowerName, nameWidth)),
      modified_(RWDate::today())
{
}

void IGDZone::setTopSampleType(const std::string& type) { topSampleType_ = limitText(type, sampleTypeWidth); }
void IGDZone::setBaseSampleType(const std::string& type) { baseSampleType_ = limitText(type, sampleTypeWidth); }

// The kept abbreviation was accepted by comparing the term with the old name, so it is forgotten
// together with its flag. The colour does not depend on the name and stays.
void IGDZone::setUpperName(const std::string& name)
{
    upperName_ = limitText(name, nameWidth);
    upper_.abbreviation.clear();
    upper_.abbreviationLookedUp = false;
}

void IGDZone::setLowerName(const std::string& name)
{
    lowerName_ = limitText(name, nameWidth);
    lower_.abbreviation.clear();
    lower_.abbreviationLookedUp = false;
}

void IGDZone::setSeparator(const std::string& separator) { separator_ = limitText(separator, separatorWidth); }

std::string IGDZone::getSeparator(int padded) const { return padded ? " " + separator_ + " " : separator_; }

std::string IGDZone::label() const
{
    std::string text;
    if (!upperName_.empty()) {
        if (upperQualifier_ == 'Y')
            text += '?';
        text += upperName_;
    }
    // Only the default separator is dropped with an empty lower name: upper name "A" with
    // separator "/" gives "A / ".
    if (lowerName_.empty() && separator_ == "-")
        return text;
    // Without an upper text no separator is written, so a lone lower name "B" gives "B". An empty
    // separator counts as "-" here, though getSeparator returns it as it is.
    if (!text.empty())
        text += separator_.empty() ? std::string(" - ") : " " + separator_ + " ";
    if (lowerQualifier_ == 'Y')
        text += '?';
    text += lowerName_;
    return text;
}

std::string IGDZone::endLabel(int abbreviate, int termId, const std::string& name, TermEnd& end)
{
    if (!abbreviate)
        return name;
    // Looked up once per zone and end: zones are drawn on every repaint.
    if (end.abbreviation.empty() && !end.abbreviationLookedUp && termId != 0) {
        // Set before the lookup, so a term that is missing, has no abbreviation or bears another
        // name is not sought again until the end is renamed.
        end.abbreviationLookedUp = true;
        IgdTerm term;
        // A zone renamed away from its term shows its own name.
        if (lookUpIgdTerm(termId, term) && (name.empty() || name == term.name))
            end.abbreviation = term.abbreviation;
    }
    // Without a usable abbreviation the full name is shown.
    return end.abbreviation.empty() ? name : end.abbreviation;
}

std::string IGDZone::getUpperLabel(int abbreviate) { return endLabel(abbreviate, upperTermId_, upperName_, upper_); }

std::string IGDZone::getLowerLabel(int abbreviate)
{
    // A zone with one term at both ends shows its abbreviation once, as the upper label. Without
    // abbreviate, the lower name is returned even then.
    if (abbreviate && lowerTermId_ == upperTermId_)
        return std::string();
    return endLabel(abbreviate, lowerTermId_, lowerName_, lower_);
}

zColor IGDZone::lookUpColour(int termId, TermEnd& end)
{
    if (!end.colourLookedUp) {
        // Marked before the lookup, so a missing term is asked for once and the end keeps its
        // initial white.
        end.colourLookedUp = true;
        IgdTerm term;
        if (termId != 0 && lookUpIgdTerm(termId, term)) {
            zColor c(term.red, term.green, term.blue);
            // Exact black is replaced by white; a near black such as (0, 0, 1) is kept.
            end.colour = c == zColor(0, 0, 0) ? zColor(255, 255, 255) : c;
        }
    }
    return end.colour;
}

zColor IGDZone::getUpperColour() { return lookUpColour(upperTermId_, upper_); }
zColor IGDZone::getLowerColour() { return lookUpColour(lowerTermId_, lower_); }

std::string IGDZone::lookUpName(int termId)
{
    IgdTerm term;
    // Names are not kept as colours and abbreviations are: each call asks lookUpIgdTerm again.
    lookUpIgdTerm(termId, term);
    return term.name;
}

int IGDZone::getUpperTermName(std::string* name)
{
    // With a null name the caller gets just the id, and no lookup is made.
    if (name) {
        name->clear();
        if (upperTermId_ != 0)
            *name = lookUpName(upperTermId_);
    }
    return upperTermId_;
}

int IGDZone::getLowerTermName(std::string* name)
{
    if (name) {
        name->clear();
        // When both ends share a term the name is left empty but the id is still returned, so an
        // empty name does not mean that the id is 0.
        if (lowerTermId_ != 0 && lowerTermId_ != upperTermId_)
            *name = lookUpName(lowerTermId_);
    }
    return lowerTermId_;
}

// ---------------------------------------------------------------- IntLithZone

IntLithZone::IntLithZone(float top, float base, int lithId, const std::string& description,
                         const std::string& abbreviation)
    : IGDBase(IGD_INTERVAL_LITHOLOGY, top, base), lithId_(lithId),
      abbreviation_(limitText(abbreviation, abbreviationWidth)),
      description_(limitText(description, descriptionWidth))
{
    // Room for 64 outline points avoids repeated growth while drawing; it is no limit, as the
    // vectors grow beyond it.
    profileY_.reserve(64);
    profileX_.reserve(64);
}

IntLithZone::IntLithZone(float top, float base, int lithId) : IntLithZone(top, base, lithId, "", "") {}

void IntLithZone::setDescription(const std::string& description)
{
    // The abbreviation is not touched; it keeps the value given at construction.
    description_ = limitText(description, descriptionWidth);
}

// ---------------------------------------------------------------- LithQualifier

LithQualifier::LithQualifier(float top, float base, char qualifierType, float plotPosition, int lithId,
                             const std::string& text, const std::string& abbreviation)
    : IGDBase(IGD_LITHOLOGY_QUALIFIERS, top, base), lithId_(lithId),
      abbreviation_(limitText(abbreviation, abbreviationWidth)), text_(limitText(text, textWidth)),
      qualifierType_(qualifierType), plotPosition_(plotPosition)
{
}

// This setter and the next two return the value they replace, so a caller can put it back later.
char LithQualifier::setType(char qualifierType)
{
    char old = qualifierType_;
    qualifierType_ = qualifierType;
    return old;
}

char LithQualifier::setAlignment(char alignment)
{
    char old = alignment_;
    alignment_ = alignment;
    return old;
}

float LithQualifier::setPlotPosition(float position)
{
    float old = plotPosition_;
    plotPosition_ = position;
    return old;
}

// Changes the shown text only; the stored column text has its own setter.
void LithQualifier::setText(const std::string& text) { text_ = limitText(text, textWidth); }

// ---------------------------------------------------------------- Environment

Environment::Environment(float top, float base, int up, int ud, int lp, int ld, int qualifier, int schemeId)
    : IGDBase(IGD_ENVIRONMENT, top, base), up_(up), ud_(ud), lp_(lp), ld_(ld), qualifier_(qualifier),
      schemeId_(schemeId), modified_(RWDate::today()), modifier_(currentUser.abbreviation)
{
}

std::string Environment::label() const
{
    // Names not yet set leave their places empty: with none set the result is "(, ) - (, )".
    return "(" + upName_ + ", " + udName_ + ") - (" + lpName_ + ", " + ldName_ + ")";
}

// Names and term numbers are held separately and no setter adjusts the other, so a caller that
// changes a corner must set both, or label() goes on showing the old name.
void Environment::setUpName(const std::string& name) { upName_ = limitText(name, nameWidth); }
void Environment::setUdName(const std::string& name) { udName_ = limitText(name, nameWidth); }
void Environment::setLpName(const std::string& name) { lpName_ = limitText(name, nameWidth); }
void Environment::setLdName(const std::string& name) { ldName_ = limitText(name, nameWidth); }
void Environment::setQualifierName(const std::string& name) { qualifierName_ = limitText(name, nameWidth); }

// ---------------------------------------------------------------- Casing, Smark

Casing::Casing(const std::string& wellCode, float depth, const std::string& diameter)
    : IGDBase(IGD_CASING, depth, 0.0f), wellCode_(limitText(wellCode, wellCodeWidth)),
      diameter_(limitText(diameter, diameterWidth))
{
}

void Casing::setWellCode(const std::string& code) { wellCode_ = limitText(code, wellCodeWidth); }
void Casing::setDiameter(const std::string& diameter) { diameter_ = limitText(diameter, diameterWidth); }

// Like a casing, a marker lies at one depth, held as the top; the base is set to 0 and
// depthValue() does not use it.
Smark::Smark(const std::string& wellCode, float depth, const std::string& name)
    : IGDBase(IGD_SEISMIC_MARKER, depth, 0.0f), wellCode_(limitText(wellCode, wellCodeWidth)),
      name_(limitText(name, nameWidth))
{
}

void Smark::setWellCode(const std::string& code) { wellCode_ = limitText(code, wellCodeWidth); }
void Smark::setName(const std::string& name) { name_ = limitText(name, nameWidth); }
