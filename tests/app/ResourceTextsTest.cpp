// The program's resource texts read without a fault, and every id they name
// is one of the resource id header.
#include "platform/zapp/zResources.h"
#include "resources/ResourceIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// A path that cannot be opened gives an empty string and no error here, so it is left to the
// reader to refuse the text.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(ResourceTexts, EveryFileReads)
{
    using Reader = std::function<bool(const std::string&, std::string*)>;
    // Each entry gives its parser a throwaway result and brings it to one signature, so the loop
    // below needs only the folder's name to pick the right reader. A new resource folder is
    // covered once it has an entry here.
    const std::map<std::string, Reader> readers = {
        {"menus", [](const std::string& t, std::string* e) { zMenuDef d; return parseMenuResource(t, d, e); }},
        {"accelerators", [](const std::string& t, std::string* e) { zAccelTableDef d; return parseAccelResource(t, d, e); }},
        {"strings", [](const std::string& t, std::string* e) {
             std::vector<std::pair<int, std::string>> d;
             return parseStringTable(t, d, e);
         }},
        {"lists", [](const std::string& t, std::string* e) { std::vector<std::string> d; return parseStringList(t, d, e); }},
    };
    for (const auto& [folder, read] : readers) {
        int files = 0;
        for (const auto& entry : fs::directory_iterator(fs::path(VX_SOURCE_DIR "/resources") / folder)) {
            std::string error;
            EXPECT_TRUE(read(readFile(entry.path()), &error)) << entry.path() << ": " << error;
            ++files;
        }
        // Without this check a folder with no files would pass, since the loop body would not run
        // once.
        EXPECT_GE(files, 1) << folder;
    }
}

TEST(ResourceTexts, NoTwoCommandsShareAnId)
{
    std::map<int, std::string_view> commands;
    for (const ResourceName& r : resourceNames) {
        if (!r.name.starts_with("IDM_"))
            continue;
        // A second emplace under the same id stores nothing and returns the entry already there,
        // which is how the message can name both commands. Ids without the IDM_ prefix are skipped
        // above, so they may repeat a command's number.
        auto [at, added] = commands.emplace(r.id, r.name);
        EXPECT_TRUE(added) << r.name << " and " << at->second << " are both " << r.id;
    }
}
