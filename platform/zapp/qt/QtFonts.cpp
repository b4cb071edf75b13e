/*
 * Resolves logical fonts to Qt fonts of one large reference size and measures text there, so
 * widths scale linearly from a single layout. qtFontRef() looks a font up in a cache and, on a
 * miss, has resolve() measure it unstretched, derive the scale and build the stretched reference;
 * qtTextWidth() multiplies the reference width by that scale.
 */
#include "platform/zapp/qt/QtFonts.h"

#include "platform/zapp/zFont.h"
#include "platform/zapp/zTextMeasurer.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cctype>
#include <deque>

namespace {

bool sameFace(const std::string& a, const char* b)
{
    std::size_t n = std::char_traits<char>::length(b);
    if (a.size() != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

QFont baseFont(const zLogFont& f, int stretch)
{
    QFont q(qtFamilyFor(f.faceName));
    q.setPixelSize(QtFontRef::kReferenceEm);
    // A weight of 0 or less counts as unset and gives 400; others are held between 100 and 900.
    q.setWeight(QFont::Weight(std::clamp(f.weight <= 0 ? 400 : f.weight, 100, 900)));
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStrikeOut(f.strikeOut);
    // Layout must not depend on the device: no hinting, and no kerning, which
    // the system's text output does not apply either.
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    if (stretch != 100)
        q.setStretch(stretch);
    return q;
}

QtFontRef resolve(const zLogFont& f)
{
    QtFontRef r;
    QFontMetricsF natural(baseFont(f, 100));
    double cell = natural.ascent() + natural.descent();
    if (cell <= 0)
        cell = QtFontRef::kReferenceEm;
    // With a natural cell of 2560 pixels, a height of 20 gives em 20 * 2048 / 2560 = 16, and a
    // height of -16 gives em 16 directly; both end with a cellHeight of 20.
    int height = f.height == 0 ? kDefaultFontHeight : f.height;
    // A positive height is the cell, a negative one the characters alone.
    r.em = height > 0 ? height * QtFontRef::kReferenceEm / cell : -double(height);
    r.scale = r.em / QtFontRef::kReferenceEm;
    int stretch = 100;
    // Percent of the natural width: an average of 1024 pixels at scale 1/128 is 8 units, so a
    // width of 10 gives 125. Without a width it stays 100.
    if (f.width > 0 && natural.averageCharWidth() > 0)
        stretch = std::clamp(int(100.0 * f.width / (natural.averageCharWidth() * r.scale) + 0.5), 1, 4000);
    r.reference = baseFont(f, stretch);
    r.ascentPerEm = natural.ascent() / QtFontRef::kReferenceEm;
    r.ascent = natural.ascent() * r.scale;
    r.cellHeight = height > 0 ? double(height) : cell * r.scale;
    return r;
}

struct Entry {
    zLogFont key;
    QtFontRef font;
};

} // namespace

QString qtFamilyFor(const std::string& face)
{
    if (sameFace(face, "Arial") || sameFace(face, "MS Sans Serif") || sameFace(face, "Helv") || face.empty())
        return QStringLiteral("Liberation Sans");
    if (sameFace(face, "Courier New"))
        return QStringLiteral("Liberation Mono");
    return QString::fromStdString(face);
}

const QtFontRef& qtFontRef(const zLogFont* font)
{
    static const zLogFont defaultFont = [] {
        zLogFont f;
        f.height = kDefaultFontHeight;
        f.faceName = "Arial";
        return f;
    }();
    const zLogFont& key = font ? *font : defaultFont;
    // Never freed: the fonts must not outlive the application at exit.
    static auto& cache = *new std::deque<Entry>;
    static std::size_t last = 0;
    // The last hit is tried first. A deque keeps references to the other entries valid when one is
    // added at the back or dropped at the front, which a vector would not.
    if (last < cache.size() && cache[last].key == key)
        return cache[last].font;
    for (std::size_t i = 0; i < cache.size(); ++i)
        if (cache[i].key == key) {
            last = i;
            return cache[i].font;
        }
    // A program uses a handful of fonts; a bound keeps a stray caller in check.
    if (cache.size() >= 256)
        cache.pop_front();
    cache.push_back({key, resolve(key)});
    last = cache.size() - 1;
    return cache[last].font;
}

double qtTextWidth(const QtFontRef& font, const QString& text)
{
    return QFontMetricsF(font.reference).horizontalAdvance(text) * font.scale;
}
