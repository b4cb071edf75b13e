#include "platform/zapp/zMetafileDisplay.h"

#include "platform/zapp/zBrush.h"
#include "platform/zapp/zFont.h"
#include "platform/zapp/zPen.h"
#include "platform/zapp/zStipple.h"
#include "platform/zapp/zTextMeasurer.h"

#include <iconv.h>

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
    META_DIBCREATEPATTERNBRUSH = 0x0142,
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

// A stipple's tile: a two-colour bitmap of the tile's device dots, the
// ground with the dots in black.
std::vector<std::uint8_t> stippleTile(zColor ground, int density)
{
    std::vector<std::uint8_t> dib;
    auto put32 = [&dib](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            dib.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto put16 = [&dib](unsigned v) {
        dib.push_back(std::uint8_t(v));
        dib.push_back(std::uint8_t(v >> 8));
    };
    const std::vector<std::uint8_t> bits = zStippleDots(density);
    // The bitmap's header, then its two colours (blue, green, red, 0).
    put32(40);
    put32(kStippleTileSide);
    put32(kStippleTileSide);
    put16(1);
    put16(1);
    put32(0);
    put32(std::uint32_t(bits.size()));
    put32(0);
    put32(0);
    put32(2);
    put32(0);
    for (zColor c : {ground, zColor(0, 0, 0)}) {
        dib.push_back(c.b);
        dib.push_back(c.g);
        dib.push_back(c.r);
        dib.push_back(0);
    }
    dib.insert(dib.end(), bits.begin(), bits.end());
    return dib;
}

// The character sets of the format a text's runs are written in, in the
// order they are tried for a character the run under way cannot hold, with
// the code page each stands for.
struct Charset {
    int id;
    const char* codePage;
    bool rightToLeft;
};
constexpr Charset kCharsets[] = {
    {0, "CP1252", false},   {238, "CP1250", false}, {204, "CP1251", false}, {161, "CP1253", false},
    {162, "CP1254", false}, {177, "CP1255", true},  {178, "CP1256", true},  {186, "CP1257", false},
    {163, "CP1258", false}, {222, "CP874", false},  {128, "CP932", false},  {134, "CP936", false},
    {129, "CP949", false},  {136, "CP950", false},
};

bool charsetReadsRightToLeft(int id)
{
    for (const Charset& c : kCharsets)
        if (c.id == id)
            return c.rightToLeft;
    return false;
}

// The character in the code page of kCharsets[set]; empty when it has none.
std::string encodeIn(std::size_t set, char32_t c)
{
    if (set == 0) {
        const int code = fromCodePoint(c);
        return code == '?' && c != U'?' ? std::string() : std::string(1, char(code));
    }
    static std::map<std::pair<std::size_t, char32_t>, std::string> known;
    if (auto found = known.find({set, c}); found != known.end())
        return found->second;
    static iconv_t converters[std::size(kCharsets)];
    static bool opened[std::size(kCharsets)] = {};
    if (!opened[set]) {
        converters[set] = iconv_open(kCharsets[set].codePage, "UTF-32LE");
        opened[set] = true;
    }
    std::string bytes;
    iconv_t cd = converters[set];
    if (cd != iconv_t(-1)) {
        char in[4] = {char(c & 0xFF), char((c >> 8) & 0xFF), char((c >> 16) & 0xFF), char(c >> 24)};
        char out[16];
        char* inp = in;
        char* outp = out;
        std::size_t inLeft = sizeof in, outLeft = sizeof out;
        const bool whole = iconv(cd, &inp, &inLeft, &outp, &outLeft) != std::size_t(-1) &&
                           iconv(cd, nullptr, nullptr, &outp, &outLeft) != std::size_t(-1);
        if (whole)
            bytes.assign(out, outp);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    known.emplace(std::make_pair(set, c), bytes);
    return bytes;
}

zLogFont defaultLogFont()
{
    zLogFont f;
    f.height = kDefaultFontHeight;
    f.faceName = "Arial";
    return f;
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
        if (brush.style() == BS_DIBPATTERN) {
            // Dots of the picture's own would each be drawn a reader's pixel
            // or more: a shrunk picture would go black.
            const std::vector<std::uint8_t> tile = stippleTile(brush.color(), brush.density());
            begin(META_DIBCREATEPATTERNBRUSH, 2 + std::uint32_t(tile.size() / 2));
            word(BS_DIBPATTERN);
            word(0);  // the tile's own colours
            data_.insert(data_.end(), tile.begin(), tile.end());
            break;
        }
        begin(META_CREATEBRUSHINDIRECT, 4);
        // A hatched brush is hollow here: its lines are drawn in the figure.
        word(brush.isHollow() || brush.style() == BS_HATCHED ? BS_NULL : brush.style());
        word(colorLow(brush.color()));
        word(colorHigh(brush.color()));
        word(0);
        break;
    }
    case FontObject: {
        const zLogFont f = object ? static_cast<const zFont*>(object)->logFont() : defaultLogFont();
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
        // The face name in Windows-1252.
        std::string face;
        for (const TextCharacter& c : textCharacters(f.faceName.data(), int(f.faceName.size())))
            face += c.charset == 0 ? c.bytes : "?";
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

// Text is UTF-8 in the program. Each character goes into the character set
// of the run under way when that holds it, else into the first that does;
// bytes that are not UTF-8 are taken as they are.
std::vector<zMetafileDisplay::TextCharacter> zMetafileDisplay::textCharacters(const char* text, int length)
{
    std::vector<TextCharacter> characters;
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    std::size_t run = 0;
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
        bool valid = c < 0x80 || (extra > 0 && i + extra < length);
        if (c < 0x80)
            cp = c;
        for (int k = 1; valid && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        TextCharacter t;
        if (!valid) {
            t.bytes.assign(1, char(c));
            t.shown = toCodePoint(c);
            t.charset = kCharsets[0].id;
            run = 0;
            characters.push_back(std::move(t));
            ++i;
            continue;
        }
        i += extra + 1;
        t.shown = cp;
        t.bytes = encodeIn(run, cp);
        if (t.bytes.empty())
            for (std::size_t set = 0; set < std::size(kCharsets) && t.bytes.empty(); ++set)
                if ((t.bytes = encodeIn(set, cp)), !t.bytes.empty())
                    run = set;
        if (t.bytes.empty()) {
            t.bytes = "?";
            t.charset = -1;
        } else {
            t.charset = kCharsets[run].id;
        }
        characters.push_back(std::move(t));
    }
    return characters;
}

std::vector<double> zMetafileDisplay::characterEnds(const char* text, int length,
                                                   const std::vector<TextCharacter>& characters)
{
    const zFont* f = font();
    const zLogFont key = f ? f->logFont() : zLogFont{};
    auto known = std::find_if(advances_.begin(), advances_.end(), [&](const auto& a) { return a.first == key; });
    if (known == advances_.end())
        known = advances_.insert(advances_.end(), {key, {}});
    std::map<char32_t, double>& advance = known->second;
    zTextMeasurer* measurer = textMeasurer();
    std::vector<double> ends(characters.size());
    double total = 0.0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i].shown;
        auto at = advance.find(c);
        if (at == advance.end())
            at = advance.emplace(c, std::max(0.0, measurer->advance(f, c))).first;
        total += at->second;
        ends[i] = total;
    }
    // The characters share the width the text is laid out with on every display.
    const double width = measurer->textDim(f, text, length).width;
    const double scale = total > 0.0 ? width / total : 0.0;
    for (double& e : ends)
        e *= scale;
    return ends;
}

void zMetafileDisplay::renderText(int x, int y, const char* text, int length)
{
    if (ended_)
        return;
    const std::vector<TextCharacter> characters = textCharacters(text, length);
    const long unwritten =
        std::count_if(characters.begin(), characters.end(), [](const TextCharacter& c) { return c.charset < 0; });
    if (unwritten > 0)
        noteUnwritten(unwritten);
    const std::vector<double> ends = characterEnds(text, length, characters);
    const zFont* f = font();
    const int own = f ? f->logFont().charSet : 0;
    // A run starts along the baseline, which the escapement turns counter-
    // clockwise on the picture, whichever way the mapping turns its axes.
    const double angle = f ? f->logFont().escapement / 10.0 * std::numbers::pi / 180.0 : 0.0;
    const double alongX = std::cos(angle) * (scaleX() < 0 ? -1.0 : 1.0);
    const double alongY = -std::sin(angle) * (scaleY() < 0 ? -1.0 : 1.0);
    // Each run of characters one character set holds goes out in a font of
    // that set, where the text lays it out.
    std::size_t bytesWritten = 0;
    for (std::size_t from = 0; from < characters.size();) {
        const int charset = characters[from].charset < 0 ? own : characters[from].charset;
        std::size_t to = from + 1;
        while (to < characters.size() && (characters[to].charset < 0 ? own : characters[to].charset) == charset)
            ++to;
        std::string bytes;
        for (std::size_t i = from; i < to; ++i)
            bytes += characters[i].bytes;
        if (bytesWritten + bytes.size() > std::size_t(kMaxCount / 2))
            break;
        bytesWritten += bytes.size();
        if (charset == own) {
            use(FontObject);
        } else {
            zLogFont lf = f ? f->logFont() : defaultLogFont();
            lf.charSet = static_cast<unsigned char>(charset);
            const zFont inSet(lf);
            select(FontObject, create(FontObject, &inSet));
        }
        useTextColor();
        const double start = from == 0 ? 0.0 : ends[from - 1];
        const double toUnits = double(unitsPerInch_) / 254.0;
        // A reader sets right-to-left scripts itself: places given to their
        // characters in stored order would pull them apart.
        const bool placed = !charsetReadsRightToLeft(charset);
        const std::uint32_t stringWords = std::uint32_t((bytes.size() + 1) / 2);
        begin(META_EXTTEXTOUT, 4 + stringWords + (placed ? std::uint32_t(bytes.size()) : 0));
        coordinate(y + int(std::lround(start * alongY)));
        coordinate(x + int(std::lround(start * alongX)));
        word(int(bytes.size()));
        word(0);  // no options, no rectangle
        data_.insert(data_.end(), bytes.begin(), bytes.end());
        if (bytes.size() % 2)
            data_.push_back(0);
        if (placed) {
            // Each character's place is written with it, on its first byte:
            // a player that spaces the characters by its own font measures
            // crowds or spreads small text.
            int at = 0;
            for (std::size_t i = from; i < to; ++i) {
                const int end = int(std::lround((ends[i] - start) * toUnits));
                word(clamp16(end - at));
                for (std::size_t k = 1; k < characters[i].bytes.size(); ++k)
                    word(0);
                at = end;
            }
        }
        from = to;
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
