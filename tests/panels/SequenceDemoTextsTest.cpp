// The sequence columns of the program's demo ("Demo wells in full"): every
// pick writes its depth and age where its texts stand apart, and no bold
// boundary letter is written over a depth, an age or a key number.
#include "chart/ChartKeyList.h"
#include "chart/ChartPainting.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "db/Database.h"
#include "db/Login.h"
#include "model/Well.h"
#include "model/WellList.h"
#include "panels/SequencePanel.h"
#include "tests/panels/DefaultDemoTest.h"
#include "tests/support/DemoFixture.h"
#include "tests/support/KeptChartSettings.h"
#include "tests/support/RecordingDisplay.h"
#include "tests/support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SequenceDemoTexts : public DefaultDemoChartTest {};

} // namespace

// Harrow-1's SB10 (1987 m, 38.39 Ma) stands 1.3 mm above the next pick; once
// the picks' texts are moved apart it has room for its depth and age, and
// writes them under its name. No text of any picks column stands on another.
TEST_P(SequenceDemoTexts, PicksWriteTheirDepthsAndAgesWhereTheirTextsStand)
{
    PanelList chart;
    ASSERT_EQ(chart.loadChart(demoFullChart, nullptr), 1);
    chart.computeExtents(chartWidth, chartHeight);
    RecordingDisplay page(zDisplayMetafile);
    chart.paint(&page);
    int columns = 0;
    bool sb10 = false;
    for (PanelBase* panel : chart.panels()) {
        auto* sequence = dynamic_cast<SequencePanel*>(panel);
        if (!sequence || !sequence->plotPicks)
            continue;
        ++columns;
        const float left = sequence->x + 2 * sequence->getZoneColumnWidth(), right = sequence->x + sequence->width;
        std::vector<zRect> boxes;
        std::vector<std::string> texts;
        for (const RecordedFigure& f : page.figuresOf(RecordedFigure::Text)) {
            const zRect b = recordedTextBox(f);
            if (b.left >= 10 * left && b.right <= 10 * right && b.top > 10 * (sequence->y + sequence->headerHeight) &&
                b.bottom < 10 * (sequence->y + sequence->height)) {
                boxes.push_back(b);
                texts.push_back(f.text);
            }
        }
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(boxesOverlap(boxes[i], boxes[j])) << texts[i] << " and " << texts[j];
        Well* well = findWell(wellList, sequence->getWell(), 1);
        if (!well || well->name() != "Harrow-1")
            continue;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i] != "SB10")
                continue;
            sb10 = true;
            // Under the name's line, within the height of a name.
            auto under = [&](const std::string& text) {
                for (std::size_t j = 0; j < texts.size(); ++j)
                    if (texts[j] == text && boxes[j].top >= boxes[i].bottom && boxes[j].top < boxes[i].bottom + 20)
                        return true;
                return false;
            };
            EXPECT_TRUE(under("1987.0"));
            EXPECT_TRUE(under("38.39"));
        }
    }
    EXPECT_GE(columns, 3);
    EXPECT_TRUE(sb10);
}

INSTANTIATE_TEST_SUITE_P(Db, SequenceDemoTexts, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
