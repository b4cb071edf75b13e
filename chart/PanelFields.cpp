/*
 * Splits a stored attributes text into numbered fields and writes such a text back field by field.
 * Reading tolerates damage: numbers are brought within bounds and the text is marked as mended.
 * Writing is strict, and a field out of turn throws. While a StoredDigits lives, the writer on its
 * thread looks up each real in the earlier text and reuses those digits if the value still
 * matches.
 */
#include "chart/PanelFields.h"

#include "db/Database.h"
#include "db/TextUtils.h"
#include "model/TextLimit.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

PanelFields::PanelFields(const std::string& text) : fields_(splitFields(text, "|"))
{
    if (fields_.size() > static_cast<std::size_t>(maxFields))
        fields_.resize(maxFields);
}

const std::string& PanelFields::text(int n) const
{
    // Static, because the caller gets a reference that must outlive this call.
    static const std::string none;
    return present(n) ? fields_[static_cast<std::size_t>(n)] : none;
}

int PanelFields::integer(int n, int absent) const
{
    return present(n) ? leadingInt(text(n)) : absent;
}

float PanelFields::real(int n, float absent) const
{
    if (!present(n))
        return absent;
    double value = 0.0;
    if (!leadingRealChecked(text(n), value))
        noteMended();
    // NaN must go before the limit test, since a comparison with it is false and would let it
    // through.
    if (std::isnan(value))
        value = 0.0;
    if (std::fabs(value) > numberLimit) {
        noteMended();
        // The sign survives: -250000 becomes -100000.
        value = std::copysign(static_cast<double>(numberLimit), value);
    }
    return static_cast<float>(value);
}

void PanelFields::fill(int n, const std::string& field)
{
    if (n < 0 || n >= maxFields)
        return;
    // Only ever grows the list. Filling field 5 of a three-field text leaves 3 and 4 present but
    // empty, so a text field there no longer gives its declared fallback.
    if (!present(n))
        fields_.resize(static_cast<std::size_t>(n) + 1);
    fields_[static_cast<std::size_t>(n)] = field;
}

std::string PanelFields::get(const TextField& field) const
{
    return present(field.position) ? text(field.position) : std::string(field.fallback);
}

char PanelFields::letter(int n, char absent) const
{
    return present(n) && !text(n).empty() ? text(n)[0] : absent;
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
    // Fixed form keeps exponents out of the text; 64 characters hold even the smallest float
    // written that way.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return ec == std::errc() ? std::string(buffer, end) : doubleToText(value);
}

std::string keptNumberText(const std::string& read, double value, const std::string& formatted)
{
    if (read.empty() || read == formatted)
        return formatted;
    double was = 0.0;
    // Parses without regard to locale and skips no leading blanks, so padded text fails here and
    // takes the formatted form.
    auto [end, ec] = std::from_chars(read.data(), read.data() + read.size(), was, std::chars_format::general);
    // Only a text that is a number from end to end and reads back as the value.
    if (ec != std::errc() || end != read.data() + read.size() || !std::isfinite(was))
        return formatted;
    // The second test covers values that passed through a float: "0.1" read as a double differs
    // from 0.1f widened, but narrowing it first makes them equal. The FLT_MAX check keeps that
    // narrowing in range.
    if (was == value || (std::fabs(was) <= FLT_MAX && static_cast<double>(static_cast<float>(was)) == value))
        return read;
    return formatted;
}

namespace {
thread_local const PanelFields* rewritten = nullptr;
}

StoredDigits::StoredDigits(const std::string& stored) : fields_(stored), outer_(rewritten)
{
    // Points into this object, so it must stay put while it lives. The previous pointer is kept in
    // outer_, which lets scopes nest as long as they end in reverse order.
    rewritten = &fields_;
}

StoredDigits::~StoredDigits()
{
    rewritten = outer_;
}

const PanelFields* StoredDigits::current()
{
    return rewritten;
}

std::string attributeSafeText(const std::string& text, std::size_t limit)
{
    std::string out = text;
    for (char& c : out)
        if (c == '|')
            c = '/';
    return limitCharacters(std::move(out), limit);
}

bool storableListItem(const std::string& item)
{
    return !item.empty() && item.find_first_of("|,") == std::string::npos;
}

// Counts separators to find the next position: "5|10" holds one, so writing resumes at 2.
StoredTextWriter::StoredTextWriter(std::string& text)
    : text_(text), next_(text.empty() ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.end(), '|')))
{
}

void StoredTextWriter::begin(int position, const char* name)
{
    // Checked before anything is appended, so a refused field leaves the text as it was.
    if (position != next_)
        throw StoredTextRefused(std::string("stored field '") + name + "' written at " + std::to_string(next_) +
                                ", declared at " + std::to_string(position));
    if (next_ > 0)
        text_ += '|';
    ++next_;
}

void StoredTextWriter::put(const IntField& field, int value)
{
    begin(field.position, field.name);
    text_ += intToStr(value);
}

void StoredTextWriter::put(const RealField& field, double value)
{
    begin(field.position, field.name);
    std::string formatted;
    switch (field.style) {
    case RealStyle::Whole:
        // The cast drops the fraction: 12.9 is written as 12.
        formatted = intToStr(static_cast<int>(value));
        break;
    case RealStyle::Fixed:
        formatted = formatFloat(value, field.decimals);
        break;
    case RealStyle::Shortest: {
        const std::string number = attributeFloatText(static_cast<float>(value));
        // A negative decimals count means the shortest text goes out uncut.
        formatted = field.decimals >= 0 ? truncateDecimals(number, field.decimals) : number;
        break;
    }
    }
    // Old digits are matched by position alone, so the earlier text must have the same field
    // layout. A field it lacks comes back empty and takes the formatted form.
    const PanelFields* read = StoredDigits::current();
    text_ += read ? keptNumberText(read->text(field.position), value, formatted) : formatted;
}

void StoredTextWriter::put(const TextField& field, const std::string& value)
{
    if (!field.rest && value.find('|') != std::string::npos)
        throw StoredTextRefused(std::string("the ") + field.name + " \"" + value + "\" holds a '|'");
    begin(field.position, field.name);
    text_ += value;
}

void StoredTextWriter::put(const LetterField& field, char value)
{
    begin(field.position, field.name);
    text_ += value;
}

void writeCommonFields(std::string& text, const CommonValues& v)
{
    // Must precede the writer, which takes its starting position from what the text holds.
    text.clear();
    StoredTextWriter out(text);
    out.put(commonField::type, v.type);
    out.put(commonField::header, v.header);
    out.put(commonField::x, v.x);
    out.put(commonField::y, v.y);
    out.put(commonField::width, v.width);
    out.put(commonField::height, v.height);
    out.put(commonField::top, v.top);
    out.put(commonField::base, v.base);
    out.put(commonField::scale, v.scale);
    // Any unit other than 'F' is stored as 'M'.
    out.put(commonField::units, v.units == 'F' ? 'F' : 'M');
    out.put(commonField::yOffset, v.yOffset);
    out.put(commonField::title, v.title);
}
