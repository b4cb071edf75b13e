#pragma once
// A field of a panel's stored attributes text, declared once by its kind:
// where it stands, what it is called, how it is written and what a text
// without it gives. The kind's writer and reader and the demo builder all go
// through the declaration, so a field cannot move in one and not the others.

// How a real is written: cut to a whole number, with fixed decimals, or as the
// shortest text that reads back as the same float (cut to `decimals` when >= 0).
enum class RealStyle { Whole, Fixed, Shortest };

struct IntField {
    int position;
    const char* name;
    int fallback = 0;
};

struct RealField {
    int position;
    const char* name;
    RealStyle style = RealStyle::Shortest;
    int decimals = -1;
    float fallback = 0.0f;
};

struct TextField {
    int position;
    const char* name;
    const char* fallback = "";
    // The last field, read with every field after it: it may hold '|'.
    bool rest = false;
};

struct LetterField {
    int position;
    const char* name;
    char fallback = '\0';
};

// The same field `by` places further on: for fields repeated per item.
template <class Field>
constexpr Field shifted(Field field, int by)
{
    field.position += by;
    return field;
}

// The common fields every stored panel text begins with.
namespace commonField {
inline constexpr IntField type{0, "type"};
inline constexpr RealField header{1, "header height"};
inline constexpr RealField x{2, "x", RealStyle::Shortest, 3};
inline constexpr RealField y{3, "y", RealStyle::Shortest, 3};
inline constexpr RealField width{4, "width", RealStyle::Shortest, 3};
inline constexpr RealField height{5, "height", RealStyle::Shortest, 3};
inline constexpr RealField top{6, "top depth", RealStyle::Shortest, 5};
inline constexpr RealField base{7, "base depth", RealStyle::Shortest, 5};
inline constexpr RealField scale{8, "scale"};
inline constexpr LetterField units{9, "units", 'M'};
inline constexpr RealField yOffset{10, "depth offset", RealStyle::Shortest, 5};
inline constexpr TextField title{11, "title"};
// The first of a kind's own fields.
inline constexpr int firstOwn = 12;
} // namespace commonField
