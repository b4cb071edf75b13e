#pragma once
// A panel's attributes text taken apart for reading, and the writer that
// writes it. Fields are joined by '|' with nothing escaped, at most 40 of them;
// numbers use '.' whatever the locale.
#include "chart/StoredField.h"

#include <stdexcept>
#include <string>
#include <vector>

class PanelFields {
public:
    static constexpr int maxFields = 40;
    // The largest number a stored text holds: the dialogs take depths,
    // widths and scales below it, and the page holds nothing larger.
    static constexpr float numberLimit = 100000.0f;

    explicit PanelFields(const std::string& text);

    int count() const { return static_cast<int>(fields_.size()); }
    bool present(int n) const { return n >= 0 && n < count(); }
    // The field's text; empty when absent.
    const std::string& text(int n) const;
    // Decimal text as a whole number (0 when none), or the fallback when absent.
    int integer(int n, int absent = 0) const;
    // Decimal text with a point as a real, or the fallback when absent. A
    // value that is not finite or lies beyond numberLimit is damage: it is
    // brought within the limit (0 for one that is not a number) and the text
    // counts as mended.
    float real(int n, float absent = 0.0f) const;
    // The first character, or the fallback when absent or empty.
    char letter(int n, char absent = '\0') const;

    // A declared field: its value, or the declared fallback (or the one
    // given) when the text lacks it.
    int get(const IntField& field) const { return integer(field.position, field.fallback); }
    int get(const IntField& field, int absent) const { return integer(field.position, absent); }
    float get(const RealField& field) const { return real(field.position, field.fallback); }
    float get(const RealField& field, float absent) const { return real(field.position, absent); }
    std::string get(const TextField& field) const;
    char get(const LetterField& field) const { return letter(field.position, field.fallback); }
    char get(const LetterField& field, char absent) const { return letter(field.position, absent); }
    bool present(const auto& field) const { return present(field.position); }
    // Present and not empty.
    bool filled(const auto& field) const { return !text(field.position).empty(); }

    // Sets field n, adding empty fields before it when the text is shorter.
    void fill(int n, const std::string& text);
    // A value read so far was brought within bounds, or noteMended was called.
    bool mended() const { return mended_; }
    void noteMended() const { mended_ = true; }

private:
    std::vector<std::string> fields_;
    mutable bool mended_ = false;
};

// A scale n of 1:n that a depth range can be drawn at: below 1:1 the range is
// longer than any page, at 0 or below it has no length or runs upward.
inline bool drawableScale(float scale)
{
    return scale >= 1.0f;
}

// Why a panel's attributes text cannot be written: a field out of turn, or a
// '|' inside a field, would have every later field misread.
class StoredTextRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Appends declared fields to an attributes text, each in its declared place
// and form. A field out of turn (a fault of the declaring code) or a text
// holding the separator throws StoredTextRefused rather than write a text
// every later field of which would be misread.
class StoredTextWriter {
public:
    // Goes on after the fields the text already holds.
    explicit StoredTextWriter(std::string& text);

    void put(const IntField& field, int value);
    void put(const RealField& field, double value);
    void put(const TextField& field, const std::string& value);
    void put(const LetterField& field, char value);
    // The next field's position.
    int next() const { return next_; }

private:
    void begin(int position, const char* name);

    std::string& text_;
    int next_;
};

// What the common fields of a stored panel hold.
struct CommonValues {
    int type = 0;
    float header = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float top = 0.0f;
    float base = 0.0f;
    float scale = 0.0f;
    char units = 'M';
    float yOffset = 0.0f;
    std::string title;
};
// Starts the text afresh with the common fields.
void writeCommonFields(std::string& text, const CommonValues& values);

// A stored real: whole numbers as doubleToText writes them, others as the
// shortest text that reads back as the same float.
std::string attributeFloatText(float value);

// The text a real was read from when it still holds that value (read as a
// double or as a float), else `formatted`: a value nobody changed goes back
// with the digits it came with, not cut to the field's form.
std::string keptNumberText(const std::string& read, double value, const std::string& formatted);

// While one lives, the attributes writers of this thread write a real that
// still holds the value read from `stored` with the text it was read from.
class StoredDigits {
public:
    explicit StoredDigits(const std::string& stored);
    ~StoredDigits();
    StoredDigits(const StoredDigits&) = delete;
    StoredDigits& operator=(const StoredDigits&) = delete;
    // The text being rewritten, or null.
    static const PanelFields* current();

private:
    PanelFields fields_;
    const PanelFields* outer_;
};

// The title a user typed, made safe for an attributes text: a '|' would shift
// every later field, so it becomes '/'. At most `limit` characters (not bytes).
std::string attributeSafeText(const std::string& text, std::size_t limit = 255);

// Whether an item of a ',' list inside an attributes text (an analyst key)
// reads back as itself: it is not empty and holds neither separator.
bool storableListItem(const std::string& item);
