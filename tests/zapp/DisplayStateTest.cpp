// The display's own state: object stacks, locks and the mapping of logical
// onto device units.
#include "platform/zapp/zBrush.h"
#include "platform/zapp/zFont.h"
#include "platform/zapp/zPen.h"
#include "platform/zapp/zPushed.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <stdexcept>

// Each figure records the pen and brush on top when it was drawn: blue and green for the
// rectangle, red for the first line, and neither for the last, which is recorded all the same.
TEST(DisplayObjects, StacksHandBackTheObjectsInReverseOrderAndDrawWithTheTop)
{
    RecordingDisplay display;
    zPen red(zColor(255, 0, 0), PS_SOLID, 3), blue(zColor(0, 0, 255), PS_DOT, 0);
    zBrush green(zColor(0, 255, 0));
    display.pushPen(&red);
    display.pushPen(&blue);
    display.pushBrush(&green);
    display.rectangle(0, 0, 10, 10);
    EXPECT_EQ(display.popPen(), &blue);
    display.lineTo(5, 5);
    EXPECT_EQ(display.popPen(), &red);
    EXPECT_EQ(display.popBrush(), &green);
    display.lineTo(6, 6);

    const auto& f = display.figures();
    // An ASSERT, because the checks below index three figures.
    ASSERT_EQ(f.size(), 3u);
    EXPECT_TRUE(f[0].hasPen && f[0].pen == blue);
    EXPECT_TRUE(f[0].hasBrush && f[0].brush == green);
    EXPECT_TRUE(f[1].hasPen && f[1].pen == red);
    EXPECT_FALSE(f[2].hasPen);
    EXPECT_FALSE(f[2].hasBrush);
}

// A pop from an empty stack gives null and leaves the stack usable: the font pushed afterwards
// comes back once, then null again.
TEST(DisplayObjects, PoppingWhatWasNeverPushedChangesNothing)
{
    RecordingDisplay display;
    EXPECT_EQ(display.popPen(), nullptr);
    EXPECT_EQ(display.popBrush(), nullptr);
    EXPECT_EQ(display.popFont(), nullptr);

    zLogFont lf;
    lf.height = 30;
    zFont font(lf);
    display.pushFont(&font);
    EXPECT_EQ(display.popFont(), &font);
    EXPECT_EQ(display.popFont(), nullptr);
    EXPECT_EQ(display.font(), nullptr);
    display.TextOutA(0, 0, "x", 1);
    EXPECT_FALSE(display.figures().back().hasFont);
}

namespace {

// A font that counts its deletions.
struct CountedFont : zFont {
    // Holds a reference to the caller's counter, so the count can be read after the font is gone.
    // The counter must outlive the font and is therefore declared before it.
    explicit CountedFont(int& deleted) : zFont(zLogFont{}), deleted_(deleted) {}
    ~CountedFont() override { ++deleted_; }
    int& deleted_;
};

} // namespace

