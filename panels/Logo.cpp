/*
 * Loads a text file of drawing commands and replays it on a display. Reading keeps the usable
 * lines as text, and each draw splits them into tokens afresh, so no parsed form is kept. Commands
 * take effect in file order because they share state: the origin, the current pen, brush and font,
 * and a polygon that may be open. The folder is one string for the whole program, so it must be
 * set before a default-constructed logo is made for that logo to read from it.
 */
#include "panels/Logo.h"

#include "drawing/DrawPrimitives.h"
#include "drawing/DrawingScope.h"
#include "db/TextUtils.h"
#include "model/ChartSettings.h"
#include "platform/win/Files.h"
#include "platform/zapp/vxFont.h"
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zDisplay.h"
#include "platform/zapp/zPen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace {

constexpr std::size_t lineLimit = 289;
// More command lines than any logo needs; the rest of a larger file is not read.
constexpr std::size_t lineCountLimit = 10000;
// The left end of the logo keeps this far from the chart's left margin.
constexpr float leftClearance = 110.0f;

// Every number of a logo file stays within what a page can hold.
constexpr double coordinateLimit = 100000.0;
// Also the upper limit for a font's width.
constexpr double fontHeightLimit = 500.0;
constexpr double penWidthLimit = 100.0;

// Takes the current folder at the first call and keeps it, so a later change of the working
// directory does not move the logo file. The reference lets setLogoFolder overwrite the stored
// value.
std::string& logoFolder()
{
    static std::string folder;
    static bool set = false;
    if (!set) {
        folder = getCurrentFolder();
        set = true;
    }
    return folder;
}

// Leading characters below '!' (blanks, tabs, controls) removed.
std::string trimmedFront(const std::string& text)
{
    std::size_t i = 0;
    // Without the cast, bytes above 127 would be negative where char is signed and would be
    // stripped like blanks.
    while (i < text.size() && static_cast<unsigned char>(text[i]) < '!')
        ++i;
    return text.substr(i);
}

std::string trimmedBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Compares upper-case copies, so keywords match in any mix of cases.
bool sameWord(const std::string& a, const char* b)
{
    std::string x = a, y = b;
    strToUpper(x);
    strToUpper(y);
    return x == y;
}

// Takes the tokens of a command line one by one, each up to the next of the
// separators given for it; runs of separators in front of a token are skipped.
class Tokens {
public:
    // Keeps a reference, not a copy: the line must outlive the Tokens object.
    explicit Tokens(const std::string& line) : line_(line) {}

    std::string next(const char* separators)
    {
        // Since runs of separators are skipped, an empty field holds no place: "10,,5" split at
        // commas gives 10, then 5. Once the line is used up, this call and later ones return an
        // empty string.
        pos_ = line_.find_first_not_of(separators, pos_);
        if (pos_ == std::string::npos) {
            pos_ = line_.size();
            return std::string();
        }
        std::size_t end = line_.find_first_of(separators, pos_);
        if (end == std::string::npos)
            end = line_.size();
        std::string token = line_.substr(pos_, end - pos_);
        // Steps over the one separator that ended the token, so the next call may use a different
        // separator set.
        pos_ = end < line_.size() ? end + 1 : end;
        return token;
    }
    double number(const char* separators, double limit)
    {
        return std::clamp(leadingReal(next(separators)), -limit, limit);
    }
    float coordinate(const char* separators)
    {
        return static_cast<float>(number(separators, coordinateLimit));
    }
    // Cuts the fraction, then clamps while still a double, because casting a double outside the
    // range of int is undefined. For a colour part, 300.7 becomes 300, then 255.
    int whole(const char* separators, int low, int high)
    {
        const double v = std::trunc(leadingReal(next(separators)));
        return static_cast<int>(std::clamp(v, double(low), double(high)));
    }
    zColor colour(const char* separators)
    {
        // Read in separate statements: the order in which function arguments are evaluated is
        // unspecified, so reading inside the zColor call could mix up the parts.
        const int r = whole(separators, 0, 255);
        const int g = whole(separators, 0, 255);
        const int b = whole(separators, 0, 255);
        return zColor(r, g, b);
    }

private:
    const std::string& line_;
    std::size_t pos_ = 0;
};

constexpr const char* anySeparator = " \t,";
constexpr const char* commaOnly = ",";
// Used for polygon points: x and y must be parted by a tab or comma, as a blank does not end the
// token.
constexpr const char* tabOrComma = "\t,";

