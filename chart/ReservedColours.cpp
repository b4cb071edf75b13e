#include "chart/ReservedColours.h"

#include "db/Database.h"
#include "db/SqlQuery.h"

zColor logColour{0, 0, 0};
zColor reworkedColour{0, 255, 0};
zColor cavedColour{0, 255, 0};
zColor environmentColour{0, 0, 255};
zColor biozoneColours[4] = {{0, 255, 0}, {0, 0, 0}, {0, 0, 255}, {255, 0, 0}};
zColor zoneGapColour{0, 0, 255};
zBrush* zoneGapBrush = nullptr;
zColor tractColours[3] = {{0, 0, 255}, {0, 0, 255}, {0, 0, 255}};
zColor coreSampleColour{0, 0, 0};
zColor sidewallCoreColour{0, 0, 0};

namespace {

int byte(int v) { return v & 0xFF; }

// Runs the query; false (after the two reports) when it cannot be run.
bool readColour(const std::string& sql, zColor& colour, bool& found)
{
    found = false;
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return false;
    }
    while (query.next()) {
        colour = zColor(byte(query.integer(1)), byte(query.integer(2)), byte(query.integer(3)));
        found = true;
    }
    return true;
}

zColor special(const std::string& key, zColor fallback)
{
    zColor colour = fallback;
    bool found = false;
    readColour("SELECT red, green, blue FROM " + qualifyTableName("CATCOL") + " WHERE abr = " + quoteText(key), colour,
               found);
    return colour;
}

} // namespace

void setZoneGapBrush(zBrush* brush)
{
    if (brush != zoneGapBrush)
        delete zoneGapBrush;
    zoneGapBrush = brush;
}

zColor catColourLog() { return special("**LOG", zColor(0, 0, 0)); }
zColor catColourReworked() { return special("**REW", zColor(0, 255, 0)); }
zColor catColourCaved() { return special("**CAV", zColor(0, 255, 0)); }
zColor catColourEnvironment() { return special("**ENV", zColor(0, 0, 255)); }

zColor catColourBiozone(char discipline)
{
    zColor fallback(0, 0, 0);
    switch (discipline) {
    case 'A': fallback = zColor(0, 255, 0); break;
    case 'N': fallback = zColor(0, 0, 255); break;
    case 'P': fallback = zColor(255, 0, 0); break;
    default: break;
    }
    std::string key = "*BCZ?";
    key[4] = discipline;
    return special(key, fallback);
}

zBrush* catColourIgd()
{
    zoneGapColour = zColor(0, 0, 255);
    std::string table = qualifyTableName("CATCOL");
    zColor colour = zoneGapColour;
    bool found = false;
    if (!readColour("SELECT red, green, blue FROM " + table + " WHERE abr = '*IGDU'", colour, found))
        return new zBrush(zoneGapColour);
    zoneGapColour = found ? colour : zColor(0, 255, 255);

    SqlQuery query("SELECT blue FROM " + table + " WHERE abr = '*IGDG'");
    if (query.failed()) {
        query.reportFailure();
        return new zBrush(zoneGapColour);
    }
    int style = 255;
    while (query.next())
        style = byte(query.integer(1));
    query.close();
    if (style == 254)
        return nullptr;
    if (style == 255)
        return new zBrush(zoneGapColour);
    return new zBrush(zoneGapColour, BS_HATCHED, style);
}
