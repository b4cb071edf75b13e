#pragma once
// Field length limits: a text longer than its field is cut, never at the
// middle of a UTF-8 character.
#include "db/TextUtils.h"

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

// The text cut to at most that many characters.
inline std::string limitCharacters(std::string text, std::size_t maxCharacters)
{
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && seen++ == maxCharacters) {
            text.resize(i);
            break;
        }
    return text;
}
