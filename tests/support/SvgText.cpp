/*
 * Finds the text elements of an SVG picture with a regular expression and gives their content and
 * position in the order they stand.
 */
#include "tests/support/SvgText.h"

#include <regex>
#include <sstream>

std::vector<SvgCharacter> svgCharacters(const std::string& svg)
{
    std::vector<SvgCharacter> found;
    const std::regex element("<text[^>]*matrix\\(([^)]*)\\)\"\\s*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
        // The last two of the six matrix numbers are the shift: "1 0 0 1 30 40" puts the text at
        // 30, 40.
        double m[6] = {};
        std::istringstream in((*it)[1].str());
        for (double& v : m)
            in >> v;
        found.push_back({(*it)[2].str(), m[4], m[5]});
    }
    return found;
}

std::string svgText(const std::string& svg)
{
    std::string joined;
    for (const SvgCharacter& c : svgCharacters(svg))
        joined += c.text;
    return joined;
}
