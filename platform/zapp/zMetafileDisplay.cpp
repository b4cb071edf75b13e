#include "platform/zapp/zMetafileDisplay.h"

#include "platform/zapp/zBrush.h"
#include "platform/zapp/zFont.h"
#include "platform/zapp/zPen.h"
#include "platform/zapp/zTextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

// Record functions of the Windows metafile format.
enum : std::uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETROP2 = 0x0104,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_EXTTEXTOUT = 0x0A32,
    META_ROUNDRECT = 0x061C,
    META_ARC = 0x0817,
};

constexpr std::size_t kHeaderBytes = 18;
constexpr int kFaceBytes = 32;
constexpr int kMaxCount = 32767;
// Objects kept for selecting again; beyond it the unselected ones are deleted.
constexpr std::size_t kMaxKeptObjects = 256;

int clamp16(long long v) { return int(std::clamp<long long>(v, -32768, 32767)); }

// The characters of Windows-1252 from 0x80 to 0x9F (0: none).
constexpr char32_t kHigh1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

int fromCodePoint(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh1252[i] == c)
            return 0x80 + i;
    return '?';
}

char32_t toCodePoint(unsigned char code)
{
    if (code >= 0x80 && code < 0xA0)
        return kHigh1252[code - 0x80] ? kHigh1252[code - 0x80] : U'?';
    return code;
}

// Text is UTF-8 in the program and Windows-1252 in the metafile. Bytes that are
// not UTF-8 are taken as they are.
std::string toWindows1252(const char* text, int length)
{
    std::string out;
    out.reserve(std::size_t(length));
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    for (int i = 0; i < length;) {
        unsigned char c = s[i];
        int extra = 0;
        char32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        }
        bool valid = extra > 0 && i + extra < length;
        for (int k = 1; valid && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (valid) {
            out.push_back(char(fromCodePoint(cp)));
            i += extra + 1;
        } else {
            out.push_back(char(c));
            ++i;
        }
    }
    return out;
}

int colorLow(zColor c) { return c.r | (c.g << 8); }
int colorHigh(zColor c) { return c.b; }

} // namespace

zMetafileDisplay::zMetafileDisplay() : zDisplay(zDisplayMetafile)
{
    data_.reserve(4096);
    data_.resize(kHeaderBytes);
}

zMetafileDisplay::~zMetafileDisplay() = default;

void zMetafileDisplay::setUnitsPerInch(int unitsPerInch)
{
    unitsPerInch_ = std::clamp(unitsPerInch, 1, 254);
}

bool zMetafileDisplay::paintedArea(zRect& logical) const
{
    if (!hasClipRegion()) {
        if (mapMode() == MM_TEXT)
            return false;
        // Mapped, the picture is its window: a reader shows nothing beyond it.
        const zPoint o = windowOrg();
        const zDimension e = windowExt();
        logical = {std::min(o.x, o.x + e.width), std::min(o.y, o.y + e.height), std::max(o.x, o.x + e.width),
                   std::max(o.y, o.y + e.height)};
        return true;
    }
    const zRect& c = clipRegion();
    logical = {std::min(c.left, c.right), std::min(c.top, c.bottom), std::max(c.left, c.right),
               std::max(c.top, c.bottom)};
    return true;
}

void zMetafileDisplay::begin(std::uint16_t function, std::uint32_t parameterWords)
{
    if (!run_.empty())
        flushRun();
    std::uint32_t size = 3 + parameterWords;
    maxRecordWords_ = std::max(maxRecordWords_, size);
    recordStart_ = data_.size();
    data_.push_back(std::uint8_t(size));
    data_.push_back(std::uint8_t(size >> 8));
    data_.push_back(std::uint8_t(size >> 16));
    data_.push_back(std::uint8_t(size >> 24));
    data_.push_back(std::uint8_t(function));
    data_.push_back(std::uint8_t(function >> 8));
}

void zMetafileDisplay::flushRun()
{
    std::vector<zPoint> run;
    run.swap(run_);
    if (run.size() < 2)
        return;
    begin(META_POLYLINE, 1 + 2 * std::uint32_t(run.size()));
    word(int(run.size()));
    for (zPoint p : run) {
        coordinate(p.x);
        coordinate(p.y);
    }
}

