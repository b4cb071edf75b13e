#include "platform/zapp/qt/QtPdfDisplay.h"

#include "platform/zapp/qt/QtFonts.h"
#include "platform/zapp/qt/QtTextMeasurer.h"
#include "platform/zapp/zFont.h"

#include <QPageLayout>
#include <QPageSize>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// Thousandths of the em per pixel of the reference fonts.
constexpr double kUnit = 1000.0 / QtFontRef::kReferenceEm;

// The direction the screen's painters set texts in: they paint on images.
Qt::LayoutDirection screenDirection()
{
    static const Qt::LayoutDirection direction = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        QPainter painter(&image);
        return painter.layoutDirection();
    }();
    return direction;
}

class QtPdfGlyphs final : public zPdfGlyphs {
public:
    void layout(const zFont* font, const char* text, int length, zPdfTextLayout& out) override
    {
        const QtFontRef& f = qtFontRef(font ? &font->logFont() : nullptr);
        // The writer draws the font's lines itself.
        QFont plain = f.reference;
        plain.setUnderline(false);
        plain.setStrikeOut(false);
        const QString s = QString::fromUtf8(text, length);
        // Set as the screen's painter sets a text: one line, its runs in the
        // order the painter's direction gives them (a text that begins in a
        // right-to-left script reads from the right), right-to-left runs
        // turned, in the forms the script joins.
        QTextLayout layout(s, plain);
        QTextOption option;
        option.setTextDirection(screenDirection());
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        const double baseline = line.isValid() ? line.ascent() : 0.0;
        out.glyphs.clear();
        out.width = line.isValid() ? line.naturalTextWidth() * kUnit : 0.0;
        std::vector<bool> turned;
        auto add = [&](const QList<QGlyphRun>& runs, std::vector<zPdfGlyph>& glyphs) {
            turned.clear();
            for (const QGlyphRun& run : runs) {
                const int id = fontId(run.rawFont());
                const QList<quint32> indexes = run.glyphIndexes();
                const QList<QPointF> positions = run.positions();
                const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(indexes);
                for (qsizetype i = 0; i < indexes.size(); ++i) {
                    zPdfGlyph g;
                    g.font = id;
                    g.index = indexes[i];
                    g.x = positions[i].x() * kUnit;
                    g.y = (positions[i].y() - baseline) * kUnit;
                    g.advance = i < advances.size() ? advances[i].x() * kUnit : 0.0;
                    glyphs.push_back(g);
                    turned.push_back(run.isRightToLeft());
                }
            }
        };
        add(layout.glyphRuns(), out.glyphs);
        std::vector<std::size_t> order(out.glyphs.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return out.glyphs[a].x < out.glyphs[b].x; });
        std::vector<zPdfGlyph> sorted;
        std::vector<bool> rightToLeft;
        for (std::size_t i : order) {
            sorted.push_back(out.glyphs[i]);
            rightToLeft.push_back(turned[i]);
        }
        out.glyphs.swap(sorted);
        // The characters of each glyph: those whose own glyphs hold it.
        std::vector<std::pair<qsizetype, char32_t>> characters;
        for (qsizetype i = 0; i < s.size(); ++i) {
            char32_t c = s[i].unicode();
            if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
                c = QChar::surrogateToUcs4(s[i], s[i + 1]);
            characters.push_back({i, c});
            if (c >= 0x10000)
                ++i;
        }
        // The glyphs of each character.
        std::vector<std::vector<std::size_t>> of(characters.size());
        std::vector<zPdfGlyph> own;
        for (std::size_t k = 0; k < characters.size(); ++k) {
            const auto [at, c] = characters[k];
            own.clear();
            add(layout.glyphRuns(int(at), c >= 0x10000 ? 2 : 1), own);
            for (const zPdfGlyph& o : own)
                for (std::size_t g = 0; g < out.glyphs.size(); ++g) {
                    const zPdfGlyph& glyph = out.glyphs[g];
                    if (glyph.font == o.font && glyph.index == o.index && std::fabs(glyph.x - o.x) < 0.5)
                        of[k].push_back(g);
                }
        }
        // Characters whose glyphs meet make a cluster (a letter and its
        // marks, a joined pair). A cluster of as many glyphs as characters
        // gives each character a glyph in turn, in stored order; else its
        // first glyph stands for all of them.
        for (std::size_t from = 0; from < characters.size();) {
            std::vector<std::size_t> cluster = of[from];
            std::size_t to = from + 1;
            for (; to < characters.size(); ++to) {
                const bool meets = std::any_of(of[to].begin(), of[to].end(), [&](std::size_t g) {
                    return std::find(cluster.begin(), cluster.end(), g) != cluster.end();
                });
                if (!meets)
                    break;
                for (std::size_t g : of[to])
                    if (std::find(cluster.begin(), cluster.end(), g) == cluster.end())
                        cluster.push_back(g);
            }
            std::sort(cluster.begin(), cluster.end());
            if (!cluster.empty() && rightToLeft[cluster.front()])
                std::reverse(cluster.begin(), cluster.end());
            for (std::size_t k = from; k < to && !cluster.empty(); ++k) {
                const std::size_t g = cluster.size() == to - from ? cluster[k - from] : cluster.front();
                out.glyphs[g].text.push_back(characters[k].second);
            }
            from = to;
        }
        for (std::size_t g = 0; g < out.glyphs.size(); ++g) {
            // Readers turn a right-to-left run back into stored order
            // character by character: a joined glyph's characters stand as
            // the run shows them.
            if (rightToLeft[g])
                std::reverse(out.glyphs[g].text.begin(), out.glyphs[g].text.end());
        }
    }

    void outline(int font, unsigned glyph, zPdfOutline& out) override
    {
        if (font < 0 || std::size_t(font) >= fonts_.size())
            return;
        const QPainterPath path = fonts_[std::size_t(font)].pathForGlyph(glyph);
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
                out.ops.push_back(zPdfOutline::Curve);
                for (int k = 0; k < 3; ++k) {
                    const QPainterPath::Element c = path.elementAt(i + k);
                    out.xy.push_back(c.x * kUnit);
                    out.xy.push_back(c.y * kUnit);
                }
                i += 2;
            } else if (e.type == QPainterPath::MoveToElement || e.type == QPainterPath::LineToElement) {
                out.ops.push_back(e.type == QPainterPath::MoveToElement ? zPdfOutline::Move : zPdfOutline::Line);
                out.xy.push_back(e.x * kUnit);
                out.xy.push_back(e.y * kUnit);
            }
        }
    }

