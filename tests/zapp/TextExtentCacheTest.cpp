// Text extents are measured once per font and text, then reused.
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtGuiApplication.h"
#include "platform/zapp/zTextExtentCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers from the text's length and the font's height, and counts the calls.
class CountingMeasurer : public zTextMeasurer {
public:
    // Makes the results predictable: 6 characters at height 30 give a width of 180. A null font
    // counts as height 35, so 4 characters give 140.
    zDimension textDim(const zFont* font, const char* text, int length) override
    {
        ++calls;
        // Keeps just the characters within the given length, so a test can see which prefix was
        // measured.
        seen.emplace_back(text, static_cast<std::size_t>(length));
        int height = font ? font->logFont().height : 35;
        return {length * height, height};
    }
    int calls = 0;
    std::vector<std::string> seen;
};

zFont font(int height, const char* face = "Arial", int angle = 0)
{
    zLogFont f;
    f.height = height;
    f.faceName = face;
    f.escapement = angle;
    return zFont(f);
}

} // namespace

TEST(TextExtentCache, EachFontAndTextIsMeasuredOnce)
{
    CountingMeasurer counting;
    zTextExtentCache cache(&counting);
    zFont arial30 = font(30), arial31 = font(31), courier30 = font(30, "Courier New"), turned = font(30, "Arial", 900);
    struct Step {
        const zFont* font;
        const char* text;
        int length;
        zDimension expected;
        int callsAfter;
    };
    // The steps run in order on one cache, so callsAfter is a running total. Two of the nine
    // repeat an earlier font and text and leave it unchanged, which makes seven measurings.
    const Step steps[] = {
        {&arial30, "1250.5", 6, {180, 30}, 1},
        {&arial30, "1250.5", 6, {180, 30}, 1},  // the same font and text: from the cache
        {&arial31, "1250.5", 6, {186, 31}, 2},  // another height
        {&courier30, "1250.5", 6, {180, 30}, 3},
        {&turned, "1250.5", 6, {180, 30}, 4},
        {&arial30, "1250.5 m", 4, {120, 30}, 5},  // only the measured prefix counts: "1250"
        {&arial30, "1250xx", 4, {120, 30}, 5},    // ... so this is the same text
        {nullptr, "1250", 4, {140, 35}, 6},       // the display's default font
        {&arial30, "", 0, {0, 30}, 7},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text);
        EXPECT_EQ(cache.textDim(s.font, s.text, s.length), s.expected);
        EXPECT_EQ(counting.calls, s.callsAfter);
    }
    EXPECT_EQ(cache.measured(), 7u);
    // Index 5 is the sixth measuring, the one for "1250.5 m" with length 4.
    EXPECT_EQ(counting.seen[5], "1250");
}

TEST(TextExtentCache, AFullCacheStartsAfreshAndStillAnswersRight)
{
    CountingMeasurer counting;
    zTextExtentCache cache(&counting, 2);
    zFont f = font(10);
    // With room for two entries, "a" and "bb" fill the cache and "ccc" no longer fits. The second
    // "a" and "bb" must be measured again, hence five calls.
    for (const char* text : {"a", "bb", "ccc", "a", "bb"})
        EXPECT_EQ(cache.textDim(&f, text, int(std::string(text).size())).width, 10 * int(std::string(text).size()));
    EXPECT_LE(cache.size(), 2u);
    EXPECT_EQ(counting.calls, 5);
}

TEST(TextExtentCache, TheQtDisplaysMeasureThroughACache)
{
    ensureGuiApplication();
    QtDisplayImage image(10, 10);
    auto* cache = dynamic_cast<zTextExtentCache*>(textMeasurer());
    ASSERT_NE(cache, nullptr);
    zFont f = font(37, "Arial");
    image.pushFont(&f);
    // The cache may already have measured texts for others, so the count is compared with this
    // start value. The 101 requests below add one.
    std::size_t before = cache->measured();
    zDimension first = image.getTextDim("Depth key", 9);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(image.getTextDim("Depth key", 9), first);
    EXPECT_EQ(cache->measured(), before + 1);
    EXPECT_GT(first.width, 0);
    EXPECT_EQ(first.height, 37);
    // The image holds a pointer to f, and f is destroyed before the image, so it is taken off
    // first.
    image.popFont();
}