void zMetafileDisplay::word(int value)
{
    data_.push_back(std::uint8_t(value));
    data_.push_back(std::uint8_t(unsigned(value) >> 8));
}

void zMetafileDisplay::coordinate(int logical)
{
    if (unitsPerInch_ == 254)
        word(clamp16(logical));
    else
        word(clamp16((long long)logical * unitsPerInch_ / 254));
}

void zMetafileDisplay::simple(std::uint16_t function, std::initializer_list<int> words)
{
    begin(function, std::uint32_t(words.size()));
    for (int w : words)
        word(w);
}

void zMetafileDisplay::boxRecord(std::uint16_t function, const zRect& box, std::initializer_list<int> extra)
{
    begin(function, std::uint32_t(4 + extra.size()));
    for (int v : extra)
        coordinate(v);
    coordinate(box.bottom);
    coordinate(box.right);
    coordinate(box.top);
    coordinate(box.left);
}

int zMetafileDisplay::allocate()
{
    // A player puts each new object into the lowest free slot of its table.
    auto free = std::find(slots_.begin(), slots_.end(), false);
    if (free != slots_.end()) {
        *free = true;
        return int(free - slots_.begin());
    }
    slots_.push_back(true);
    return int(slots_.size() - 1);
}

void zMetafileDisplay::release(int index)
{
    simple(META_DELETEOBJECT, {index});
    slots_[std::size_t(index)] = false;
    ++releases_;
}

int zMetafileDisplay::create(ObjectKind kind, const void* object)
{
    switch (kind) {
    case PenObject: {
        zPen pen = object ? *static_cast<const zPen*>(object) : zPen();
        begin(META_CREATEPENINDIRECT, 5);
        // Styled pens are solid here: a thin one's pattern is drawn in pieces
        // of line, and a wider one draws solid on every display.
        word(pen.style() == PS_NULL ? PS_NULL : PS_SOLID);
        // Never a pen of no width: a reader draws that a whole pixel wide at
        // any scale, and the fine lines of a picture it shrinks run together
        // into black. One unit is what such a pen draws on the metafile's own
        // grid, and a reader scales it with the picture.
        extent(std::max(1, pen.width()));
        word(0);
        word(colorLow(pen.color()));
        word(colorHigh(pen.color()));
        break;
    }
    case BrushObject: {
        zBrush brush = object ? *static_cast<const zBrush*>(object) : zBrush();
        begin(META_CREATEBRUSHINDIRECT, 4);
        // A hatched brush is hollow here: its lines are drawn in the figure.
        word(brush.isHollow() || brush.style() == BS_HATCHED ? BS_NULL : brush.style());
        word(colorLow(brush.color()));
        word(colorHigh(brush.color()));
        word(0);
        break;
    }
    case FontObject: {
        zLogFont f;
        if (object)
            f = static_cast<const zFont*>(object)->logFont();
        else {
            f.height = kDefaultFontHeight;
            f.faceName = "Arial";
        }
        begin(META_CREATEFONTINDIRECT, 9 + kFaceBytes / 2);
        extent(f.height);  // a height of 0 would ask for the default size
        extent(f.width);
        word(f.escapement);
        word(f.orientation);
        word(f.weight);
        data_.push_back(f.italic);
        data_.push_back(f.underline);
        data_.push_back(f.strikeOut);
        data_.push_back(f.charSet);
        data_.push_back(f.outPrecision);
        data_.push_back(f.clipPrecision);
        data_.push_back(f.quality);
        data_.push_back(f.pitchAndFamily);
        std::string face = toWindows1252(f.faceName.data(), int(f.faceName.size()));
        face.resize(kFaceBytes - 1);
        data_.insert(data_.end(), face.begin(), face.end());
        data_.push_back(0);
        break;
    }
    }
    // An object like one already in the table is selected again rather than
    // made anew: a chart of many items in a few colours stays small.
    std::vector<std::uint8_t> key(data_.begin() + std::ptrdiff_t(recordStart_) + 4, data_.end());
    if (auto found = objects_.find(key); found != objects_.end()) {
        data_.resize(recordStart_);
        return found->second;
    }
    if (objects_.size() >= kMaxKeptObjects) {
        // The deletions go before the record: a player fills the lowest free slot.
        std::vector<std::uint8_t> record(data_.begin() + std::ptrdiff_t(recordStart_), data_.end());
        data_.resize(recordStart_);
        dropUnselected();
        data_.insert(data_.end(), record.begin(), record.end());
    }
    const int index = allocate();
    objects_.emplace(std::move(key), index);
    return index;
}

