// Everything the build looks for on the machine comes from a Debian package
// that scripts/setup installs: a library found only because the developer's
// machine happened to have it stops a new user's build at configure time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the build asks of the machine, by the way it asks, and the package
// that brings it.
const std::map<std::string, std::string>& packageOf()
{
    // Each key must be spelled exactly as buildNeeds puts it together: the way of asking, a blank,
    // then the name, with a component after its package. A value may hold several packages parted
    // by blanks, as for Qt6 UiTools, and every one of them must then be installed.
    static const std::map<std::string, std::string> table = {
        {"find_package ZLIB", "zlib1g-dev"},
        {"find_package SQLite3", "libsqlite3-dev"},
        {"find_package GTest", "libgtest-dev"},
        {"find_package benchmark", "libbenchmark-dev"},
        {"find_package Qt6 Core", "qt6-base-dev"},
        {"find_package Qt6 Gui", "qt6-base-dev"},
        {"find_package Qt6 Widgets", "qt6-base-dev"},
        {"find_package Qt6 PrintSupport", "qt6-base-dev"},
        // Qt's UiTools package asks for Qt's OpenGL widgets too.
        {"find_package Qt6 UiTools", "qt6-tools-dev libqt6opengl6-dev"},
        {"find_package Qt6 Svg", "qt6-svg-dev"},
        {"link GTest::gtest", "libgtest-dev"},
        {"link GTest::gmock", "libgmock-dev"},
        {"link ZLIB::ZLIB", "zlib1g-dev"},
        {"link SQLite::SQLite3", "libsqlite3-dev"},
        {"link benchmark::benchmark", "libbenchmark-dev"},
        {"link Qt6::Core", "qt6-base-dev"},
        {"link Qt6::Gui", "qt6-base-dev"},
        {"link Qt6::Widgets", "qt6-base-dev"},
        {"link Qt6::PrintSupport", "qt6-base-dev"},
        {"link Qt6::UiTools", "qt6-tools-dev"},
        {"link Qt6::Svg", "qt6-svg-dev"},
        {"find_library odbc", "unixodbc-dev"},
        {"find_library odbcinst", "unixodbc-dev"},
        {"find_path sql.h", "unixodbc-dev"},
        {"find_file libsqlite3odbc.so", "libsqliteodbc"},
        {"find_file libmaodbc.so", "odbc-mariadb"},
        {"find_path mysql.h", "libmariadb-dev"},
        {"find_library mariadb", "libmariadb-dev"},
        {"find_program ccache", "ccache"},
        {"find_program unshare", "util-linux"},
        {"find_program mariadb-install-db", "mariadb-server"},
    };
    return table;
}

