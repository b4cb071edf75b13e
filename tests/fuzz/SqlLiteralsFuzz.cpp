// The quoted values of SQL texts: any text put into a statement through
// quoteText comes back as exactly one parameter and cannot change the
// statement; any statement text is split or refused, never misread.
#include "db/Database.h"
#include "tests/fuzz/FuzzCheck.h"

#include <algorithm>

namespace {

std::string stored(const std::string& text)
{
    std::string out;
    for (char c : text)
        if (c != '\0')
            out += c == '\'' ? '`' : c;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);

    // Two values taken from the input, put into a statement as the program does.
    std::size_t cut = size ? data[0] % (size + 1) : 0;
    std::string first = text.substr(0, cut), second = text.substr(cut);
    std::string statement = "UPDATE PREF_USER SET pref_value=" + quoteText(first) + " WHERE pref_key=" +
                            quoteText(second) + " AND user_id=1";
    std::vector<std::string> values;
    std::string why;
    FUZZ_CHECK(extractLiterals(statement, values, &why), why);
    std::vector<std::string> expected;
    std::string shape = "UPDATE PREF_USER SET pref_value=";
    for (const std::string* v : {&first, &second}) {
        if (stored(*v).empty() && v->empty()) {
            shape += "NULL";
        } else {
            shape += "?";
            expected.push_back(stored(*v));
        }
        shape += v == &first ? " WHERE pref_key=" : " AND user_id=1";
    }
    FUZZ_CHECK(statement == shape, statement);
    FUZZ_CHECK(values == expected, "the values are not the texts");

    // Any text as a statement: split into a text without quotes or '|', or refused.
    for (DbmsKind kind : {SQLite, Other}) {
        std::string sql = rewriteSqlForKind(text, kind);
        std::vector<std::string> found;
        if (extractLiterals(sql, found)) {
            FUZZ_CHECK(sql.find('\'') == std::string::npos && sql.find('|') == std::string::npos, sql);
            std::size_t markers = static_cast<std::size_t>(std::count(sql.begin(), sql.end(), '?'));
            FUZZ_CHECK(markers >= found.size(), sql);
        }
    }
    return 0;
}