// The pen, brush and font the commands draw with: one of each on the display
// at any time, replaced by the create commands, all popped at the end.
class LogoTools {
public:
    // These defaults hold until a create command replaces them: a black solid pen, a black brush,
    // and the chart font with width 0 and height 1.5.
    explicit LogoTools(zDisplay* display)
        : pen_(display, createPen(zColor(0, 0, 0), PS_SOLID, 0.0f, 0)), brush_(display, createBrush(zColor(0, 0, 0))),
          font_(display, createFont(chartFontFace.c_str(), 0.0f, 1.5f, 400, 0, 0))
    {
    }

    void pen(zPen* pen) { pen_.replace(pen); }
    void brush(zBrush* brush) { brush_.replace(brush); }
    void font(vxFont* font) { font_.replace(font); }

private:
    zPushedPen pen_;
    zPushedBrush brush_;
    zPushed<vxFont> font_;
};

} // namespace

// Works on a copy of the folder: "C:\charts\" gives "C:/charts/logo.dat", and an empty folder
// gives "./logo.dat".
std::string logoFilePath()
{
    std::string folder = logoFolder();
    std::replace(folder.begin(), folder.end(), '\\', '/');
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return (folder.empty() ? std::string(".") : folder) + "/logo.dat";
}

// Logos already made keep the lines they read; only those made later look in the new folder.
void setLogoFolder(const std::string& folder)
{
    logoFolder() = folder;
}

Logo::Logo()
{
    read(logoFilePath());
}

Logo::Logo(const std::string& path)
{
    read(path);
}

void Logo::read(const std::string& path)
{
    // The error code overload reports a failure without throwing, so a missing path or a directory
    // simply leaves fileRead_ false.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return;
    std::string line;
    // A longer line keeps its start; the rest is passed over.
    TextLineReader reader(in, lineLimit);
    while (lines_.size() < lineCountLimit && reader.next(line)) {
        // Trimming comes before the '#' test, so indented comments are skipped too. Skipped lines
        // do not count towards lineCountLimit.
        line = trimmedFront(line);
        if (line.empty() || line[0] == '#')
            continue;
        lines_.push_back(line);
    }
    // A file that cannot be read to its end draws no logo, as a missing one.
    if (reader.failed())
        lines_.clear();
    else
        fileRead_ = true;
}

