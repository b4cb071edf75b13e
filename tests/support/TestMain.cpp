// Shared main() of every test program.
#include "tests/support/ChildRun.h"
#include "tests/support/SettingsGuard.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Each test gets the program-wide settings as they were before it.
class SettingsRestorer : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { guard_ = std::make_unique<SettingsGuard>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { guard_.reset(); }
    std::unique_ptr<SettingsGuard> guard_;
};

} // namespace

int main(int argc, char** argv)
{
    // Test discovery runs the programs at build time, without a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        std::string dir = (std::filesystem::temp_directory_path() /
                           ("vxtest-runtime-" + std::to_string(getuid()))).string();
        std::filesystem::create_directories(dir);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    }
    // VX_TEST_LOCALE runs a suite under another locale (a decimal comma) to
    // prove that numbers written and read as text ignore it.
    const char* locale = std::getenv("VX_TEST_LOCALE");
    if (!locale || !std::setlocale(LC_ALL, locale))
        std::setlocale(LC_ALL, "C");
    // A test's child does its one piece of work instead of the tests.
    if (const int child = runChildIfAsked(); child >= 0)
        return child;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SettingsRestorer);
    return RUN_ALL_TESTS();
}