bool zMetafileDisplay::inUse(int index) const
{
    for (int kind = PenObject; kind <= FontObject; ++kind) {
        if (defaults_[kind] == index || player_[kind] == index)
            return true;
        for (const Selected& s : selected_[kind])
            if (s.index == index)
                return true;
    }
    return false;
}

void zMetafileDisplay::dropUnselected()
{
    for (auto it = objects_.begin(); it != objects_.end();) {
        if (inUse(it->second)) {
            ++it;
        } else {
            release(it->second);
            it = objects_.erase(it);
        }
    }
}

int zMetafileDisplay::defaultObject(ObjectKind kind)
{
    if (defaults_[kind] < 0)
        defaults_[kind] = create(kind, nullptr);
    return defaults_[kind];
}

void zMetafileDisplay::followStack(ObjectKind kind)
{
    std::vector<Selected>& mirror = selected_[kind];
    std::size_t depth = kind == PenObject ? penDepth() : kind == BrushObject ? brushDepth() : fontDepth();
    if (depth > mirror.size()) {
        const void* top = kind == PenObject ? static_cast<const void*>(pen())
                          : kind == BrushObject ? static_cast<const void*>(brush())
                                                : static_cast<const void*>(font());
        mirror.push_back({top, create(kind, top)});
    } else if (depth < mirror.size()) {
        // The object stays in the table for the next item drawn like it.
        mirror.pop_back();
    }
}

void zMetafileDisplay::select(ObjectKind kind, int index)
{
    if (player_[kind] == index)
        return;
    simple(META_SELECTOBJECT, {index});
    player_[kind] = index;
}

void zMetafileDisplay::use(ObjectKind kind)
{
    const std::vector<Selected>& mirror = selected_[kind];
    if (!mirror.empty())
        select(kind, mirror.back().index);
    else if (player_[kind] != -1 || kind == FontObject)
        // The player's own pen and brush draw as the defaults; its font does not.
        select(kind, defaultObject(kind));
}

void zMetafileDisplay::useTextColor()
{
    if (playerTextColor_ == textColor())
        return;
    simple(META_SETTEXTCOLOR, {colorLow(textColor()), colorHigh(textColor())});
    playerTextColor_ = textColor();
}

void zMetafileDisplay::extent(int logical)
{
    // A player cannot map onto an extent of nothing: a scaled extent keeps a unit.
    long long v = unitsPerInch_ == 254 ? logical : (long long)logical * unitsPerInch_ / 254;
    if (v == 0 && logical != 0)
        v = logical > 0 ? 1 : -1;
    word(clamp16(v));
}

void zMetafileDisplay::writeMapping()
{
    // The mode first: a player ignores extents outside the extent modes.
    if (!mappingKnown_ || writtenMapMode_ != mapMode()) {
        writtenMapMode_ = mapMode();
        simple(META_SETMAPMODE, {writtenMapMode_});
    }
    if (!mappingKnown_ || !(writtenWindowOrg_ == windowOrg())) {
        writtenWindowOrg_ = windowOrg();
        begin(META_SETWINDOWORG, 2);
        coordinate(writtenWindowOrg_.y);
        coordinate(writtenWindowOrg_.x);
    }
    if (!mappingKnown_ || !(writtenWindowExt_ == windowExt())) {
        writtenWindowExt_ = windowExt();
        begin(META_SETWINDOWEXT, 2);
        extent(writtenWindowExt_.height);
        extent(writtenWindowExt_.width);
    }
    mappingKnown_ = true;
}

void zMetafileDisplay::writeState(unsigned what)
{
    if (what & MappingChanged)
        writeMapping();
    if (what & BackModeChanged)
        simple(META_SETBKMODE, {backMode()});
    if (what & DrawModeChanged)
        simple(META_SETROP2, {drawMode()});
}

