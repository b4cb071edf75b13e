// Date columns read as text, dates made from any numbers, and their texts.
#include "db/Database.h"
#include "db/SqlText.h"
#include "platform/rw/RWDate.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    RWDate date = parseDate(text);
    if (date.isValid()) {
        FUZZ_CHECK(date.month() >= 1 && date.month() <= 12 && date.day() >= 1 && date.day() <= 31, text);
        // Written as the databases read it and read back: the same day.
        std::string iso = date.asString("%Y-%m-%d");
        FUZZ_CHECK(parseDate(iso) == date, text + " -> " + iso);
        for (DbmsKind kind : {Oracle, Other, SqlServer, MySql, SQLite}) {
            dbmsKind = kind;
            std::string literal = sqlDateLiteral(date);
            FUZZ_CHECK(literal.size() >= 10 && literal.size() < 40, literal);
            std::vector<std::string> values;
            std::string statement = "SELECT a FROM T WHERE d=" + literal;
            FUZZ_CHECK(extractLiterals(statement, values), literal);
        }
        dbmsKind = DbmsUnknown;
    } else {
        FUZZ_CHECK(sqlDateLiteral(date) == "NULL", text);
    }
    // Any three numbers as a day, a month and a year.
    if (size >= 12) {
        int d, m, y;
        std::memcpy(&d, data, 4);
        std::memcpy(&m, data + 4, 4);
        std::memcpy(&y, data + 8, 4);
        RWDate made(d, m, y);
        if (made.isValid()) {
            FUZZ_CHECK(made.day() == d && made.month() == m && made.year() == y, "a date that is not what was asked");
            for (const char* format : {"%d-%b-%Y", "%d%m%Y", "%Y-%m-%d", "%A %d %B %Y", "%j %U %w %y %%"})
                FUZZ_CHECK(!made.asString(format).empty(), format);
        }
    }
    return 0;
}
