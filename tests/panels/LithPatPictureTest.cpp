// Patterns and symbols as they come out on an image, against reference
// pictures kept beside this test; and every pattern of the demo database
// drawn to a swatch that shows more than its background.
#include "lithology/LithPatBase.h"
#include "lithology/LithPatList.h"
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "tests/support/DemoFixture.h"
#include "tests/panels/ReferencePicture.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

LithPatBase makePattern(long id, char kind, const std::string& header, const std::vector<std::string>& lines)
{
    LithPatBase p(id);
    p.kind = kind;
    p.applyHeader(header);
    for (std::size_t i = 0; i < lines.size(); ++i)
        p.applyLine(long(i) + 1, lines[i]);
    return p;
}

class PictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
};

} // namespace

TEST_F(PictureTest, PatternsAndSymbolsLookAsBefore)
{
    // One logical unit (0.1 mm) a pixel: 40 x 30 mm.
    constexpr int width = 400, height = 300;
    QtDisplayImage image(width, height, 254.0);
    image.setBackMode(TRANSPARENT);

    // The definition language: a coloured ground, a dashed pen, brushes,
    // paths, circles, ellipses and boxes, tiled and cut at the edges.
    LithPatBase language = makePattern(1500, 'N', "1,5,5,9,&HA0E0FF",
                                       {"L,0,1,5,1", "CB,0,1,0,0,200", "C,1.2,3,0.6", "CP,2,1,200,0,0",
                                        "MV,2.5,2", "LT,4.5,2", "LT,4.5,4.5", "E,3.5,3.3,0.8,0.4", "RE,0.2,4.2,0.8,4.8"});
    language.fillRect(&image, 1, 1, 18, 13, 0, 1);
    // Texture label on bricks, a stipple, a strip.
    makePattern(1023, 'N', "1,4,4,0,&HFFC88C", {}).fillRect(&image, 21, 1, 18, 13, 0, 1);
    makePattern(1013, 'N', "1,4,4,0,&H78F0FF", {}).fillRect(&image, 1, 16, 12, 6, 0, 1);
    makePattern(4002, 'S', "1,4,2,3,&H78F0FF", {"CB,0,1,0,0,0", "C,1,1,0.2", "C,3,1,0.2"})
        .drawFramedSwatch(&image, 15, 19, 12, 0, 0);
    makePattern(1035, 'N', "1,4,4,0,&HE6C896", {}).fillRect(&image, 29, 16, 10, 6, 0, 1);
    // Symbols in a row.
    const long symbols[] = {3018, 3021, 3003, 3010, 3014, 3016, 2001, 2005};
    for (std::size_t i = 0; i < std::size(symbols); ++i)
        makePattern(symbols[i], symbols[i] < 3000 ? 'Y' : 'A', "1,5,5,0", {})
            .drawSwatch(&image, 3.0f + 4.8f * float(i), 26.0f, 0, 0);

    expectLikeReference(image, width, height, "lithology-patterns.png");
}

class DemoPatterns : public ::testing::TestWithParam<DbKind> {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(); }
    static void TearDownTestSuite() { DemoFixture::releaseShared(); }
    ScriptedMessages messages;
};

TEST_P(DemoPatterns, EveryDemoPatternDraws)
{
    DemoFixture& fixture = DemoFixture::shared(GetParam());
    ASSERT_TRUE(fixture.built());
    fixture.use();
    LithPatList list;
    list.loadAll();
    EXPECT_TRUE(messages.shown().empty()) << messages.texts().front();
    ASSERT_GT(list.count(), 40);
    for (LithPatBase* p : list.patterns()) {
        QtDisplayImage image(160, 160, 254.0);
        switch (p->kind) {
        case 'A':
        case 'Y':
            p->drawSwatch(&image, 8, 8, 0, 0);
            break;
        case 'S':
            p->drawFramedSwatch(&image, 2, 8, 12, 0, 0);
            break;
        default:
            p->fillRect(&image, 2, 2, 12, 12, 0, 0);
            break;
        }
        // Ink: pixels neither white nor the pattern's background.
        const zColor background = p->colour ? p->backgroundColour() : zColor(255, 255, 255);
        int ink = 0;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x) {
                zColor c = image.pixel(x, y);
                ink += channelDistance(c, zColor(255, 255, 255)) > 40 && channelDistance(c, background) > 40;
            }
        EXPECT_GT(ink, 20) << p->lithId << " " << p->descr;
    }
}

VX_DB_SUITE(DemoPatterns);
