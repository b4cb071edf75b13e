#pragma once
// The special colours of the charts, kept in CATCOL under keys that begin with
// '*', with a built-in default each. Start-up reads them once; the
// miscellaneous colours dialog reads them again after it has stored them.
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zColor.h"

extern zColor logColour;           // '**LOG'
extern zColor reworkedColour;      // '**REW'
extern zColor cavedColour;         // '**CAV'
extern zColor environmentColour;   // '**ENV'
// Biostratigraphic comments by discipline, in the order 'A', 'M', 'N', 'P'.
extern zColor biozoneColours[4];
extern zColor zoneGapColour;       // '*IGDU'
// The zone gap fill ('*IGDU' with the fill style of '*IGDG'); none for the
// program's own vertical lines. Owned here: replace it with setZoneGapBrush.
extern zBrush* zoneGapBrush;
void setZoneGapBrush(zBrush* brush);
// Systems tracts: lowstand, transgressive, highstand.
enum { lowstandTract = 0, transgressiveTract = 1, highstandTract = 2 };
extern zColor tractColours[3];
extern zColor coreSampleColour;     // '*CORE'
extern zColor sidewallCoreColour;   // '*SCOR'

zColor catColourLog();
zColor catColourReworked();
zColor catColourCaved();
zColor catColourEnvironment();
zColor catColourBiozone(char discipline);
// Sets zoneGapColour and gives a new brush that the caller owns, or nullptr
// when the fill style is the program's own vertical lines (254).
zBrush* catColourIgd();
