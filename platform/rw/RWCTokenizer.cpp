/*
 * Cuts one token from text_ per call; pos_ keeps where the last one ended, so the delimiters may
 * differ from call to call.
 */
#include "platform/rw/RWCTokenizer.h"

#include <cstring>

RWCSubString RWCTokenizer::operator()(const char* delimiters)
{
    const std::string& s = text_.str();
    std::string delims = delimiters ? delimiters : "";
    std::size_t b = s.find_first_not_of(delims, pos_);
    if (b == std::string::npos) {
        pos_ = s.size();
        // A start one past the end makes text_ return its null piece.
        return text_(s.size() + 1, 0);
    }
    std::size_t e = s.find_first_of(delims, b);
    if (e == std::string::npos)
        e = s.size();
    pos_ = e;
    return text_(b, e - b);
}