void Logo::draw(zDisplay* display, float referenceX, float referenceY) const
{
    if (!fileRead_ || lines_.empty())
        return;
    ScopedLock lock(display);
    {
        // The inner scope ends the tools while the display is still locked. Each draw starts again
        // from the default tools.
        LogoTools tools(display);
        // Before the first TOPRIGHTINSET the origin is the reference corner.
        float ox = referenceX;
        float oy = referenceY;
        // Holding a value means a polygon is open. Until ENDPOLYGON each line is then taken as a
        // point, even one that starts with another keyword.
        std::optional<std::vector<float>> polygonX;
        std::vector<float> polygonY;
        for (const std::string& line : lines_) {
            Tokens t(line);
            const std::string keyword = t.next(anySeparator);
            if (polygonX) {
                if (sameWord(keyword, "ENDPOLYGON")) {
                    // Fewer than three points enclose no area, so such a polygon is dropped.
                    if (polygonX->size() >= 3)
                        drawPolygon(display, polygonX->data(), polygonY.data(), int(polygonX->size()));
                    polygonX.reset();
                    polygonY.clear();
                    continue;
                }
                // Starts the line again, because t has already taken its first token with a
                // different separator set.
                Tokens point(line);
                polygonX->push_back(ox + point.coordinate(tabOrComma));
                polygonY.push_back(oy + point.coordinate(tabOrComma));
                continue;
            }
            if (sameWord(keyword, "TOPRIGHTINSET")) {
                // Measured from the reference corner, not from the previous origin, so a second
                // inset replaces the first. With the corner at x 400, an inset of 60 puts the
                // origin at 340.
                ox = referenceX - t.coordinate(anySeparator);
                oy = referenceY + t.coordinate(anySeparator);
                // Too far left ends the whole logo, not just this command; what earlier lines drew
                // stays.
                if (ox < CH_LMARGIN + leftClearance)
                    break;
            } else if (sameWord(keyword, "TEXT")) {
                const float tx = t.coordinate(anySeparator);
                // From here only commas separate, so the text may hold blanks but no comma. "TEXT
                // 5 10, North Sea ,255,0,0" draws "North Sea" in red at 5, 10 from the origin.
                const float ty = t.coordinate(commaOnly);
                const std::string text = trimmedBlanks(t.next(commaOnly));
                const zColor colour = t.colour(commaOnly);
                // The text colour belongs to the display and not to LogoTools, so it is put back
                // by hand.
                const zColor previous = display->textColor();
                display->setTextColor(colour);
                drawText(display, ox + tx, oy + ty, text.c_str());
                display->setTextColor(previous);
            } else if (sameWord(keyword, "CREATEFONT")) {
                // The file gives height before width, while createFont takes width before height.
                const float height = float(std::clamp(leadingReal(t.next(anySeparator)), 0.0, fontHeightLimit));
                const float fontWidth = float(std::clamp(leadingReal(t.next(commaOnly)), 0.0, fontHeightLimit));
                const int weight = t.whole(commaOnly, 0, 1000);
                const std::string face = trimmedBlanks(t.next(commaOnly));
                // The remainder keeps the sign: 450 becomes 90 and -450 becomes -90.
                const int angle = t.whole(commaOnly, -3600, 3600) % 360;
                // Values from 8 up count as upright; other non-zero values, negative ones
                // included, give italic.
                int italic = t.whole(commaOnly, -1000, 1000);
                if (italic >= 8)
                    italic = 0;
                tools.font(createFont(face.empty() ? chartFontFace.c_str() : face.c_str(), fontWidth, height, weight,
                                      italic != 0, angle));
            } else if (sameWord(keyword, "CREATEPEN")) {
                // The clamp leaves room for one value beyond each end, so a bad style is still
                // recognised and becomes solid. Clamping to the valid range would turn 99 into
                // PS_NULL, which draws nothing.
                int style = t.whole(anySeparator, -1, PS_NULL + 1);
                if (style < PS_SOLID || style > PS_NULL)
                    style = PS_SOLID;
                const float penWidth = float(std::clamp(leadingReal(t.next(anySeparator)), 0.0, penWidthLimit));
                tools.pen(createPen(t.colour(anySeparator), style, penWidth, 1));
            } else if (sameWord(keyword, "CREATEBRUSH")) {
                // The first field is read only to step over it; the colour is in the three that
                // follow.
                t.next(anySeparator);
                tools.brush(createBrush(t.colour(anySeparator)));
            } else if (sameWord(keyword, "LINE")) {
                // Declarators in one declaration are initialised from left to right, so x is taken
                // before y.
                const float x1 = t.coordinate(anySeparator), y1 = t.coordinate(anySeparator);
                const float x2 = t.coordinate(anySeparator), y2 = t.coordinate(anySeparator);
                drawLine(display, ox + x1, oy + y1, ox + x2, oy + y2, DASH_SOLID);
            } else if (sameWord(keyword, "ROUNDRECTANGLE")) {
                const float x1 = t.coordinate(anySeparator), y1 = t.coordinate(anySeparator);
                const float x2 = t.coordinate(anySeparator), y2 = t.coordinate(anySeparator);
                const float corner = t.coordinate(anySeparator);
                drawRoundRect(display, ox + x1, oy + y1, ox + x2, oy + y2, corner);
            } else if (sameWord(keyword, "FILLEDRECTANGLE")) {
                const float x1 = t.coordinate(anySeparator), y1 = t.coordinate(anySeparator);
                const float x2 = t.coordinate(anySeparator), y2 = t.coordinate(anySeparator);
                // Hides the outline for this rectangle only; the current pen is back when the
                // branch ends.
                ScopedPen noOutline(display, new zPen(zColor(0, 0, 0), PS_NULL, 0));
                drawRectangle(display, ox + x1, oy + y1, ox + x2, oy + y2);
            } else if (sameWord(keyword, "CIRCLE")) {
                // The ellipse call takes a bounding box: centre 10 with radius 3 spans 7 to 13.
                const float cx = t.coordinate(anySeparator), cy = t.coordinate(anySeparator);
                const float r = t.coordinate(anySeparator);
                drawEllipse(display, ox + cx - r, oy + cy - r, ox + cx + r, oy + cy + r);
            } else if (sameWord(keyword, "ELLIPSE")) {
                const float cx = t.coordinate(anySeparator), cy = t.coordinate(anySeparator);
                const float rx = t.coordinate(anySeparator), ry = t.coordinate(anySeparator);
                drawEllipse(display, ox + cx - rx, oy + cy - ry, ox + cx + rx, oy + cy + ry);
            } else if (sameWord(keyword, "STARTPOLYGON")) {
                polygonX.emplace();
                polygonY.clear();
            }
            // SEPERATOR, a stray ENDPOLYGON and unknown keywords change nothing.
        }
    }
}
