// Numbers as the program writes them (SQL values, depth labels, fixed
// decimals) and reads them (preference values).
#include "db/Database.h"
#include "db/DepthText.h"
#include "db/Preferences.h"
#include "db/TextUtils.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

// Takes the leading bytes as a double, a float and an int, writes each as text and checks the
// text's form and, where it can, the value read back. The whole input then goes as text through
// the cutting and reading functions. The size tests let short inputs skip the numbers and still
// reach the text checks.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size >= 8) {
        double d;
        std::memcpy(&d, data, 8);
        std::string t = doubleToText(d);
        FUZZ_CHECK(t.size() <= 25, t);
        FUZZ_CHECK(t.find_first_not_of("-0123456789.e+") == std::string::npos, t);
        if (std::isfinite(d))
            FUZZ_CHECK(std::strtod(t.c_str(), nullptr) == d, t);
        // Gives -5 to 34, so negative counts of decimals are tried too: a byte of 47 gives 2.
        int decimals = size > 8 ? data[8] % 40 - 5 : 2;
        std::string fixed = formatFloat(d, decimals);
        FUZZ_CHECK(!fixed.empty() && fixed.size() < 400, fixed);
        FUZZ_CHECK(fixed.find(',') == std::string::npos, fixed);
        std::string trimmed = formatFloatTrimmed(d, decimals);
        FUZZ_CHECK(trimmed.size() <= fixed.size() + 2, trimmed);
    }
    if (size >= 4) {
        float f;
        std::memcpy(&f, data, 4);
        char unit = size > 4 ? static_cast<char>(data[4]) : 'M';
        int decimals = size > 5 ? data[5] % 12 - 2 : 1;
        std::string depth = formatDepth(f, unit, decimals, size > 6 && (data[6] & 1));
        FUZZ_CHECK(depth.size() >= 2 && depth.size() < 420, depth);
        FUZZ_CHECK(depth.back() == (unit == 'M' ? 'm' : '\''), depth);
        FUZZ_CHECK(depth.find(',') == std::string::npos, depth);
        if (std::isfinite(f) && std::fabs(f) < 1e6f && decimals >= 0) {
            std::string number = depth.substr(0, depth.size() - 1);
            double back = std::strtod(number.c_str(), nullptr);
            // Beyond six decimals the step stays at 1e-6. At one decimal and f = 1000 the
            // tolerance is 0.05 for rounding, plus 0.0001 and 0.0001 of slack.
            double step = decimals > 6 ? 1e-6 : std::pow(10.0, -decimals);
            FUZZ_CHECK(std::fabs(back - f) <= step * 0.5 + 1e-3 * step + std::fabs(f) * 1e-7, depth);
        }
        float read = 0;
        // A NaN must be refused. Above 3e38 either answer passes, infinity included.
        FUZZ_CHECK(readPreferenceFloat(formatFloat(f, 6), read) == std::isfinite(f) || std::fabs(f) > 3e38f,
                   formatFloat(f, 6));
        int i;
        std::memcpy(&i, data, 4);
        // Differs from i in every bit, so the check holds only if the read really stored a value.
        int back = ~i;
        FUZZ_CHECK(readPreferenceInt(std::to_string(i), back) && back == i, std::to_string(i));
    }
    std::string text(reinterpret_cast<const char*>(data), size);
    int n = size ? data[0] % 20 - 5 : 0;
    std::string cut = truncateDecimals(text, n);
    // The cut text must be an unchanged beginning of the input, of 51 characters at most.
    FUZZ_CHECK(cut.size() <= 51 && text.compare(0, cut.size(), cut) == 0, cut);
    std::string stripped = text;
    stripTrailingZeros(stripped, size && (data[0] & 1));
    FUZZ_CHECK(stripped.size() <= text.size() && text.compare(0, stripped.size(), stripped) == 0, stripped);
    // A known start value shows whether a failed read wrote to its out parameter.
    int value = 7;
    if (!readPreferenceInt(text, value))
        FUZZ_CHECK(value == 7, "a failed read changed the value");
    float f = 7;
    if (!readPreferenceFloat(text, f))
        FUZZ_CHECK(f == 7, "a failed read changed the value");
    else
        FUZZ_CHECK(std::isfinite(f), text);
    return 0;
}