void zMetafileDisplay::restorePlayer()
{
    const SavedState& was = savedState_;
    // A slot deleted meanwhile may hold another object now: select all again.
    const bool reused = releases_ != was.releases;
    for (int kind = PenObject; kind <= FontObject; ++kind)
        player_[kind] = reused ? -2 : was.player[kind];
    playerTextColor_ = was.playerTextColor;
    writtenMapMode_ = was.mapMode;
    writtenWindowOrg_ = was.windowOrg;
    writtenWindowExt_ = was.windowExt;
    mappingKnown_ = was.mappingKnown;
    unsigned what = MappingChanged;
    if (backMode() != was.backMode)
        what |= BackModeChanged;
    if (drawMode() != was.drawMode)
        what |= DrawModeChanged;
    writeState(what);
}

void zMetafileDisplay::changed(unsigned what)
{
    if (ended_)
        return;
    flushRun();
    if (what & PenChanged)
        followStack(PenObject);
    if (what & BrushChanged)
        followStack(BrushObject);
    if (what & FontChanged)
        followStack(FontObject);
    writeState(what);
    if (what & ClipChanged) {
        if (saved_) {
            simple(META_RESTOREDC, {-1});
            saved_ = false;
            restorePlayer();
        }
        if (hasClipRegion()) {
            simple(META_SAVEDC, {});
            saved_ = true;
            savedState_ = {{player_[PenObject], player_[BrushObject], player_[FontObject]},
                           playerTextColor_,
                           writtenMapMode_, writtenWindowOrg_, writtenWindowExt_, mappingKnown_,
                           backMode(), drawMode(), releases_};
            const zRect& c = clipRegion();
            boxRecord(META_INTERSECTCLIPRECT,
                      {std::min(c.left, c.right), std::min(c.top, c.bottom), std::max(c.left, c.right),
                       std::max(c.top, c.bottom)},
                      {});
        }
    }
}

void zMetafileDisplay::renderMove(zPoint to)
{
    // Nothing the metafile draws starts at the player's position: a move
    // only ends the run under way unless the run goes on from there.
    if (ended_ || (!run_.empty() && run_.back() == to))
        return;
    flushRun();
}

bool zMetafileDisplay::patterned() const
{
    const zPen* p = pen();
    return p && zPenIsPatterned(p->style(), p->width());
}

void zMetafileDisplay::dashed(const std::vector<zPoint>& points)
{
    use(PenObject);
    zDashPattern pattern = zPenPattern(pen()->style());
    // Each dash a run of lines, bent where it runs round a corner; a dash
    // that goes on where the last one ended joins it.
    std::vector<zPoint> dash;
    auto at = [](double x, double y) { return zPoint{int(std::lround(x)), int(std::lround(y))}; };
    auto write = [&] {
        if (dash.size() >= 2) {
            if (!run_.empty() && !(run_.back() == dash.front()))
                flushRun();
            for (std::size_t i = 1; i < dash.size(); ++i)
                extendRun(dash[i - 1], dash[i]);
        }
        dash.clear();
    };
    // The pattern runs on round the corners of an outline.
    int k = 0;
    double left = pattern.lengths[0];
    for (std::size_t i = 1; i < points.size(); ++i) {
        double ax = points[i - 1].x, ay = points[i - 1].y;
        double dx = points[i].x - ax, dy = points[i].y - ay;
        double length = std::hypot(dx, dy);
        for (double t = 0; t < length;) {
            double step = std::min(left, length - t);
            if (k % 2 == 0) {
                if (dash.empty())
                    dash.push_back(at(ax + dx * t / length, ay + dy * t / length));
                const zPoint end = at(ax + dx * (t + step) / length, ay + dy * (t + step) / length);
                if (!(end == dash.back()))
                    dash.push_back(end);
            }
            t += step;
            left -= step;
            if (left <= 1e-9) {
                k = (k + 1) % pattern.count;
                left = pattern.lengths[k];
                write();
            }
        }
    }
    write();
}

template <typename Record>
void zMetafileDisplay::fillOnly(Record record)
{
    if ((brush() && brush()->isHollow()) || hatching())
        return;
    use(BrushObject);
    zPen none(zColor(0, 0, 0), PS_NULL, 0);
    select(PenObject, create(PenObject, &none));
    record();
}

