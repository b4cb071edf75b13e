// A template import file read whole: a file is refused as a whole or every
// section keeps to the stored limits, and what was read writes and reads back
// the same.
#include "model/TemplateFile.h"
#include "tests/fuzz/FuzzCheck.h"

#include <sstream>

namespace {

// Characters, as the stored columns count them.
std::size_t characters(const std::string& text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const TemplateFileContents contents = readTemplateFile(in, "fuzz.dex");
    if (!contents.ok()) {
        FUZZ_CHECK(contents.sections.empty(), "a refused file gave sections: " + contents.error);
        return 0;
    }
    for (const TemplateFileSection& section : contents.sections) {
        FUZZ_CHECK(characters(section.name) <= templateNameLimit, section.name);   // a nameless one is named on import
        for (const TemplateFilePanel& panel : section.panels) {
            FUZZ_CHECK(panel.number >= 0 && panel.number <= templatePanelNumberLimit, section.name);
            FUZZ_CHECK(characters(panel.attributes) <= templateTextLimit, panel.attributes);
            for (const std::string& trace : panel.traces)
                FUZZ_CHECK(characters(trace) <= templateTextLimit, trace);
        }
        std::ostringstream out;
        writeTemplateFile(out, "[PROLOG]\n", section);
        std::istringstream again(out.str());
        const TemplateFileContents back = readTemplateFile(again, "again.dex");
        FUZZ_CHECK(back.ok(), "what was read does not read back: " + back.error);
        FUZZ_CHECK(back.sections.size() == 1 && back.sections[0].name == section.name &&
                       back.sections[0].panels == section.panels,
                   "what was read changed on the way back: " + section.name);
    }
    return 0;
}
