// "Demo wells in full" set to age mode as the chart's properties set it: the
// columns that draw a curve or bands down the well (wireline logs, chromalog,
// palaeoenvironment) stop at each age gap and start again at its foot, so
// that the gap's blank stays white.
#include "chart/PanelKind.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "panels/ChromalogPanel.h"
#include "panels/EnvironmentPanel.h"
#include "panels/LogPanel.h"
#include "tests/panels/AgeGapBlanks.h"
#include "tests/panels/DefaultDemoTest.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

namespace {

class DemoAgeGaps : public DefaultDemoChartTest {};

const zColor white(255, 255, 255);

} // namespace

TEST_P(DemoAgeGaps, NoLogOrBandIsDrawnInsideAnAgeGap)
{
    PanelList chart;
    ASSERT_EQ(chart.loadChart(demoFullChart, nullptr), 1);
    CH_SCALET = 3;
    for (PanelBase* panel : chart.panels()) {
        panel->depthMode = 3;
        panel->setDepthRange(panel->topDepth, panel->baseDepth, panel->scale, panel->units);
    }
    chart.chartChanged(ChartChange::Layout);
    // Per kind: the gaps drawn, and the figures that reach one's edge.
    std::map<std::string, int> gaps, edges;
    for (PanelBase* panel : chart.panels()) {
        const char* kind = dynamic_cast<LogPanel*>(panel)           ? "wireline log"
                           : dynamic_cast<ChromalogPanel*>(panel)   ? "chromalog"
                           : dynamic_cast<EnvironmentPanel*>(panel) ? "palaeoenvironment"
                                                                    : nullptr;
        if (!kind)
            continue;
        SCOPED_TRACE(std::string(kind) + " at x " + std::to_string(panel->x));
        RecordingDisplay d;
        panel->draw(&d, nullptr);
        const std::vector<RecordedBlank> blanks = recordedBlanks(d);
        gaps[kind] += int(blanks.size());
        if (blanks.empty())
            continue;
        // What the panel draws over its blanks: lines, fills and bands in colour.
        const std::vector<RecordedFigure>& figures = d.figures();
        for (std::size_t i = blanks.front().index + 1; i < figures.size(); ++i) {
            const RecordedFigure& f = figures[i];
            if (f.kind == RecordedFigure::Text || f.points.empty())
                continue;
            if ((f.hasPen ? f.pen.color() : white) == white && (f.hasBrush ? f.brush.color() : white) == white)
                continue;
            int top = f.points[0].y, bottom = top;
            for (const zPoint& p : f.points) {
                top = std::min(top, p.y);
                bottom = std::max(bottom, p.y);
            }
            for (const RecordedBlank& b : blanks) {
                if (b.bottom - b.top < 3)
                    continue;
                EXPECT_FALSE(top < b.bottom - 1 && bottom > b.top + 1)
                    << "figure " << i << " from y " << top << " to " << bottom << " crosses the gap from "
                    << b.top << " to " << b.bottom;
                edges[kind] += std::abs(bottom - b.top) <= 1 || std::abs(top - b.bottom) <= 1;
            }
        }
        // A look at the first gap.
        if (std::getenv("VX_RENDER_DIR")) {
            const RecordedBlank& b = blanks.front();
            auto image = pictureDisplay(int(panel->width * 10.0f) + 40, b.bottom - b.top + 400);
            image->setWindowOrg(int(panel->x * 10.0f) - 20, b.top - 200);
            panel->draw(image.get(), nullptr);
            keepPicture(*image, "age-gap-" + std::string(kind) + "-" + std::to_string(int(panel->x)) + "-" +
                                    TestDatabase::kindName(GetParam()));
        }
    }
    // The demo's wells have gaps in age, and its logs run across them.
    EXPECT_GT(gaps["wireline log"], 0);
    EXPECT_GT(edges["wireline log"], 0) << "logs stop at a gap's edge";
}

INSTANTIATE_TEST_SUITE_P(Db, DemoAgeGaps, ::testing::ValuesIn(TestDatabase::kinds()),
                         [](const ::testing::TestParamInfo<DbKind>& i) { return TestDatabase::kindName(i.param); });
