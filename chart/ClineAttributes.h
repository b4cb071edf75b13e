#pragma once
// What the correlation line dialogs hold, without a screen: the attributes of
// one line, the style names, the remembered attributes (preference
// CH_CLINECH) and the edits of the chart's list of lines.
#include "platform/zapp/zColor.h"

#include <string>
#include <vector>

class Cline;

// The attributes the user last used (CH_CLINECH).
struct RememberedLineAttributes {
    float width = 1.0f;
    float fontSize = 3.0f;
    int plotLabel = 1;
    int plotEnds = 1;
};

// "%f %f %d %d " read into the attributes, which hold the caller's defaults:
// a value that is missing, malformed or out of range keeps its default.
// False when the text holds nothing at all ("not set").
bool parseLineAttributes(const std::string& text, RememberedLineAttributes& attributes);
std::string formatLineAttributes(const RememberedLineAttributes& attributes);
// The current user's CH_CLINECH over the defaults given; false when not set.
bool loadLineAttributes(RememberedLineAttributes& attributes);
void saveLineAttributes(const RememberedLineAttributes& attributes);

// The style list's names: "Inherited" … "?Unconformable".
const std::vector<std::string>& lineStyleNames();
// The style of a name; "Inherited" (and any unknown name) gives inheritedAs.
int lineStyleFromName(const std::string& name, int inheritedAs);
// The name of a style; anything but 1 to 5 is "Inherited".
std::string lineStyleName(int style);

// The "Correlation Line Attributes" dialog's values.
struct CorrelationLineValues {
    std::string labelText;
    std::string versionText;
    std::string lineNumberText;
    zColor colour{0, 0, 0};
    int primaryDatum = 0;
    int secondaryDatum = 0;
    int plotLabel = 0;
    float fontSize = 3.0f;
    std::string styleName = "Inherited";
    float width = 0.0f;
    int plotEnds = 1;

    // A tick in one datum box clears the other.
    void primaryDatumClicked(int ticked);
    void secondaryDatumClicked(int ticked);
    void takeRemembered(const RememberedLineAttributes& attributes);
    RememberedLineAttributes remembered() const;
    // Fills the values from a line that is edited.
    void loadFromLine(const Cline& line);
    // What a line takes from the dialog; the datum through setLineDatum.
    void applyTo(Cline& line, int inheritedAs) const;
};

// The list box's entry of each line: "(version) label (datum)".
std::vector<std::string> clineListEntries();
// Sea level ('Y') goes first, sea bed ('Z') after the sea level; false (with
// "Sea Level line already exists" or "Sea Bed line already exists") when the
// chart has one already.
bool canAddSeaLine(char kind);
void addSeaLine(Cline* line);
// Deletes the line at the position; the position to select afterwards, -1 none.
int deleteLineAndSelect(int position);