private:
    // The screen's fonts met so far, numbered in that order.
    int fontId(const QRawFont& font)
    {
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i] == font)
                return int(i);
        fonts_.push_back(font);
        return int(fonts_.size()) - 1;
    }
    std::vector<QRawFont> fonts_;
};

QtPdfGlyphs& glyphs()
{
    static QtPdfGlyphs g;
    return g;
}

// The page and its printable area as Qt's own PDF engine would lay them out.
zPdfPageLayout layoutOf(const QPrinter& p)
{
    const QPageLayout page = p.pageLayout();
    const QRectF full = page.fullRect(QPageLayout::Point);
    const QRectF paint = p.fullPage() ? full : page.paintRect(QPageLayout::Point);
    zPdfPageLayout l;
    l.pageWidthPt = full.width();
    l.pageHeightPt = full.height();
    l.originXPt = paint.left() - full.left();
    l.originYPt = paint.top() - full.top();
    l.dotsPerInch = p.resolution();
    l.device = {p.width(), p.height()};
    l.mm = {p.widthMM(), p.heightMM()};
    return l;
}

zPdfPageLayout fullPageLayout(double widthMm, double heightMm)
{
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    QPageSize size(QSizeF(widthMm, heightMm), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    p.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    p.setFullPage(true);
    return layoutOf(p);
}

} // namespace

QtPdfDisplay::QtPdfDisplay(const std::string& path, double pageWidthMm, double pageHeightMm)
    : zPdfDisplay(path, fullPageLayout(pageWidthMm, pageHeightMm), glyphs())
{
    installQtTextMeasurer();
}

QtPdfDisplay::QtPdfDisplay(const std::string& path, const QPrinter& printer, const std::string& title)
    : zPdfDisplay(path, layoutOf(printer), glyphs(), title)
{
    installQtTextMeasurer();
}
