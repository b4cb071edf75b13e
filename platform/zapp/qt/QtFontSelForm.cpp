/*
 * Lets the user pick a control font, through an installed service or else Qt's font dialog, and
 * lists the families and sizes on offer. zFontSelForm does the choosing in its constructor, so the
 * result is ready once the object exists.
 */
#include "platform/zapp/qt/QtKit.h"

#include "platform/zapp/zFontSelForm.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>

namespace {

zFontChooserService* service = nullptr;

bool chooseWithDialog(zWindow* parent, const zControlFont* initial, zControlFont& chosen)
{
    bool ok = false;
    QFont start = initial ? qtControlFont(*initial) : QFont();
    QFont font = QFontDialog::getFont(&ok, start, qtWidget(parent));
    if (!ok)
        return false;
    chosen.face = ss(font.family());
    // Sizes are tenths of a point: 10.5 becomes 105. A font set in pixels reports -1 and keeps the
    // earlier size.
    chosen.size = font.pointSizeF() > 0 ? static_cast<int>(font.pointSizeF() * 10.0 + 0.5) : chosen.size;
    chosen.weight = font.weight() >= QFont::Bold ? 700 : 400;
    return true;
}

} // namespace

zFontChooserService* setFontChooserService(zFontChooserService* s)
{
    zFontChooserService* previous = service;
    service = s;
    return previous;
}

zFontSelForm::zFontSelForm(zWindow* parent, zColor initialColour, const zControlFont* initialFont)
    : colour_(initialColour)
{
    if (initialFont)
        font_ = *initialFont;
    // The choice is made on a copy, so cancelling leaves font_ as it was.
    zControlFont chosen = font_;
    ok_ = service ? service->choose(parent, initialFont, chosen) : chooseWithDialog(parent, initialFont, chosen);
    if (ok_)
        font_ = chosen;
}

std::vector<std::string> fontChooserFaces()
{
    std::vector<std::string> faces;
    for (const QString& family : QFontDatabase::families())
        faces.push_back(ss(family));
    return faces;
}

std::vector<int> fontChooserSizes()
{
    std::vector<int> sizes;
    for (const int points : QFontDatabase::standardSizes())
        sizes.push_back(points * 10);
    return sizes;
}