std::vector<zPoint> zMetafileDisplay::ellipsePoints(const zRect& box, const zPoint* start, const zPoint* end) const
{
    double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    double a = std::fabs(box.right - box.left) / 2.0, b = std::fabs(box.bottom - box.top) / 2.0;
    if (a <= 0 || b <= 0)
        return {};
    // Angles count counter-clockwise as the page shows it: logical y runs down
    // the page unless the window extents turn one axis over. A whole ellipse
    // runs the same way whatever the page shows.
    bool turned = (windowExt().width < 0) != (windowExt().height < 0);
    double up = start && turned ? 1.0 : -1.0;
    auto angle = [&](zPoint p) { return std::atan2(up * (p.y - cy) / b, (p.x - cx) / a); };
    double from = start ? angle(*start) : 0.0;
    double span = 2 * std::numbers::pi;
    if (start && end) {
        span = angle(*end) - from;
        while (span <= 1e-9)
            span += 2 * std::numbers::pi;
    }
    // Pieces of about half a millimetre; a whole ellipse in four equal quarters.
    int n = std::clamp(int(span * std::max(a, b) / 5.0), 8, 2000);
    if (!start)
        n = (n + 3) / 4 * 4;
    std::vector<zPoint> points;
    points.reserve(std::size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        double t = from + span * i / n;
        points.push_back({int(std::lround(cx + a * std::cos(t))), int(std::lround(cy + up * b * std::sin(t)))});
    }
    return points;
}

void zMetafileDisplay::renderLine(zPoint from, zPoint to)
{
    if (ended_)
        return;
    if (patterned()) {
        dashed({from, to});
        return;
    }
    use(PenObject);
    extendRun(from, to);
}

void zMetafileDisplay::extendRun(zPoint from, zPoint to)
{
    if (run_.empty() || !(run_.back() == from)) {
        flushRun();
        run_.push_back(from);
    }
    // A point on along the same straight line stretches the last piece.
    if (run_.size() >= 2) {
        const zPoint a = run_[run_.size() - 2], b = run_.back();
        const long long cross = (long long)(b.x - a.x) * (to.y - b.y) - (long long)(b.y - a.y) * (to.x - b.x);
        const long long dot = (long long)(b.x - a.x) * (to.x - b.x) + (long long)(b.y - a.y) * (to.y - b.y);
        if (cross == 0 && dot > 0) {
            run_.back() = to;
            return;
        }
    }
    run_.push_back(to);
    if (run_.size() >= std::size_t(kMaxCount)) {
        flushRun();
        run_.push_back(to);
    }
}

bool zMetafileDisplay::hatching() const
{
    const zBrush* b = brush();
    return b && b->style() == BS_HATCHED && !b->isHollow();
}

void zMetafileDisplay::hatchInside(const std::vector<zPoint>& outline)
{
    constexpr double spacing = kHatchSpacing;
    const zBrush* b = brush();
    if (outline.size() < 3)
        return;
    const int hatch = b->hatch();
    // Each family of lines as n.p = c for c a whole number of spacings.
    struct Family {
        double nx, ny;
    };
    std::vector<Family> families;
    if (hatch == HS_HORIZONTAL || hatch == HS_CROSS)
        families.push_back({0, 1});
    if (hatch == HS_VERTICAL || hatch == HS_CROSS)
        families.push_back({1, 0});
    if (hatch == HS_FDIAGONAL || hatch == HS_DIAGCROSS)
        families.push_back({-1, 1});
    if (hatch == HS_BDIAGONAL || hatch == HS_DIAGCROSS)
        families.push_back({1, 1});

    std::vector<std::pair<zPoint, zPoint>> segments;
    for (const Family& f : families) {
        double low = 1e300, high = -1e300;
        for (zPoint p : outline) {
            double c = f.nx * p.x + f.ny * p.y;
            low = std::min(low, c);
            high = std::max(high, c);
        }
        for (double k = std::ceil(low / spacing); k * spacing <= high; k += 1) {
            const double c = k * spacing;
            // Where the line crosses the outline, in order along it; inside
            // between every other pair, as the alternate fill counts.
            std::vector<std::pair<double, std::pair<double, double>>> cuts;
            for (std::size_t i = 0; i < outline.size(); ++i) {
                zPoint a = outline[i], e = outline[(i + 1) % outline.size()];
                double fa = f.nx * a.x + f.ny * a.y - c, fe = f.nx * e.x + f.ny * e.y - c;
                if ((fa < 0) == (fe < 0))
                    continue;
                double t = fa / (fa - fe);
                double x = a.x + t * (e.x - a.x), y = a.y + t * (e.y - a.y);
                cuts.push_back({f.ny * x - f.nx * y, {x, y}});
            }
            std::sort(cuts.begin(), cuts.end());
            for (std::size_t i = 0; i + 1 < cuts.size(); i += 2) {
                zPoint from{int(std::lround(cuts[i].second.first)), int(std::lround(cuts[i].second.second))};
                zPoint to{int(std::lround(cuts[i + 1].second.first)), int(std::lround(cuts[i + 1].second.second))};
                if (!(from == to))
                    segments.push_back({from, to});
            }
        }
    }
    if (segments.empty())
        return;
    zPen line(b->color(), PS_SOLID, 0);
    select(PenObject, create(PenObject, &line));
    for (const auto& s : segments) {
        begin(META_POLYLINE, 5);
        word(2);
        coordinate(s.first.x);
        coordinate(s.first.y);
        coordinate(s.second.x);
        coordinate(s.second.y);
    }
}

