/*
 * Searches, compares, trims and edits the text held in s_. Case-blind work folds one byte at a
 * time through upper, so a non-ASCII letter matches only its own bytes. Pieces go out as
 * RWCSubString copies that carry their starting offset, while the editing methods change s_ in
 * place and return *this so that calls can be chained.
 */
#include "platform/rw/RWCString.h"

#include <algorithm>
#include <ostream>

namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

RWCSubString RWCString::operator()(std::size_t start, std::size_t len) const
{
    // A start equal to the length passes and gives an empty piece that is not null; beyond that,
    // substr would throw.
    if (start > s_.size())
        return RWCSubString();
    return RWCSubString(s_.substr(start, len), start);
}

std::size_t RWCString::index(const std::string& pattern, std::size_t start, caseCompare cmp) const
{
    if (cmp == exact)
        return s_.find(pattern, start);
    // The order matters: with start past the end, the unsigned subtraction would wrap to a huge
    // number. An empty pattern gets through and matches at start itself, as with find.
    if (start > s_.size() || pattern.size() > s_.size() - start)
        return RW_NPOS;
    for (std::size_t at = start; at + pattern.size() <= s_.size(); ++at) {
        std::size_t i = 0;
        while (i < pattern.size() && upper(s_[at + i]) == upper(pattern[i]))
            ++i;
        if (i == pattern.size())
            return at;
    }
    return RW_NPOS;
}

bool RWCString::contains(const std::string& pattern, caseCompare cmp) const
{
    return index(pattern, 0, cmp) != RW_NPOS;
}

int RWCString::compareTo(const std::string& other, caseCompare cmp) const
{
    std::size_t n = std::min(s_.size(), other.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so that UTF-8 bytes from 0x80 up sort after ASCII even where char
        // is signed.
        unsigned char a = static_cast<unsigned char>(cmp == exact ? s_[i] : upper(s_[i]));
        unsigned char b = static_cast<unsigned char>(cmp == exact ? other[i] : upper(other[i]));
        if (a != b)
            return a < b ? -1 : 1;
    }
    // One text is the beginning of the other here, so the shorter sorts first: "ab" before "abc".
    if (s_.size() == other.size())
        return 0;
    return s_.size() < other.size() ? -1 : 1;
}

std::size_t RWCString::first(char c) const { return s_.find(c); }

std::size_t RWCString::last(char c) const { return s_.rfind(c); }

RWCSubString RWCString::strip(stripType where, char c) const
{
    std::size_t b = 0, e = s_.size();
    // The stripType values are bits, and both (3) sets the two of them. A string made only of c
    // stops at b == e: three blanks stripped at both ends give an empty piece starting at 3.
    if (where & leading)
        while (b < e && s_[b] == c)
            ++b;
    if (where & trailing)
        while (e > b && s_[e - 1] == c)
            --e;
    return RWCSubString(s_.substr(b, e - b), b);
}

RWCString& RWCString::toUpper()
{
    for (char& c : s_)
        c = upper(c);
    return *this;
}

RWCString& RWCString::toLower()
{
    for (char& c : s_)
        c = lower(c);
    return *this;
}

RWCString& RWCString::insert(std::size_t pos, const std::string& text)
{
    // A position past the end is pulled back to it, so the text is appended instead of insert
    // throwing.
    s_.insert(std::min(pos, s_.size()), text);
    return *this;
}

RWCString& RWCString::remove(std::size_t pos, std::size_t n)
{
    if (pos < s_.size())
        s_.erase(pos, n);
    return *this;
}

RWCString& RWCString::replace(std::size_t pos, std::size_t n, const std::string& text)
{
    // At pos equal to the length this appends; past it the string stays as it is.
    if (pos <= s_.size())
        s_.replace(pos, n, text);
    return *this;
}

RWCString operator+(const RWCString& a, const RWCString& b) { return RWCString(a.str() + b.str()); }
RWCString operator+(const RWCString& a, const char* b) { return RWCString(a.str() + (b ? b : "")); }
RWCString operator+(const char* a, const RWCString& b) { return RWCString((a ? a : "") + b.str()); }

RWCString toUpper(const RWCString& s)
{
    RWCString r(s);
    return r.toUpper();
}

RWCString toLower(const RWCString& s)
{
    RWCString r(s);
    return r.toLower();
}

std::ostream& operator<<(std::ostream& out, const RWCString& s) { return out << s.str(); }
std::ostream& operator<<(std::ostream& out, const RWCSubString& s) { return out << s.str(); }