std::string readFile(const fs::path& path)
{
    // A file that cannot be opened reads as an empty text, not as an error, so callers see no
    // packages or no calls.
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The packages scripts/setup installs.
std::set<std::string> setupPackages(const fs::path& setup)
{
    const std::string text = readFile(setup);
    std::set<std::string> packages;
    const auto open = text.find("PACKAGES=(");
    if (open == std::string::npos)
        return packages;
    // The list ends at the first ')' after its start, so no entry may contain one. The 10 is the
    // length of "PACKAGES=(". Without a closing ')' the length is far too large and substr stops
    // at the end of the text.
    const auto close = text.find(')', open);
    std::istringstream words(text.substr(open + 10, close - open - 10));
    for (std::string w; words >> w;)
        packages.insert(w);
    return packages;
}

// One command call: the name in lower case, the arguments as bare words without their quotes, and
// the line on which the call starts, even when its arguments run over several lines.
struct Call {
    std::string command;
    std::vector<std::string> args;
    std::string place; // file:line
};

// Every command call of a CMake file with its arguments, comments dropped.
std::vector<Call> cmakeCalls(const fs::path& file, const std::string& relative)
{
    std::string text = readFile(file);
    std::vector<Call> calls;
    // The match takes in the opening parenthesis, so its length leads straight to the first
    // argument.
    const std::regex head(R"(([A-Za-z_][A-Za-z0-9_]*)\s*\()");
    std::size_t pos = 0;
    int line = 1;
    while (pos < text.size()) {
        if (text[pos] == '#') {
            // Stops on the line feed, not behind it, so that the next round still counts the line.
            // A comment on the last line gives npos, which ends the loop.
            pos = text.find('\n', pos);
            continue;
        }
        if (text[pos] == '\n')
            ++line;
        std::smatch m;
        const auto from = text.cbegin() + static_cast<std::ptrdiff_t>(pos);
        // A name can start only where a word starts, otherwise 9abc( would pass for a call of abc.
        // match_continuous ties the match to this position; without it the search would run ahead
        // to a later call, past comments and uncounted lines.
        if ((pos == 0 || (!std::isalnum(static_cast<unsigned char>(text[pos - 1])) && text[pos - 1] != '_')) &&
            std::regex_search(from, text.cend(), m, head, std::regex_constants::match_continuous)) {
            Call call{m[1], {}, relative + ":" + std::to_string(line)};
            std::size_t i = pos + static_cast<std::size_t>(m.length(0));
            // The call's own parenthesis is already open. Inner ones stay part of their word, so
            // if((A) AND B) gives "(A)", "AND" and "B".
            int depth = 1;
            std::string word;
            bool quoted = false;
            // Ends the current word. Empty words are dropped, so runs of blanks add nothing, and
            // neither does an argument written as "".
            auto flush = [&] {
                if (!word.empty())
                    call.args.push_back(word);
                word.clear();
            };
            for (; i < text.size() && depth > 0; ++i) {
                const char c = text[i];
                if (c == '\n')
                    ++line;
                // Inside quotes a blank, a '#' or a parenthesis is plain text. Line feeds are
                // counted before this test, since a quoted text may span lines.
                if (quoted) {
                    if (c == '"')
                        quoted = false;
                    else
                        word += c;
                } else if (c == '"') {
                    quoted = true;
                } else if (c == '#') {
                    flush();
                    // Halts just before the line feed, so the loop's own step lands on it and
                    // counts it.
                    while (i + 1 < text.size() && text[i + 1] != '\n')
                        ++i;
                } else if (c == '(') {
                    ++depth;
                    word += c;
                } else if (c == ')') {
                    if (--depth > 0)
                        word += c;
                } else if (std::isspace(static_cast<unsigned char>(c))) {
                    flush();
                } else {
                    word += c;
                }
            }
            // The last word often stands right against the closing parenthesis, as REQUIRED does
            // in find_package(ZLIB REQUIRED), with no blank to end it.
            flush();
            // CMake takes command names in any case; buildNeeds compares them in lower case.
            std::transform(call.command.begin(), call.command.end(), call.command.begin(), ::tolower);
            calls.push_back(std::move(call));
            // Goes on behind the whole call, so a word with a parenthesis among the arguments is
            // not read as a command of its own.
            pos = i;
            continue;
        }
        ++pos;
    }
    return calls;
}

// One thing asked of the machine; what is the key that missingPackages looks up in packageOf.
struct Need {
    std::string what;  // "find_package ZLIB", "link z", ...
    std::string place;
};

// Tells option words from names. Words that begin with a variable or a generator expression count
// as options too, because their value is not known from the text.
bool isKeyword(const std::string& w)
{
    static const std::set<std::string> words = {
        "REQUIRED", "QUIET", "COMPONENTS", "OPTIONAL_COMPONENTS", "CONFIG", "MODULE", "NAMES", "PATHS",
        "HINTS", "PATH_SUFFIXES", "NO_DEFAULT_PATH", "PUBLIC", "PRIVATE", "INTERFACE", "DEPS",
        "PRIVATE_DEPS", "EXCLUDE", "LABEL", "DECIMAL_COMMA", "IMPORTED_TARGET", "GLOBAL", "debug",
        "optimized", "general", "STATIC", "SHARED", "OBJECT"};
    return words.count(w) > 0 || w.rfind("${", 0) == 0 || w.rfind("$<", 0) == 0;
}

// What the CMake files under root ask of the machine.
std::vector<Need> buildNeeds(const fs::path& root)
{
    // Calls are gathered from all files before any is judged: folders are walked in no fixed
    // order, and a target may be linked in a file read before the one that defines it.
    std::vector<Call> calls;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& p = it->path();
        // Hidden folders and build folders, known by their CMakeCache.txt, are not entered. The
        // root itself is not put to this test, only what lies below it.
        if (it->is_directory() &&
            (p.filename().string().rfind('.', 0) == 0 || fs::exists(p / "CMakeCache.txt"))) {
            it.disable_recursion_pending();
            continue;
        }
        const std::string name = p.filename().string();
        if (!it->is_regular_file() || (name != "CMakeLists.txt" && p.extension() != ".cmake"))
            continue;
        const auto found = cmakeCalls(p, fs::relative(p, root).generic_string());
        calls.insert(calls.end(), found.begin(), found.end());
    }

    // The project's own targets are no dependency.
    std::set<std::string> ownTargets;
    for (const Call& c : calls)
        if ((c.command == "add_library" || c.command == "add_executable" || c.command == "vx_layer" ||
             c.command == "vx_test") &&
            !c.args.empty())
            ownTargets.insert(c.args[0]);

    std::vector<Need> needs;
    // Argument 0 is the result variable, so find_library(VX_ODBC odbc REQUIRED) gives "odbc". Only
    // the first of several alternative names counts. With no name at all the key ends in a blank,
    // finds no row and is reported.
    auto firstName = [](const std::vector<std::string>& args) -> std::string {
        // find_xxx(<var> name ...) or find_xxx(<var> NAMES name ...)
        for (std::size_t i = 1; i < args.size(); ++i)
            if (!isKeyword(args[i]))
                return args[i];
        return "";
    };
    for (const Call& c : calls) {
        const auto& a = c.args;
        if (c.command == "find_package" && !a.empty()) {
            // With components each one is a need of its own and the bare package is none: Qt6
            // REQUIRED COMPONENTS Core Svg gives "find_package Qt6 Core" and "find_package Qt6
            // Svg". The next option word ends the list, so optional components are left out.
            const auto comps = std::find(a.begin(), a.end(), "COMPONENTS");
            if (comps == a.end()) {
                needs.push_back({"find_package " + a[0], c.place});
            } else {
                for (auto it = comps + 1; it != a.end() && !isKeyword(*it); ++it)
                    needs.push_back({"find_package " + a[0] + " " + *it, c.place});
            }
        } else if ((c.command == "find_library" || c.command == "find_path" || c.command == "find_file" ||
                    c.command == "find_program") &&
                   a.size() > 1) {
            needs.push_back({c.command + " " + firstName(a), c.place});
        } else if ((c.command == "pkg_check_modules" || c.command == "pkg_search_module") && a.size() > 1) {
            // Argument 0 is the prefix of the result variables; every module after it is a need.
            // Both commands share one spelling of the key.
            for (std::size_t i = 1; i < a.size(); ++i)
                if (!isKeyword(a[i]))
                    needs.push_back({"pkg_check_modules " + a[i], c.place});
        } else if (c.command == "target_link_libraries" && !a.empty()) {
            // Argument 0 is the target being linked; the rest are libraries, unless the project
            // builds them itself.
            for (std::size_t i = 1; i < a.size(); ++i)
                if (!isKeyword(a[i]) && !ownTargets.count(a[i]))
                    needs.push_back({"link " + a[i], c.place});
        } else if (c.command == "target_link_options" || c.command == "link_libraries") {
            for (const std::string& w : a)
                if (w.rfind("-l", 0) == 0)
                    needs.push_back({"link " + w, c.place});
        } else if (c.command == "vx_layer" || c.command == "vx_test") {
            // Names count only after DEPS or PRIVATE_DEPS and until EXCLUDE or LABEL. From
            // vx_layer(vx_pdfout DEPS vx_pdf PRIVATE_DEPS ZLIB::ZLIB) only "link ZLIB::ZLIB"
            // remains when vx_pdf is an own target.
            bool inDeps = false;
            for (std::size_t i = 1; i < a.size(); ++i) {
                if (a[i] == "DEPS" || a[i] == "PRIVATE_DEPS") {
                    inDeps = true;
                } else if (a[i] == "EXCLUDE" || a[i] == "LABEL") {
                    inDeps = false;
                } else if (inDeps && !isKeyword(a[i]) && !ownTargets.count(a[i])) {
                    needs.push_back({"link " + a[i], c.place});
                }
            }
        }
    }
    return needs;
}

