#include "chart/PanelFields.h"

#include "db/Database.h"
#include "db/TextUtils.h"

#include <charconv>
#include <cmath>

PanelFields::PanelFields(const std::string& text) : fields_(splitFields(text, "|"))
{
    if (fields_.size() > static_cast<std::size_t>(maxFields))
        fields_.resize(maxFields);
}

const std::string& PanelFields::text(int n) const
{
    static const std::string none;
    return present(n) ? fields_[static_cast<std::size_t>(n)] : none;
}

int PanelFields::integer(int n, int absent) const
{
    return present(n) ? leadingInt(text(n)) : absent;
}

float PanelFields::real(int n, float absent) const
{
    return present(n) ? static_cast<float>(leadingReal(text(n))) : absent;
}

char PanelFields::letter(int n, char absent) const
{
    return present(n) && !text(n).empty() ? text(n)[0] : absent;
}

void appendInt(std::string& text, int value)
{
    text += '|';
    text += intToStr(value);
}

void appendFloat(std::string& text, double value, int decimals)
{
    text += '|';
    text += formatFloat(value, decimals);
}

void appendText(std::string& text, const std::string& field)
{
    text += '|';
    text += field;
}

std::string attributeFloatText(float value)
{
    if (!std::isfinite(value))
        return "0";
    if (value == std::trunc(value))
        return doubleToText(value);
    // The float's own shortest text: read back it gives the same float, so a
    // panel saved and loaded again writes the same text (the widened double's
    // digits, cut, would move the value down by one in the last place each time).
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : doubleToText(value);
}

void appendFullDecimal(std::string& text, float value, int decimals)
{
    std::string number = attributeFloatText(value);
    text += '|';
    text += decimals >= 0 ? truncateDecimals(number, decimals) : number;
}

std::string attributeSafeText(const std::string& text, std::size_t limit)
{
    std::string out = text;
    for (char& c : out)
        if (c == '|')
            c = '/';
    if (out.size() > limit) {
        std::size_t cut = limit;
        // Never split a UTF-8 character.
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
    }
    return out;
}
