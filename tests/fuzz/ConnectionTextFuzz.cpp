// The connection text of the command line: split into its fields and built
// into a connect string, whatever it holds.
#include "db/Login.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    ConnectionFields f;
    std::string why;
    if (!splitConnectionText(text, f, &why)) {
        FUZZ_CHECK(why.find("longer than") != std::string::npos, why);
        return 0;
    }
    // No field over its width, and a prefix that ends where a table name begins.
    FUZZ_CHECK(f.source.size() <= 399 && f.user.size() <= 19 && f.password.size() <= 19, text);
    FUZZ_CHECK(f.prefix.size() <= 50 && f.abbreviation.size() <= 5 && f.spd.size() <= 19, text);
    FUZZ_CHECK(f.prefix.empty() || f.prefix.find('.') != std::string::npos, text);
    std::string connect = buildConnectString(f);
    FUZZ_CHECK(connect.size() >= f.source.size(), text);
    FUZZ_CHECK(connect.find(f.source) != std::string::npos, text);
    FUZZ_CHECK(connect.size() >= 20 && connect.compare(connect.size() - 20, 20, ";Mars_Connection=yes") == 0, connect);
    // Splitting again what was split gives the same fields.
    if (f.source.find("UID=") == std::string::npos && !f.source.empty()) {
        std::string again = f.source + " UID=" + f.user + " PWD=" + f.password + " PFX=" + f.prefix + " SID=" +
                            f.abbreviation + " SPD=" + f.spd;
        ConnectionFields g;
        if (f.user.find("PWD=") == std::string::npos && f.password.find("PFX=") == std::string::npos &&
            f.prefix.find("SID=") == std::string::npos && f.abbreviation.find("SPD=") == std::string::npos &&
            splitConnectionText(again, g)) {
            FUZZ_CHECK(g.user == f.user && g.password == f.password && g.abbreviation == f.abbreviation, again);
        }
    }
    return 0;
}
