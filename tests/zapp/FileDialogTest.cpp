/*
 * Checks the parsing of filter strings and what the open and save helpers do with a path, using a
 * scripted service that returns a set answer and keeps the last request.
 */
#include "platform/zapp/zFileDialog.h"

#include <gtest/gtest.h>

namespace {

struct ScriptedFiles : zFileDialogService {
    std::string answer;
    bool chosen = true;
    zFileDialogRequest last;
    bool choose(const zFileDialogRequest& r, std::string& path) override
    {
        last = r;
        if (chosen)
            path = answer;
        return chosen;
    }
};

} // namespace

TEST(FileDialogs, FiltersAndNames)
{
    auto f = parseFileFilter("Templates (*.dex)|*.dex|All files (*.*)|*.*|");
    // The bar at the end does not start a third filter.
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].description, "Templates (*.dex)");
    EXPECT_EQ(f[1].pattern, "*.*");
    auto all = parseFileFilter("");
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].description, "All files (*.*)");

    ScriptedFiles files;
    setFileDialogService(&files);
    std::string path = "C:\\old\\chart.dex";
    files.answer = "/home/u/new.dex";
    EXPECT_TRUE(openFileDialog(nullptr, "Open", "/home/u", "", path));
    // Only the file name is proposed, cut at the backslashes of the old path.
    EXPECT_EQ(files.last.fileName, "chart.dex");
    EXPECT_EQ(path, "/home/u/new.dex");

    struct Case { std::string typed, result; };
    // A default extension is dropped when the name before it has one already, is kept when it is
    // the only one, and is not added to a bare name. The dot in the folder d.x does not count.
    for (const Case& c : std::vector<Case>{{"/d/chart.old.dex", "/d/chart.old"},
                                           {"/d/chart.dex", "/d/chart.dex"},
                                           {"/d.x/chart", "/d.x/chart"}}) {
        files.answer = c.typed;
        std::string out;
        EXPECT_TRUE(saveFileDialog(nullptr, "Save", "/d", "", out, "dex"));
        EXPECT_EQ(out, c.result);
        EXPECT_EQ(files.last.defaultExtension, "dex");
    }

    files.chosen = false;
    path = "unchanged";
    EXPECT_FALSE(openFileDialog(nullptr, "Open", "", "", path));
    EXPECT_EQ(path, "unchanged");
    // The service is a local variable, so it must be unregistered before it goes out of scope.
    setFileDialogService(nullptr);
}
