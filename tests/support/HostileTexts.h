#pragma once
// Texts a user can type that break out of a literal on one database or
// another, or out of a stored text: a closing backslash (MySQL's escape),
// quotes of every kind, comment starts, the parameter marker, wildcards, '|'
// and ',', statement ends, control characters. With what the database keeps
// of each and what a read gives back.
#include <algorithm>
#include <string>
#include <vector>

inline const std::vector<std::string> hostileTexts = {
    "K\\",
    "\\",
    "\\\\",
    "a\\'",
    "'",
    "''",
    "O'Neil",
    "`",
    "\"",
    "'; DROP TABLE SENTINEL; --",
    "x'); DELETE FROM SENTINEL; --",
    ",1),(2,0x4b32,0x6f776e6564)#",
    "),(2,'K2','owned')#",
    "' OR '1'='1",
    "?",
    "??",
    "%",
    "_",
    "%' OR 'a' LIKE '%",
    "a|b",
    "|",
    "||",
    "/*",
    "*/",
    "-- ",
    "#",
    ";",
    "\\0",
    "\\n\\r\\Z",
    "line\nbreak",
    "tab\there",
    "\x1a",
    "0x41",
    "{fn UCASE('a')}",
    "{d '2020-01-01'}",
    "UPPER(",
    "where %",
    "Grüße, 北京",
    std::string(200, '\\'),
};

// What quoteText makes of a text, as the database keeps it.
inline std::string hostileStoredForm(const std::string& text)
{
    std::string out = text;
    std::replace(out.begin(), out.end(), '\'', '`');
    return out;
}

// As a read gives it back: trailing blanks and controls cut.
inline std::string hostileReadForm(const std::string& text)
{
    std::string out = hostileStoredForm(text);
    while (!out.empty() && static_cast<unsigned char>(out.back()) <= ' ')
        out.pop_back();
    return out;
}
