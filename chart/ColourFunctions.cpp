/*
 * Softens and lightens colours for drawing, and looks up the colour stored for each analyst.
 * Colours are softened by way of hue, saturation and value. Analysts' colours come from a cache
 * kept with the open chart: readUserColours fills it in one read, and userColourFor falls back to
 * a query for a single user while that read has not succeeded. Both first ask whether the schema
 * has the colour column, an answer held until clearUserColours drops it with the cache.
 */
#include "chart/ColourFunctions.h"

#include "db/Database.h"
#include "db/SqlQuery.h"
#include "model/ChartCaches.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

// Lowers the saturation by the share colourThreshold / 255 and keeps hue and value; a threshold of
// 0 returns the colour untouched. At 255 pure red turns white.
zColor convertPixelColour(zColor colour)
{
    if (colourThreshold == 0)
        return colour;
    double r = colour.r, g = colour.g, b = colour.b;
    double h = 0, s = 0, v = 0;
    // The strict comparisons make v greater than m here and in the green branch, so neither
    // divides by zero. Ties fall through: equal green and blue above red go to green, and greys
    // reach the last branch, which tests for them.
    if (b > g && b > r) {
        v = b;
        double m = std::min(r, g);
        s = (v - m) / v;
        h = 60 * ((r - g) / (v - m) + 4);
    } else if (g > r) {
        v = g;
        double m = std::min(r, b);
        s = (v - m) / v;
        h = 60 * ((b - r) / (v - m) + 2);
    } else {
        v = r;
        double m = std::min(g, b);
        if (r != 0 && v - m != 0) {
            s = (v - m) / v;
            h = 60 * (g - b) / (v - m);
        }
    }
    // Only the red branch gives a negative hue, when blue exceeds green: magenta (255,0,255) gives
    // -60, which becomes 300.
    if (h < 0)
        h += 360;
    v /= 255;
    s *= 1.0 - colourThreshold / 255.0;

    double rr, gg, bb;
    if (v == 0) {
        rr = gg = bb = 0;
    } else if (s == 0) {
        rr = gg = bb = v;
    } else {
        double sector = h / 60;
        int i = static_cast<int>(std::floor(sector));
        double f = sector - i;
        double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
        switch (i) {
        case 1: rr = q, gg = v, bb = p; break;
        case 2: rr = p, gg = v, bb = t; break;
        case 3: rr = p, gg = q, bb = v; break;
        case 4: rr = t, gg = p, bb = v; break;
        case 5: rr = v, gg = p, bb = q; break;
        default: rr = v, gg = t, bb = p; break;   // 0, and a hue of 360
        }
    }
    // The product is taken at extended precision, so a component that comes
    // out a hair below a whole number is truncated to the number below.
    auto byte = [](double x) { return static_cast<int>(static_cast<long double>(x) * 255); };
    return zColor(byte(rr), byte(gg), byte(bb));
}

zColor lightenColour(zColor colour)
{
    int c[3] = {colour.r, colour.g, colour.b};
    // Ends once no component is below 50: (10,100,200) passes through (20,200,255) and
    // (40,255,255) to (80,255,255). Doubling would leave a zero at zero forever, so a colour with
    // one gets 150 added to all components instead, and black becomes (150,150,150).
    while (c[0] < 50 || c[1] < 50 || c[2] < 50) {
        bool anyZero = c[0] == 0 || c[1] == 0 || c[2] == 0;
        for (int& v : c)
            v = std::min(255, anyZero ? v + 150 : v * 2);
    }
    return zColor(c[0], c[1], c[2]);
}

namespace {

// What the schema holds, asked once a connection.
struct ColourColumn {
    bool probed = false;
    bool present = false;
} colourColumn;

bool probeColourColumn()
{
    if (!colourColumn.probed) {
        colourColumn.present = columnExists("USERDEF", "COLOUR");
        colourColumn.probed = true;
    }
    return colourColumn.present;
}

// The analysts' colours the open chart draws: a chart opened anew reads them
// again.
struct UserColours {
    // The cache holds every user's row: a user it lacks has no colour.
    bool complete = false;
    std::vector<std::pair<std::string, zColor>> cache;
};
ChartKept<UserColours> userColours;

// "r,g,b"; a field that is not a number counts 0, each taken as a byte.
zColor parseColourText(const std::string& text)
{
    int c[3] = {0, 0, 0};
    std::size_t start = 0;
    for (int i = 0; i < 3 && start <= text.size(); ++i) {
        std::size_t comma = text.find(',', start);
        std::string field = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        std::size_t b = field.find_first_not_of(" \t");
        if (b != std::string::npos)
            std::from_chars(field.data() + b, field.data() + field.size(), c[i]);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Only the low byte is kept, so "12,x,300" gives (12,0,44).
    return zColor(c[0] & 0xFF, c[1] & 0xFF, c[2] & 0xFF);
}

} // namespace

void clearUserColours()
{
    *userColours = UserColours{};
    // Forgetting the probe as well makes the next lookup ask the schema again, as a new connection
    // needs.
    colourColumn = ColourColumn{};
}

void readUserColours()
{
    UserColours& state = *userColours;
    if (state.complete || !probeColourColumn())
        return;
    // Rows are gathered aside, so the cache is replaced and marked complete only after the whole
    // read has succeeded.
    std::vector<std::pair<std::string, zColor>> read;
    if (!forEachRow("SELECT abr, colour FROM " + qualifyTableName("USERDEF"), [&](const SqlQuery& query) {
            const std::string text = query.text(2);
            read.emplace_back(query.text(1), text.empty() ? zColor(0, 0, 0) : parseColourText(text));
        })) {
        // Nothing of a read that failed stands for the users' colours.
        state = UserColours{};
        return;
    }
    state.cache = std::move(read);
    state.complete = true;
}

zColor userColourFor(const std::string& abbreviation, zColor fallback)
{
    UserColours& state = *userColours;
    if (!probeColourColumn())
        return fallback;
    for (const auto& entry : state.cache)
        if (entry.first == abbreviation)
            return entry.second;
    // Only a complete cache proves that the user has no row; otherwise the table is asked for this
    // one user.
    if (state.complete)
        return fallback;

    std::string sql = "SELECT colour FROM " + qualifyTableName("USERDEF") + " WHERE abr=" + quoteText(abbreviation);
    SqlQuery query(sql);
    if (query.failed()) {
        query.reportFailure();
        return fallback;
    }
    zColor colour = fallback;
    if (query.next()) {
        std::string text = query.text(1);
        // A row with an empty colour means black, while a missing row leaves the fallback.
        colour = text.empty() ? zColor(0, 0, 0) : parseColourText(text);
    }
    query.close();
    // Returning before the cache is touched lets a later call try again after a failed fetch.
    if (query.fetchFailed())
        return fallback;
    state.cache.emplace_back(abbreviation, colour);
    return colour;
}
