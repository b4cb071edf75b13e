// Each layer of the program includes only its own headers and those of the
// layers below it, Qt only inside the window kit's Qt folder and ODBC only in
// the database layer: a file that reaches upwards fails here, naming itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <cctype>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Folders of the program from the bottom up; a folder may use its own rank
// and the ranks below. Sub-folders listed apart take their own rank.
const std::vector<std::pair<std::string, int>>& layers()
{
    // Only the numbers matter, not the order of the rows. Folders of equal rank, such as tools and
    // dialogs, may include each other.
    static const std::vector<std::pair<std::string, int>> list = {
        {"platform/rw", 0}, {"platform/win", 0}, {"platform/zapp/qt", 2}, {"platform/zapp", 1},
        {"resources", 0},   {"drawing", 2},      {"db", 3},               {"model", 4},
        {"lithology", 5},   {"chart", 6},        {"panels", 7},           {"tools", 8},
        {"dialogs", 8},     {"app", 9},
    };
    return list;
}

// The layer of a path inside the source tree ("" when it is none of them).
const std::pair<std::string, int>* layerOf(const std::string& relative)
{
    // The longest matching folder wins: platform/zapp/qt/A.h fits both platform/zapp and
    // platform/zapp/qt and gets rank 2, not 1. The added "/" keeps a folder like dbtools from
    // passing for db. The result is null when nothing matches, otherwise it points into the static
    // list and stays valid.
    const std::pair<std::string, int>* best = nullptr;
    for (const auto& layer : layers())
        if (relative.rfind(layer.first + "/", 0) == 0 && (!best || layer.first.size() > best->first.size()))
            best = &layer;
    return best;
}

// The including file, relative to the root, and the include as it is written there.
struct Fault {
    std::string file;
    std::string include;
};

std::vector<Fault> layeringFaults(const fs::path& root)
{
    std::vector<Fault> faults;
    // Both patterns start at the beginning of the line, so an include behind "//" is not seen. The
    // raw string needs its own delimiter because this pattern contains )" itself.
    const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
    const std::regex angled(R"re(^\s*#\s*include\s+<([^>]+)>)re");
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        const auto* own = layerOf(relative);
        // Files outside the listed folders, the tests among them, may include what they like.
        if (!own)
            continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (std::regex_search(line, m, quoted)) {
                const std::string target = m[1];
                // The include is looked up as a path from the source root. One without a listed
                // folder, such as a bare "Well.h", has no layer and passes.
                const auto* used = layerOf(target);
                if (used && used->second > own->second)
                    faults.push_back({relative, target});
            } else if (std::regex_search(line, m, angled)) {
                const std::string target = m[1];
                // A 'Q' followed by a capital marks a Qt class header: QWidget does, Queue.h does
                // not. The size is tested first because the second character is read.
                const bool qt = target.size() > 1 && target[0] == 'Q' && std::isupper(static_cast<unsigned char>(target[1]));
                const bool odbc = target == "sql.h" || target == "sqlext.h" || target == "sqltypes.h";
                // These two rules do not go by rank: app stands above both folders and still may
                // include neither kind.
                if ((qt && own->first != "platform/zapp/qt") || (odbc && own->first != "db"))
                    faults.push_back({relative, target});
            }
        }
    }
    return faults;
}

} // namespace

TEST(Layering, NoFileIncludesALayerAboveItsOwn)
{
    for (const Fault& f : layeringFaults(VX_SOURCE_DIR))
        ADD_FAILURE() << f.file << " includes " << f.include;
}

TEST(Layering, AnUpwardIncludeIsCaught)
{
    const fs::path root = fs::temp_directory_path() / ("vx-layering-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(root / "model");
    fs::create_directories(root / "chart");
    // Two faults: model (4) reaches up to chart (6), and a Qt header is used outside the Qt
    // folder. Fine.h below looks downwards and must give none.
    std::ofstream(root / "model" / "Up.h") << "#include \"chart/PanelBase.h\"\n#include <QWidget>\n";
    std::ofstream(root / "chart" / "Fine.h") << "#include \"model/Well.h\"\n#include <vector>\n";
    const std::vector<Fault> faults = layeringFaults(root);
    // Removed before the checks, since a failing ASSERT leaves the test at once and the folder
    // would stay behind.
    fs::remove_all(root);
    // An ASSERT, because the next lines read both elements. Both faults come from one file, in the
    // order of its lines, so the order of the walk does not matter.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].include, "chart/PanelBase.h");
    EXPECT_EQ(faults[1].include, "QWidget");
}

namespace {

// Lines of the program layer that run or spell SQL themselves instead of
// calling the model's functions: "file:line".
std::vector<std::string> sqlInProgramLayer(const fs::path& root)
{
    // The function names must be whole words, and getColumn counts only with the listed endings. A
    // statement counts only in capitals right after an opening quote, blanks allowed, and with a
    // blank behind it.
    const std::regex statement(
        R"re(\b(executeSql|fetchRow|closeStatement|forEachRow|writeAllOrNothing|SqlQuery|getColumn(Int|Long|Double|DoubleOrNull|Text|TextExact|Char))\b|"\s*(SELECT|UPDATE|INSERT INTO|DELETE FROM)\s)re");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "app")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        // The number goes up for each line read, so it is the line's place in the file, from 1. A
        // line with several matches is listed once.
        for (int number = 1; std::getline(in, line); ++number)
            if (std::regex_search(line, statement))
                found.push_back(fs::relative(entry.path(), root).generic_string() + ":" + std::to_string(number));
    }
    return found;
}

} // namespace

TEST(Layering, TheProgramLayerHoldsNoSql)
{
    for (const std::string& place : sqlInProgramLayer(VX_SOURCE_DIR))
        ADD_FAILURE() << place << " runs SQL of its own";
}

TEST(Layering, SqlInTheProgramLayerIsCaught)
{
    const fs::path root = fs::temp_directory_path() / ("vx-sql-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(root / "app" / "canvas");
    std::ofstream(root / "app" / "canvas" / "Pane.cpp")
        << "zMessage(this, \"Delete panel\");\n"
           "side = palette.getColumnSide(x);\n"
           "std::string sql = \"SELECT owner FROM \" + table;\n"
           "int slot = executeSql(sql);\n";
    const std::vector<std::string> found = sqlInProgramLayer(root);
    fs::remove_all(root);
    EXPECT_EQ(found, (std::vector<std::string>{"app/canvas/Pane.cpp:3", "app/canvas/Pane.cpp:4"}));
}
