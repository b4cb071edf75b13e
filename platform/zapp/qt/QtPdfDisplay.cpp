#include "platform/zapp/qt/QtPdfDisplay.h"

#include "platform/zapp/qt/QtFonts.h"
#include "platform/zapp/qt/QtTextMeasurer.h"
#include "platform/zapp/zFont.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainterPath>
#include <QPrinter>

namespace {

class QtPdfGlyphs final : public zPdfGlyphs {
public:
    void outline(const zFont* font, char32_t character, zPdfOutline& out) override
    {
        const QtFontRef& f = qtFontRef(font ? &font->logFont() : nullptr);
        // The writer draws the font's lines itself.
        QFont plain = f.reference;
        plain.setUnderline(false);
        plain.setStrikeOut(false);
        QPainterPath path;
        path.addText(0, 0, plain, QString::fromUcs4(&character, 1));
        const double s = f.scale;
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            if (e.type == QPainterPath::CurveToElement && i + 2 < path.elementCount()) {
                out.ops.push_back(zPdfOutline::Curve);
                for (int k = 0; k < 3; ++k) {
                    const QPainterPath::Element c = path.elementAt(i + k);
                    out.xy.push_back(c.x * s);
                    out.xy.push_back(c.y * s);
                }
                i += 2;
            } else if (e.type == QPainterPath::MoveToElement || e.type == QPainterPath::LineToElement) {
                out.ops.push_back(e.type == QPainterPath::MoveToElement ? zPdfOutline::Move : zPdfOutline::Line);
                out.xy.push_back(e.x * s);
                out.xy.push_back(e.y * s);
            }
        }
    }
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