TEST(DisplayObjects, GuardsPopOnEveryPathAndDeleteOnlyWhatTheyWereGiven)
{
    RecordingDisplay display;
    zPen outer(zColor(1, 2, 3), PS_SOLID, 0);
    zBrush lentBrush(zColor(0, 255, 0));
    int deleted = 0;
    CountedFont lentFont(deleted);
    {
        // zLent makes the guard push and pop without deleting. The pen is a local variable, so a
        // delete would be an error.
        zPushedPen pen(&display, &outer, zLent);
        {
            // Without zLent the guard owns the object. The guards of this block end in reverse
            // order, so the lent font is popped before the given one beneath it.
            zPushedPen inner(&display, new zPen(zColor(255, 0, 0), PS_DOT, 0));
            zPushedBrush brush(&display, &lentBrush, zLent);
            zPushedFont given(&display, new CountedFont(deleted));
            zPushedFont lent(&display, &lentFont, zLent);
            EXPECT_EQ(display.pen(), inner.get());
            EXPECT_EQ(display.brush(), &lentBrush);
            EXPECT_EQ(display.font(), &lentFont);
        }
        // The given font is deleted, the lent one is not; the outer pen is on top again.
        EXPECT_EQ(deleted, 1);
        EXPECT_EQ(display.pen(), &outer);
        EXPECT_EQ(display.brush(), nullptr);
        EXPECT_EQ(display.font(), nullptr);
    }
    EXPECT_EQ(display.pen(), nullptr);

    // An early leave by an exception pops and deletes too.
    try {
        // Unwinding runs the guard's destructor before the handler is entered, which takes the
        // count from 1 to 2.
        zPushedFont font(&display, std::make_unique<CountedFont>(deleted));
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(display.font(), nullptr);

    // Nothing given or lent, nothing pushed.
    {
        // A guard holding null has pushed nothing, so its destructor must not pop either, or it
        // would take off an object that belongs to someone else.
        zPushedPen none(&display, static_cast<zPen*>(nullptr));
        zPushedBrush nothing(&display, nullptr, zLent);
        EXPECT_EQ(display.pen(), nullptr);
    }
    EXPECT_EQ(display.popBrush(), nullptr);
    EXPECT_EQ(display.popPen(), nullptr);
}

TEST(DisplayObjects, AReplacedObjectIsPoppedInPlaceAndDeletedOnlyWhenTheGuardHadIt)
{
    RecordingDisplay display;
    int deleted = 0;
    CountedFont lent(deleted);
    CountedFont outer(deleted);
    display.pushFont(&outer);
    {
        zPushedFont font(&display, &lent, zLent);
        auto* second = new CountedFont(deleted);
        // From here the guard owns the object on top, although it began with a lent one. The next
        // replace therefore deletes second, and the end of the block deletes the third font,
        // giving counts of 1 and 2.
        font.replace(second);
        EXPECT_EQ(deleted, 0) << "the lent font stays its owner's";
        EXPECT_EQ(display.font(), second);
        font.replace(new CountedFont(deleted));
        EXPECT_EQ(deleted, 1) << "the font the guard was given is deleted when replaced";
        EXPECT_EQ(display.font(), font.get());
    }
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(display.font(), &outer) << "one font replaced in place, not stacked";
    // One pop reaches outer and the next finds nothing, so the replacements left no entries
    // behind.
    EXPECT_EQ(display.popFont(), &outer);
    EXPECT_EQ(display.font(), nullptr);
}

// The count runs 0, 1, 2, 1, 0, 0. If a stray unlock took it to -1, the next lock would only bring
// it to 0 and hold nothing.
TEST(DisplayObjects, LocksNestAndAStrayUnlockIsIgnored)
{
    RecordingDisplay display;
    display.unlock();
    EXPECT_EQ(display.lockCount(), 0);
    display.lock();
    display.lock();
    display.unlock();
    EXPECT_EQ(display.lockCount(), 1);
    display.unlock();
    display.unlock();
    EXPECT_EQ(display.lockCount(), 0);
}

// A device point is the logical point less the window origin, times viewport extent over window
// extent, rounded. In the anisotropic case (10, 10) becomes 10 * 200 / 100 = 20 and 10 * 50 / 100
// = 5. Isotropic cases use the smaller scale on both axes: for the page 4960 / 2100 = 2.3619 is
// below 7016 / 2970 = 2.3623, so y is 2970 * 2.3619 = 7014.9, rounded to 7015 and not 7016.
TEST(DisplayMapping, LogicalPointsLandOnTheDevice)
{
    struct Case {
        const char* what;
        int mode;
        zPoint windowOrg;
        zDimension windowExt, viewportExt;
        zPoint logical, device;
    };
    const Case cases[] = {
        // The canvas: 10 units a mm on a 300 x 200 mm screen, 3 units a pixel.
        {"canvas", MM_ISOTROPIC, {0, 0}, {3000, -2000}, {1000, -666}, {300, 600}, {100, 200}},
        {"canvas scrolled 10, 20 mm", MM_ISOTROPIC, {100, 200}, {3000, -2000}, {1000, -666}, {400, 500}, {100, 100}},
        // A4 printed on 4960 x 7016 dots: the narrower scale wins on both axes.
        {"page", MM_ISOTROPIC, {0, 0}, {2100, -2970}, {4960, -7016}, {2100, 2970}, {4960, 7015}},
        {"anisotropic", MM_ANISOTROPIC, {0, 0}, {100, 100}, {200, 50}, {10, 10}, {20, 5}},
        {"text mode ignores extents", MM_TEXT, {5, 5}, {3000, -2000}, {1000, -666}, {10, 10}, {5, 5}},
    };
    for (const Case& c : cases) {
        RecordingDisplay display;
        display.setMapMode(c.mode);
        display.setWindowOrg(c.windowOrg.x, c.windowOrg.y);
        display.setWindowExt(c.windowExt.width, c.windowExt.height);
        display.setViewportExt(c.viewportExt.width, c.viewportExt.height);
        EXPECT_EQ(display.lpToDp(c.logical), c.device) << c.what;
        zPoint back = display.dpToLp(c.device);
        // The way back is inexact, as one canvas pixel covers about 3 units: 100 / 0.333 gives
        // 300.3.
        EXPECT_NEAR(back.x, c.logical.x, 3) << c.what;
        EXPECT_NEAR(back.y, c.logical.y, 3) << c.what;
    }
}

// The scales asked for are 500 / 1000 = 0.5 and 200 / 1000 = 0.2. The smaller one wins, so the
// width shrinks to 200 while the height keeps its size and sign. Both scales are positive because
// the two y extents are negative.
TEST(DisplayMapping, IsotropicViewportIsNarrowedToTheCommonScale)
{
    RecordingDisplay display;
    display.setMapMode(MM_ISOTROPIC);
    display.setWindowExt(1000, -1000);
    display.setViewportExt(500, -200);
    EXPECT_EQ(display.viewportExt(), (zDimension{200, -200}));
    EXPECT_DOUBLE_EQ(display.scaleX(), 0.2);
    EXPECT_DOUBLE_EQ(display.scaleY(), 0.2);
}
