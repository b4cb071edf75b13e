#pragma once
// The texts of an SVG picture that libwmf's wmf2svg wrote. A text placed
// character by character comes out as one text element a character.
#include <string>
#include <vector>

struct SvgCharacter {
    std::string text;
    double x, y;  // where the element's transform puts it
};

std::vector<SvgCharacter> svgCharacters(const std::string& svg);
// The texts drawn, their pieces joined in drawing order.
std::string svgText(const std::string& svg);
