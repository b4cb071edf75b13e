#pragma once
// The special colours of the charts, kept in CATCOL under keys that begin with
// '*', with a built-in default each. They are rows the chart draws: taken from
// the colours an open reads (chart/CategoryColours.h) and kept with the chart,
// and a chart opened anew takes them afresh. Until a chart has read them they
// hold the built-in values.
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zColor.h"

#include <functional>
#include <optional>
#include <string>

// Systems tracts: lowstand, transgressive, highstand.
enum { lowstandTract = 0, transgressiveTract = 1, highstandTract = 2 };

struct SpecialColours {
    zColor log{0, 0, 0};              // '**LOG'
    zColor reworked{0, 255, 0};       // '**REW'
    zColor caved{0, 255, 0};          // '**CAV'
    zColor environment{0, 0, 255};    // '**ENV'
    // Biostratigraphic comments by discipline, in the order 'A', 'M', 'N', 'P'.
    zColor biozones[4] = {{0, 255, 0}, {0, 0, 0}, {0, 0, 255}, {255, 0, 0}};
    zColor zoneGap{0, 0, 255};        // '*IGDU'
    // The zone gap fill ('*IGDU' with the fill style of '*IGDG'); none for
    // the program's own vertical lines.
    std::optional<zBrush> zoneGapBrush;
    zColor tracts[3] = {{0, 0, 255}, {0, 0, 255}, {0, 0, 255}};
    zColor coreSample{0, 0, 0};       // '*CORE'
    zColor sidewallCore{0, 0, 0};     // '*SCOR'
};

// The chart's special colours (owned with the category colours).
SpecialColours& specialColours();

// The colours as the stored rows give them: `exact` answers the row whose
// key is exactly the text, `folded` the one whose upper-cased key is (each
// none when CATCOL has no such row).
using StoredColour = std::function<std::optional<zColor>(const std::string& key)>;
SpecialColours specialColoursFrom(const StoredColour& exact, const StoredColour& folded);

// The members of specialColours() by their old names.
extern zColor& logColour;
extern zColor& reworkedColour;
extern zColor& cavedColour;
extern zColor& environmentColour;
extern zColor (&biozoneColours)[4];
extern zColor& zoneGapColour;
extern zColor (&tractColours)[3];
extern zColor& coreSampleColour;
extern zColor& sidewallCoreColour;
// The zone gap brush, or none for the program's own vertical lines.
zBrush* zoneGapBrush();
