#pragma once
// Splits a string into tokens separated by runs of delimiter characters. It
// works on its own copy, so the text it was given may be a temporary.
#include "platform/rw/RWCString.h"

class RWCTokenizer {
public:
    explicit RWCTokenizer(const RWCString& text) : text_(text) {}
    // The next token; a null sub-string when no token is left.
    RWCSubString operator()(const char* delimiters = " \t\n");

private:
    const RWCString text_;
    std::size_t pos_ = 0;
};
