// The depth range of a well's samples written into a dialog's edit lines.
#include "app/wells/WellDepthOffer.h"
#include "model/ChartSettings.h"
#include "model/WellList.h"
#include "platform/zapp/zWindow.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/SchemaFixture.h"

#include <gtest/gtest.h>

namespace {

// Each test starts with one well of two samples whose top and base are equal, so the well's own
// range is 1050 to 2400.
class WellDepthOffer : public SchemaTest {
protected:
    void SetUp() override
    {
        // The application installs the program's own message boxes, so it has to exist before the
        // scripted ones are put to use.
        programApplication();
        SchemaTest::SetUp();
        run("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (1, 'W-1')");
        run("INSERT INTO WELLS (well_code, well_name, type, units) VALUES ('W-1', 'Wildcat One', 'W', 'F')");
        for (const char* row : {"1, 1050, 1050", "2, 2400, 2400"})
            run(std::string("INSERT INTO SAMPLES (well_id, samp_id, top_depth, base_depth) VALUES (1, ") + row + ")");
    }
    void TearDown() override
    {
        wellList.deleteWells();
        SchemaTest::TearDown();
    }
};

} // namespace

TEST_P(WellDepthOffer, YesWritesTheRangeIntoTheEditLines)
{
    CH_UNITS = 'M';
    zWindow top(nullptr), base(nullptr);
    top.setText("0");
    base.setText("1");

    messages_->answer(IDNO);
    offerWellDepthRange(nullptr, 1, &top, &base);
    EXPECT_EQ(top.text(), "0");
    EXPECT_EQ(base.text(), "1");

    messages_->answer(IDYES);
    offerWellDepthRange(nullptr, 1, &top, &base);
    // The range is widened by 20 at each end: 1050 - 20 = 1030 and 2400 + 20 = 2420. The figures
    // stay unconverted, though the well is in F and CH_UNITS is M.
    EXPECT_EQ(top.text(), "1030.00");
    EXPECT_EQ(base.text(), "2420.00");
    EXPECT_EQ(messages_->texts(), std::vector<std::string>(2, "Set panel depth range to 1030.00 - 2420.00M"));

    // Without a well not a word; an edit line may be missing.
    messages_->clear();
    offerWellDepthRange(nullptr, 0, &top, &base);
    EXPECT_TRUE(messages_->texts().empty());
    messages_->answer(IDYES);
    // base still holds 2420.00 from the Yes above, so the check is that a null top line leaves it
    // right.
    offerWellDepthRange(nullptr, 1, nullptr, &base);
    EXPECT_EQ(base.text(), "2420.00");
}

VX_DB_SUITE(WellDepthOffer);