void zMetafileDisplay::renderRectangle(const zRect& box)
{
    if (ended_)
        return;
    if (hatching())
        hatchInside({{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom}});
    if (!patterned()) {
        useShape();
        boxRecord(META_RECTANGLE, box, {});
        return;
    }
    fillOnly([&] { boxRecord(META_RECTANGLE, box, {}); });
    dashed({{box.left, box.top}, {box.right, box.top}, {box.right, box.bottom}, {box.left, box.bottom},
            {box.left, box.top}});
}

void zMetafileDisplay::renderRoundRect(const zRect& box, int cornerWidth, int cornerHeight)
{
    if (ended_)
        return;
    if (hatching()) {
        // The corners' few hatch lines are kept to the box within them.
        const int cx = std::min(std::abs(cornerWidth), std::abs(box.right - box.left)) / 4;
        const int cy = std::min(std::abs(cornerHeight), std::abs(box.bottom - box.top)) / 4;
        const int l = std::min(box.left, box.right), r = std::max(box.left, box.right);
        const int t = std::min(box.top, box.bottom), b = std::max(box.top, box.bottom);
        hatchInside({{l + cx, t}, {r - cx, t}, {r, t + cy}, {r, b - cy}, {r - cx, b}, {l + cx, b}, {l, b - cy},
                     {l, t + cy}});
    }
    if (!patterned()) {
        useShape();
        boxRecord(META_ROUNDRECT, box, {cornerHeight, cornerWidth});
        return;
    }
    fillOnly([&] { boxRecord(META_ROUNDRECT, box, {cornerHeight, cornerWidth}); });
    // The corners are quarters of the corner ellipse, the sides join them.
    int l = std::min(box.left, box.right), r = std::max(box.left, box.right);
    int t = std::min(box.top, box.bottom), b = std::max(box.top, box.bottom);
    int cw = std::min(std::abs(cornerWidth), r - l), ch = std::min(std::abs(cornerHeight), b - t);
    std::vector<zPoint> corners = ellipsePoints({r - cw, t, r, t + ch});
    std::vector<zPoint> outline;
    if (corners.empty()) {
        outline = {{l, t}, {r, t}, {r, b}, {l, b}, {l, t}};
    } else {
        // Each quarter of the ellipse's points, moved out to its corner.
        std::size_t n = corners.size() - 1;
        const int shiftX[4] = {0, -(r - l - cw), -(r - l - cw), 0};
        const int shiftY[4] = {0, 0, b - t - ch, b - t - ch};
        for (int q = 0; q < 4; ++q)
            for (std::size_t i = q * n / 4; i <= (q + 1) * n / 4; ++i)
                outline.push_back({corners[i].x + shiftX[q], corners[i].y + shiftY[q]});
        outline.push_back(outline.front());
    }
    dashed(outline);
}

void zMetafileDisplay::renderEllipse(const zRect& box)
{
    if (ended_)
        return;
    if (hatching())
        hatchInside(ellipsePoints(box));
    if (!patterned()) {
        useShape();
        boxRecord(META_ELLIPSE, box, {});
        return;
    }
    fillOnly([&] { boxRecord(META_ELLIPSE, box, {}); });
    dashed(ellipsePoints(box));
}

