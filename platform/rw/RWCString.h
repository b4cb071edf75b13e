#pragma once
// A text string over std::string, with the comparisons, searches, case changes
// and sub-strings the program uses. Text is UTF-8; case changes and case-blind
// comparisons work on ASCII letters and leave other bytes as they are.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <utility>

constexpr std::size_t RW_NPOS = static_cast<std::size_t>(-1);

class RWCString;

// A read-only piece of an RWCString and where it started there. It holds its
// own copy, so it stays valid when that string changes or is gone (a piece of
// a temporary, a token of a text that ended); assigning one sub-string to
// another never writes into any string.
class RWCSubString {
public:
    std::size_t start() const { return begin_; }
    std::size_t length() const { return text_.size(); }
    bool isNull() const { return null_; }
    std::string str() const { return text_; }
    char operator[](std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

private:
    friend class RWCString;
    RWCSubString() = default;   // the null sub-string
    RWCSubString(std::string text, std::size_t begin) : text_(std::move(text)), begin_(begin), null_(false) {}
    std::string text_;
    std::size_t begin_ = 0;
    bool null_ = true;
};

class RWCString {
public:
    enum caseCompare { exact, ignoreCase };
    enum stripType { leading = 1, trailing = 2, both = 3 };

    RWCString() = default;
    RWCString(const char* text) : s_(text ? text : "") {}
    RWCString(const char* text, std::size_t n) : s_(text ? std::string(text, n) : std::string()) {}
    RWCString(const std::string& text) : s_(text) {}
    RWCString(std::string&& text) : s_(std::move(text)) {}
    RWCString(const RWCSubString& sub) : s_(sub.str()) {}
    RWCString(char c, std::size_t n) : s_(n, c) {}

    const char* data() const { return s_.c_str(); }
    const std::string& str() const { return s_; }
    std::string& str() { return s_; }
    std::size_t length() const { return s_.size(); }
    bool isNull() const { return s_.empty(); }

    char operator[](std::size_t i) const { return s_.at(i); }
    char& operator[](std::size_t i) { return s_.at(i); }
    // The piece from `start` of (at most) `len` characters; a null sub-string
    // when `start` lies beyond the end.
    RWCSubString operator()(std::size_t start, std::size_t len) const;

    // Position of the pattern from `start`, or RW_NPOS.
    std::size_t index(const std::string& pattern, std::size_t start = 0, caseCompare cmp = exact) const;
    bool contains(const std::string& pattern, caseCompare cmp = exact) const;
    // <0, 0 or >0 as the texts sort (byte order; ASCII letters folded with ignoreCase).
    int compareTo(const std::string& other, caseCompare cmp = exact) const;
    std::size_t first(char c) const;   // RW_NPOS when absent
    std::size_t last(char c) const;

    // The string without the character `c` at the given ends.
    RWCSubString strip(stripType where = trailing, char c = ' ') const;

    RWCString& toUpper();
    RWCString& toLower();

    RWCString& append(const std::string& text) { s_ += text; return *this; }
    RWCString& prepend(const std::string& text) { s_.insert(0, text); return *this; }
    RWCString& insert(std::size_t pos, const std::string& text);
    RWCString& remove(std::size_t pos, std::size_t n = RW_NPOS);
    RWCString& replace(std::size_t pos, std::size_t n, const std::string& text);

    RWCString& operator+=(const std::string& text) { s_ += text; return *this; }
    RWCString& operator+=(const RWCString& text) { s_ += text.s_; return *this; }
    RWCString& operator+=(const char* text) { if (text) s_ += text; return *this; }
    RWCString& operator+=(char c) { s_ += c; return *this; }

    operator const std::string&() const { return s_; }

    friend bool operator==(const RWCString& a, const RWCString& b) { return a.s_ == b.s_; }
    friend bool operator==(const RWCString& a, const char* b) { return a.s_ == (b ? b : ""); }
    friend bool operator==(const RWCString& a, const std::string& b) { return a.s_ == b; }
    friend bool operator<(const RWCString& a, const RWCString& b) { return a.s_ < b.s_; }

private:
    friend class RWCSubString;
    std::string s_;
};

RWCString operator+(const RWCString& a, const RWCString& b);
RWCString operator+(const RWCString& a, const char* b);
RWCString operator+(const char* a, const RWCString& b);
RWCString toUpper(const RWCString& s);
RWCString toLower(const RWCString& s);
std::ostream& operator<<(std::ostream& out, const RWCString& s);
std::ostream& operator<<(std::ostream& out, const RWCSubString& s);
