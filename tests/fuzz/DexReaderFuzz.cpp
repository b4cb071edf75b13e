// A DEX file read section by section, each line split into key and value.
#include "model/DexProlog.h"
#include "tests/fuzz/FuzzCheck.h"

#include <sstream>

// Feeds the whole input to the section reader, call after call, until it reports the end, and
// splits what each section holds below its header line. The stream and `current` must live across
// the calls, since the header that ends one section is carried in `current` to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream in(text);
    std::string current;
    std::vector<std::string> lines;
    bool end = false;
    std::size_t sections = 0, read = 0;
    while (!end) {
        readDexSection(in, current, lines, end);
        // A reader that never reports the end aborts here instead of looping forever.
        FUZZ_CHECK(++sections <= size + 2, "more sections than the text has lines");
        FUZZ_CHECK(!lines.empty(), "a section without its header line");
        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            FUZZ_CHECK(!line.empty(), "an empty data line");
            FUZZ_CHECK(line.front() != ' ' && line.back() != ' ' && line.back() != '\r', line);
            std::string key = "k", value = "v";
            char separator = 0;
            if (splitDexKeyValue(line, key, value, separator)) {
                FUZZ_CHECK(separator == '=' || separator == ':', line);
                // Strictly less, since the separator belongs to neither part: "a=b" has three
                // characters, key and value at most two.
                FUZZ_CHECK(key.size() + value.size() < line.size(), line);
            } else {
                FUZZ_CHECK(key == "k" && value == "v", "a line without a separator changed the out values");
            }
        }
        read += lines.size();
    }
    FUZZ_CHECK(current.empty(), "the end of the file leaves a header behind");
    // The one extra line per section leaves room for a header line that the text itself does not
    // hold.
    FUZZ_CHECK(read <= size + sections, "more lines than the text holds");
    return 0;
}
