/*
 * Builds the special colours from stored rows and gives the shared set its global names.
 * specialColoursFrom fills a fresh struct through its two lookups and leaves the shared one alone.
 * Its result shows through the references and zoneGapBrush only once assigned into the object
 * specialColours() returns.
 */
#include "chart/ReservedColours.h"

// Bound once during static initialisation, so specialColours() must keep returning the same
// object.
zColor& logColour = specialColours().log;
zColor& reworkedColour = specialColours().reworked;
zColor& cavedColour = specialColours().caved;
zColor& environmentColour = specialColours().environment;
zColor (&biozoneColours)[4] = specialColours().biozones;
zColor& zoneGapColour = specialColours().zoneGap;
zColor (&tractColours)[3] = specialColours().tracts;
zColor& coreSampleColour = specialColours().coreSample;
zColor& sidewallCoreColour = specialColours().sidewallCore;

zBrush* zoneGapBrush()
{
    // The pointer leads into the shared struct, so fetch it again after the colours are replaced.
    std::optional<zBrush>& brush = specialColours().zoneGapBrush;
    return brush ? &*brush : nullptr;
}

SpecialColours specialColoursFrom(const StoredColour& exact, const StoredColour& folded)
{
    SpecialColours s;
    auto stored = [&](const std::string& key, zColor fallback) { return exact(key).value_or(fallback); };
    s.log = stored("**LOG", zColor(0, 0, 0));
    s.reworked = stored("**REW", zColor(0, 255, 0));
    s.caved = stored("**CAV", zColor(0, 255, 0));
    s.environment = stored("**ENV", zColor(0, 0, 255));
    const char disciplines[4] = {'A', 'M', 'N', 'P'};
    for (int i = 0; i < 4; ++i)
        s.biozones[i] = stored(std::string("*BCZ") + disciplines[i], s.biozones[i]);

    s.zoneGap = stored("*IGDU", zColor(0, 255, 255));
    const std::optional<zColor> fill = exact("*IGDG");
    // The blue component carries the fill style: 254 leaves no brush, 255 or no row gives a plain
    // one, and 3, say, becomes the hatch style.
    const int style = fill ? fill->blue() : 255;
    if (style == 255)
        s.zoneGapBrush = zBrush(s.zoneGap);
    else if (style != 254)
        s.zoneGapBrush = zBrush(s.zoneGap, BS_HATCHED, style);

    // Looked up as category colours are: black without a row.
    auto category = [&](const std::string& key) { return folded(key).value_or(zColor()); };
    s.coreSample = category("*CORE");
    s.sidewallCore = category("*SCOR");
    // A tract colour changes only for a colour that is not black.
    const struct {
        const char* key;
        int tract;
    } tracts[] = {{"**HST", highstandTract}, {"**TST", transgressiveTract}, {"**LST", lowstandTract}};
    for (const auto& t : tracts) {
        // A missing row also comes back black, so the tract keeps its default.
        const zColor c = category(t.key);
        if (c.red() > 0 || c.green() > 0 || c.blue() > 0)
            s.tracts[t.tract] = c;
    }
    return s;
}
