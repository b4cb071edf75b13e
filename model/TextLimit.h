#pragma once
// Field length limits: a text longer than its field is cut, never at the
// middle of a UTF-8 character.
#include <string>

inline std::string limitText(std::string text, std::size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    std::size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    text.resize(n);
    return text;
}