// One line per dependency whose package scripts/setup would not install.
std::vector<std::string> missingPackages(const fs::path& root)
{
    const std::set<std::string> installed = setupPackages(root / "scripts" / "setup");
    std::vector<std::string> faults;
    for (const Need& need : buildNeeds(root)) {
        const auto row = packageOf().find(need.what);
        // A need without a row is a fault in itself, so the table has to grow with the build.
        if (row == packageOf().end()) {
            faults.push_back(need.place + ": " + need.what +
                             ": add its package to scripts/setup and to this table");
            continue;
        }
        // Each package of the row is checked singly, so one need can give several faults.
        std::istringstream packages(row->second);
        for (std::string p; packages >> p;)
            if (!installed.count(p))
                faults.push_back(need.place + ": " + need.what + " needs the package " + p +
                                 ", which scripts/setup does not install");
    }
    std::sort(faults.begin(), faults.end());
    return faults;
}

} // namespace

TEST(BuildDependencies, EveryLibraryTheBuildLooksForIsInstalledBySetup)
{
    // With a wrong source folder there would be no needs, hence no faults, and the test would pass
    // without having checked anything. These two lines stop it first.
    ASSERT_FALSE(setupPackages(fs::path(VX_SOURCE_DIR) / "scripts" / "setup").empty());
    ASSERT_FALSE(buildNeeds(VX_SOURCE_DIR).empty());
    for (const std::string& fault : missingPackages(VX_SOURCE_DIR))
        ADD_FAILURE() << fault;
}

