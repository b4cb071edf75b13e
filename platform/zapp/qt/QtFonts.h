#pragma once
// Fonts of the kit resolved for Qt, measured on one device-independent
// reference so that every display lays text out alike. Internal to the Qt layer.
#include <QFont>
#include <QString>

#include <string>

struct zLogFont;

// The free face that stands in for a face name of the charts.
QString qtFamilyFor(const std::string& face);

// A logical font resolved against the reference: a Qt font of kReferenceEm
// pixels and how its pixels scale to logical units.
struct QtFontRef {
    static constexpr int kReferenceEm = 2048;
    QFont reference;
    double em = 0;          // em height in logical units
    double scale = 0;       // logical units per reference pixel
    double ascent = 0;      // logical units
    double cellHeight = 0;  // ascent + descent, logical units
    double ascentPerEm = 0;
};

// Resolved and cached (the reference stays valid while the cache holds it,
// that is for the next 255 other fonts); nullptr gives the default font.
const QtFontRef& qtFontRef(const zLogFont* font);

// Width of the text in logical units in the resolved font.
double qtTextWidth(const QtFontRef& font, const QString& text);
