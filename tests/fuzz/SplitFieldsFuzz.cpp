// Delimited lines split into fields, with any delimiters.
#include "db/TextUtils.h"
#include "tests/fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte says how many of the next bytes are delimiters.
    std::size_t count = size ? data[0] % 5 : 0;
    if (size < 1 + count)
        return 0;
    std::string delimiters(reinterpret_cast<const char*>(data + 1), count);
    std::string text(reinterpret_cast<const char*>(data + 1 + count), size - 1 - count);
    std::vector<std::string> fields = splitFields(text, delimiters);
    // The limit counts characters, not bytes.
    if (characterCount(text) >= 500) {
        FUZZ_CHECK(fields.empty(), "a text of 500 characters or more gave fields");
        return 0;
    }
    std::size_t total = 0;
    for (const auto& field : fields) {
        FUZZ_CHECK(delimiters.empty() || field.find_first_of(delimiters) == std::string::npos, field);
        total += field.size();
    }
    FUZZ_CHECK(fields.size() <= text.size() + 1, text);
    // The fields and the delimiters between them are the text (a final empty field dropped).
    std::size_t delimiterCount = 0;
    for (char c : text)
        if (!delimiters.empty() && delimiters.find(c) != std::string::npos)
            ++delimiterCount;
    FUZZ_CHECK(total + delimiterCount == text.size(), text);
    return 0;
}