TEST(BuildDependencies, ALibraryWithoutItsPackageIsCaught)
{
    // A small project with known gaps, laid out in the temporary folder.
    const fs::path root =
        fs::temp_directory_path() / ("vx-deps-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::create_directories(root / "scripts");
    fs::create_directories(root / "pdf");
    fs::create_directories(root / "build" / "dep");
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before missingPackages reads it. This list covers Qt6 Core and odbc, but neither Svg nor
    // ZLIB.
    std::ofstream(root / "scripts" / "setup") << "PACKAGES=(\n  cmake g++ qt6-base-dev\n  unixodbc-dev\n)\n";
    std::ofstream(root / "CMakeLists.txt")
        << "find_package(Qt6 REQUIRED COMPONENTS Core # the kit\n  Svg)\n"
           "find_library(VX_ODBC odbc REQUIRED)\n"
           "add_library(vx_pdf STATIC a.cpp)\n";
    std::ofstream(root / "pdf" / "CMakeLists.txt")
        << "# find_package(PNG) is only a comment\n"
           "find_package(ZLIB REQUIRED)\n"
           "vx_layer(vx_pdfout DEPS vx_pdf PRIVATE_DEPS ZLIB::ZLIB)\n"
           "target_link_libraries(vx_pdfout PRIVATE vx_pdf ${X} crypt)\n"
           "target_link_options(vx_pdfout PRIVATE -lz)\n";
    // A build folder's own CMake files are not the project's.
    std::ofstream(root / "build" / "CMakeCache.txt") << "";
    // Boost has no row in the table, so entering the build folder would add a sixth fault.
    std::ofstream(root / "build" / "dep" / "CMakeLists.txt") << "find_package(Boost)\n";
    const std::vector<std::string> faults = missingPackages(root);
    fs::remove_all(root);
    EXPECT_EQ(faults, (std::vector<std::string>{
                          "CMakeLists.txt:1: find_package Qt6 Svg needs the package qt6-svg-dev, which "
                          "scripts/setup does not install",
                          "pdf/CMakeLists.txt:2: find_package ZLIB needs the package zlib1g-dev, which "
                          "scripts/setup does not install",
                          "pdf/CMakeLists.txt:3: link ZLIB::ZLIB needs the package zlib1g-dev, which scripts/setup "
                          "does not install",
                          "pdf/CMakeLists.txt:4: link crypt: add its package to scripts/setup and to this table",
                          "pdf/CMakeLists.txt:5: link -lz: add its package to scripts/setup and to this table",
                      }));
}