void zMetafileDisplay::renderArc(const zRect& box, zPoint start, zPoint end)
{
    if (ended_)
        return;
    if (patterned()) {
        dashed(ellipsePoints(box, &start, &end));
    } else {
        use(PenObject);
        boxRecord(META_ARC, box, {end.y, end.x, start.y, start.x});
    }
}

void zMetafileDisplay::renderPolygon(const zPoint* points, int count)
{
    if (ended_)
        return;
    count = std::min(count, kMaxCount);
    if (hatching())
        hatchInside(std::vector<zPoint>(points, points + count));
    auto record = [&] {
        begin(META_POLYGON, 1 + 2 * std::uint32_t(count));
        word(count);
        for (int i = 0; i < count; ++i) {
            coordinate(points[i].x);
            coordinate(points[i].y);
        }
    };
    if (!patterned()) {
        useShape();
        record();
        return;
    }
    fillOnly(record);
    std::vector<zPoint> outline(points, points + count);
    outline.push_back(points[0]);
    dashed(outline);
}

std::vector<int> zMetafileDisplay::characterEnds(const char* text, int length, const std::string& bytes)
{
    const zFont* f = font();
    const zLogFont key = f ? f->logFont() : zLogFont{};
    auto known = std::find_if(advances_.begin(), advances_.end(), [&](const auto& a) { return a.first == key; });
    if (known == advances_.end())
        known = advances_.insert(advances_.end(), {key, std::vector<double>(256, -1.0)});
    std::vector<double>& advance = known->second;
    zTextMeasurer* measurer = textMeasurer();
    std::vector<double> ends(bytes.size());
    double total = 0.0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto code = static_cast<unsigned char>(bytes[i]);
        if (advance[code] < 0.0)
            advance[code] = std::max(0.0, measurer->advance(f, toCodePoint(code)));
        total += advance[code];
        ends[i] = total;
    }
    // The characters share the width the text is laid out with on every display.
    const double width = measurer->textDim(f, text, length).width * double(unitsPerInch_) / 254.0;
    const double scale = total > 0.0 ? width / total : 0.0;
    std::vector<int> rounded(ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i)
        rounded[i] = int(std::lround(ends[i] * scale));
    return rounded;
}

void zMetafileDisplay::renderText(int x, int y, const char* text, int length)
{
    if (ended_)
        return;
    std::string bytes = toWindows1252(text, length);
    if (bytes.size() > std::size_t(kMaxCount / 2))
        bytes.resize(std::size_t(kMaxCount / 2));
    use(FontObject);
    useTextColor();
    // Each character's place is written with it: a player that spaces the
    // characters by its own font measures crowds or spreads small text.
    const std::vector<int> ends = characterEnds(text, length, bytes);
    const std::uint32_t stringWords = std::uint32_t((bytes.size() + 1) / 2);
    begin(META_EXTTEXTOUT, 4 + stringWords + std::uint32_t(bytes.size()));
    coordinate(y);
    coordinate(x);
    word(int(bytes.size()));
    word(0);  // no options, no rectangle
    data_.insert(data_.end(), bytes.begin(), bytes.end());
    if (bytes.size() % 2)
        data_.push_back(0);
    int at = 0;
    for (int end : ends) {
        word(clamp16(end - at));
        at = end;
    }
}

const std::vector<std::uint8_t>& zMetafileDisplay::bits()
{
    if (ended_)
        return data_;
    flushRun();
    if (saved_) {
        simple(META_RESTOREDC, {-1});
        saved_ = false;
    }
    simple(META_EOF, {});
    ended_ = true;

    std::uint32_t words = std::uint32_t(data_.size() / 2);
    auto put16 = [this](std::size_t at, unsigned v) {
        data_[at] = std::uint8_t(v);
        data_[at + 1] = std::uint8_t(v >> 8);
    };
    put16(0, 1);          // a metafile in memory
    put16(2, 9);          // header words
    put16(4, 0x0300);     // format version
    put16(6, words & 0xFFFF);
    put16(8, words >> 16);
    put16(10, unsigned(slots_.size()));
    put16(12, maxRecordWords_ & 0xFFFF);
    put16(14, maxRecordWords_ >> 16);
    put16(16, 0);
    return data_;
}
