// What the vertical scale draws on the demo wells: labels of true vertical
// depth or two-way time at whole steps, each placed where the well's own
// table puts that value on the measured-depth axis, in metres and feet; an
// elevation well's elevations, and its times as times; the header's unit;
// nothing beyond the header without a well, in the equally spaced mode, in
// Ma on a chart by depth or outside the visible area; and the picture itself.
#include "drawing/DrawPrimitives.h"
#include "chart/PageGeometry.h"
#include "db/SqlQuery.h"
#include "db/TextUtils.h"
#include "panels/VertScalePanel.h"
#include "tests/panels/FurnitureFixture.h"
#include "tests/panels/PanelPicture.h"
#include "tests/support/RecordingDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double metresPerFoot = 0.3048;

// (measured depth, value) rows of a well's table, as stored.
using Table = std::vector<std::pair<double, double>>;

Table readTable(const std::string& table, const std::string& column, int wellId)
{
    Table rows;
    forEachRow("SELECT ddepth, " + column + " FROM " + table + " WHERE well_id = " + std::to_string(wellId) +
                   " ORDER BY ddepth",
               [&](const SqlQuery& q) { rows.emplace_back(q.number(1), q.number(2)); });
    return rows;
}

// Linear between the two rows around the value; `second` picks the column searched.
double interpolate(const Table& rows, double at, bool byValue)
{
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double k0 = byValue ? rows[i - 1].second : rows[i - 1].first;
        const double k1 = byValue ? rows[i].second : rows[i].first;
        if (at >= k0 && at <= k1) {
            const double v0 = byValue ? rows[i - 1].first : rows[i - 1].second;
            const double v1 = byValue ? rows[i].first : rows[i].second;
            return v0 + (at - k0) * (v1 - v0) / (k1 - k0);
        }
    }
    ADD_FAILURE() << at << " lies outside the table";
    return 0.0;
}

// A value written with the decimals and the unit mark the labels carry.
std::string label(double value, int decimals, const char* mark)
{
    const double factor = std::pow(10.0, decimals);
    const long long scaled = std::llround(std::fabs(value) * factor);
    std::string text = std::to_string(scaled / static_cast<long long>(factor));
    if (decimals > 0) {
        std::string fraction = std::to_string(scaled % static_cast<long long>(factor));
        text += "." + std::string(static_cast<std::size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return (value < 0 && scaled ? "-" : "") + text + mark;
}

struct Drawn {
    std::vector<std::string> labels;
    std::vector<int> majorY;  // logical y of the 2 mm ticks
    std::vector<int> minorY;  // of the 1 mm ticks
    std::vector<std::string> texts;
};

Drawn drawnBy(VertScalePanel& panel, const zRect* visible = nullptr)
{
    RecordingDisplay display;
    panel.draw(&display, visible);
    Drawn d;
    const int right = toLogical(panel.x + panel.width);
    for (const RecordedFigure& f : display.figures()) {
        if (f.kind == RecordedFigure::Line && f.points[1].x == right && f.points[0].y == f.points[1].y) {
            if (f.points[0].x == right - 20)
                d.majorY.push_back(f.points[0].y);
            else if (f.points[0].x == right - 10)
                d.minorY.push_back(f.points[0].y);
        }
    }
    d.texts = display.texts();
    // The labels follow the header's text.
    for (std::size_t i = 1; i < d.texts.size(); ++i)
        d.labels.push_back(d.texts[i]);
    return d;
}

class VertScaleDrawTest : public FurnitureDbTest {
protected:
    VertScalePanel& make(int wellId, int mode, float top, float base, char units, float scale)
    {
        ensureWellLoaded(wellId);
        panel_ = std::make_unique<VertScalePanel>(mode == VertScalePanel::TWO_WAY_TIME ? "TWT" : "TVD", top, base,
                                                  units, scale, 10.0f);
        panel_->x = 20.0f;
        panel_->setWell(wellId);
        panel_->scaleMode = mode;
        return *panel_;
    }

    std::unique_ptr<VertScalePanel> panel_;
};

TEST_P(VertScaleDrawTest, LabelsFallWhereTheWellsTablePutsThem)
{
    struct Case {
        const char* name;
        bool feetWell;         // else the deviated well
        int mode;
        char units;
        float top, base;       // in the panel's unit
        float scale;
        double step, minor;    // label step and minor step of the quantity
        int decimals;
        const char* mark;
    };
    const Case cases[] = {
        {"tvd 1:1000", false, 1, 'M', 400.7f, 1250.29f, 1000.0f, 20.0, 5.0, 0, "m"},
        {"tvd 1:200", false, 1, 'M', 700.29f, 830.7f, 200.0f, 5.0, 1.0, 0, "m"},
        {"tvd 1:120", false, 1, 'M', 900.7f, 960.29f, 120.0f, 2.5, 0.5, 1, "m"},
        {"tvd 1:50", false, 1, 'M', 1100.29f, 1120.7f, 50.0f, 0.5, 0.1, 1, "m"},
        // Feet beyond 2048: the values and labels in feet, the lookup in metres.
        {"tvd in feet", false, 1, 'F', 1314.63f, 4101.94f, 1000.0f, 50.0, 10.0, 0, "'"},
        // Milliseconds stay milliseconds in a feet chart.
        {"twt in feet", true, 4, 'F', 656.29f, 3280.7f, 1000.0f, 50.0, 10.0, 0, ""},
        {"twt in metres", true, 4, 'M', 200.7f, 1000.29f, 2000.0f, 50.0, 10.0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int wellId = c.feetWell ? wells.feet : wells.ordinary;
        const Table rows = c.mode == 1 ? readTable("WELLTVD", "tvdepth", wellId) : readTable("WELLTWT", "twt", wellId);
        ASSERT_GE(rows.size(), 2u) << "the demo well has its table";
        VertScalePanel& panel = make(wellId, c.mode, c.top, c.base, c.units, c.scale);
        const Drawn d = drawnBy(panel);

        const double toMetres = c.units == 'F' ? metresPerFoot : 1.0;
        const double inUnit = c.mode == 1 ? 1.0 / toMetres : 1.0;
        const double topValue = interpolate(rows, c.top * toMetres, false) * inUnit;
        const double baseValue = interpolate(rows, c.base * toMetres, false) * inUnit;
        std::vector<std::string> labels;
        std::vector<int> ys;
        for (double v = (std::floor(topValue / c.step) + 1.0) * c.step; v <= baseValue; v += c.step) {
            labels.push_back(label(v, c.decimals, c.mark));
            const double md = interpolate(rows, v / inUnit, true);
            ys.push_back(static_cast<int>(10.0 * (10.0 + 70.0 + 1.5 + (md - c.top * toMetres) * 1000.0 / c.scale)));
        }
        ASSERT_GE(labels.size(), 3u);
        EXPECT_EQ(d.labels, labels);
        ASSERT_EQ(d.majorY.size(), ys.size());
        for (std::size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(d.majorY[i], ys[i], 1) << labels[i];
        // The minor ticks above the first label, then those between labels.
        const int between = static_cast<int>(std::lround(c.step / c.minor)) - 1;
        const double first = (std::floor(topValue / c.step) + 1.0) * c.step;
        const int above = static_cast<int>(std::ceil((first - topValue) / c.minor)) - 1;
        EXPECT_EQ(std::count_if(d.minorY.begin(), d.minorY.end(), [&](int y) { return y < d.majorY.front(); }),
                  above);
        EXPECT_GE(static_cast<int>(d.minorY.size()), above + between * static_cast<int>(ys.size() - 1));
        for (int y : d.minorY) {
            EXPECT_GT(y, toLogical(10.0f + 70.0f)) << "below the header";
            EXPECT_LE(y, toLogical(10.0f + panel.height));
        }
    }
}

TEST_P(VertScaleDrawTest, TheHeaderNamesTheQuantitysUnit)
{
    struct Case {
        int mode;
        char units;
        const char* header;
    };
    const Case cases[] = {
        {1, 'M', "TVD (metres)"}, {1, 'F', "TVD (feet)"}, {4, 'M', "TWT (mSec)"}, {3, 'M', "TVD (Ma)"}, {2, 'M', "TVD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        VertScalePanel panel(c.mode == 4 ? "TWT" : "TVD", 400.7f, 1250.29f, c.units, 1000.0f, 10.0f);
        panel.scaleMode = c.mode;
        const Drawn d = drawnBy(panel);
        EXPECT_EQ(d.texts, std::vector<std::string>{c.header}) << "without a well only the header";
        EXPECT_TRUE(d.majorY.empty());
    }
}

TEST_P(VertScaleDrawTest, AnElevationWellShowsItsElevationsAndItsTimesAsTimes)
{
    VertScalePanel& panel = make(wells.elevation, 1, -250.29f, -0.7f, 'M', 1000.0f);
    EXPECT_EQ(panel.elevation, 1);
    const Drawn d = drawnBy(panel);
    ASSERT_FALSE(d.labels.empty());
    // The first label is the first whole step toward zero from the top.
    EXPECT_EQ(d.labels.front(), "220m");
    EXPECT_EQ(d.labels.back(), "20m");
    // Elevations rise up the page: the highest label is drawn first.
    EXPECT_LT(d.majorY.front(), d.majorY.back());

    // A time is a time: with a table at the depths its panels hold (its
    // elevations negated), growing faster down the well, no label is negated.
    Table rows;
    for (double held = -1465.0; held <= -565.0; held += 100.0) {
        const double below = 1465.0 + held;
        rows.emplace_back(held, 0.29 + 1.6 * below + 0.0007 * below * below);
        ASSERT_TRUE(runStatement("INSERT INTO WELLTWT (well_id, ddepth, twt) VALUES (" +
                                 std::to_string(wells.elevation) + ", " + formatFloat(held, 1) + ", " +
                                 formatFloat(rows.back().second, 6) + ")"));
    }
    const float top = -1400.7f, base = -600.29f, scale = 2000.0f;
    const Drawn times = drawnBy(make(wells.elevation, 4, top, base, 'M', scale));
    std::vector<std::string> labels;
    std::vector<int> ys;
    const double last = interpolate(rows, base, false);
    for (double ms = (std::floor(interpolate(rows, top, false) / 50.0) + 1.0) * 50.0; ms <= last; ms += 50.0) {
        labels.push_back(label(ms, 0, ""));
        ys.push_back(static_cast<int>(10.0 * (10.0 + 70.0 + 1.5 + (interpolate(rows, ms, true) - top) * 1000.0 / scale)));
    }
    ASSERT_GE(labels.size(), 10u);
    EXPECT_EQ(times.labels, labels);
    ASSERT_EQ(times.majorY.size(), ys.size());
    for (std::size_t i = 0; i < ys.size(); ++i)
        EXPECT_NEAR(times.majorY[i], ys[i], 1) << labels[i];
}

TEST_P(VertScaleDrawTest, HeaderOnlyWhenEquallySpacedUntimedInMaByDepthOrOutOfSight)
{
    VertScalePanel& spaced = make(wells.ordinary, 1, 400.7f, 1250.29f, 'M', 1000.0f);
    spaced.depthMode = 2;
    EXPECT_EQ(drawnBy(spaced).texts, std::vector<std::string>{"TVD (metres)"});

    // By depth the chart has no ages for a scale in Ma to label.
    for (int well : {wells.ordinary, wells.elevation}) {
        VertScalePanel& ages = make(well, 3, well == wells.elevation ? -1400.7f : 400.7f,
                                    well == wells.elevation ? -600.29f : 1250.29f, 'M', 1000.0f);
        const Drawn none = drawnBy(ages);
        EXPECT_EQ(none.texts, std::vector<std::string>{"TVD (Ma)"}) << well;
        EXPECT_TRUE(none.majorY.empty());
    }

    // A well without a time table converts every depth to 0 ms: no tick may
    // land on the header or on the panels above.
    VertScalePanel& untimed = make(wells.ordinary, 4, 400.7f, 1250.29f, 'M', 1000.0f);
    ASSERT_TRUE(readTable("WELLTWT", "twt", wells.ordinary).empty());
    const Drawn none = drawnBy(untimed);
    EXPECT_EQ(none.texts, std::vector<std::string>{"TWT (mSec)"});
    EXPECT_TRUE(none.majorY.empty());
    EXPECT_TRUE(none.minorY.empty());

    VertScalePanel& panel = make(wells.ordinary, 1, 400.7f, 1250.29f, 'M', 1000.0f);
    const zRect aside{200, 0, 300, 2000};
    EXPECT_EQ(drawnBy(panel, &aside).texts.size(), 1u);

    // A strip of the page: the labels stop at the first one below it.
    const Drawn all = drawnBy(panel);
    const zRect strip{0, 500, 300, 600};
    const Drawn inStrip = drawnBy(panel, &strip);
    ASSERT_FALSE(inStrip.majorY.empty());
    EXPECT_LT(inStrip.majorY.size(), all.majorY.size());
    EXPECT_LT(inStrip.majorY.back(), toLogical(600.0f + 5.0f)) << "the last band drawn reaches into the strip";
    EXPECT_GT(inStrip.majorY.back(), toLogical(600.0f - 5.0f - 30.0f));
}

TEST_P(VertScaleDrawTest, PictureShowsTicksAndLabels)
{
    VertScalePanel& tvd = make(wells.ordinary, 1, 400.7f, 1250.29f, 'M', 2000.0f);
    tvd.x = 5.0f;
    auto image = pictureDisplay(760, 5600);
    tvd.draw(image.get(), nullptr);
    ensureWellLoaded(wells.feet);
    VertScalePanel twt("TWT", 200.7f, 1000.29f, 'M', 2000.0f, 10.0f);
    twt.x = 40.0f;
    twt.setWell(wells.feet);
    twt.scaleMode = 4;
    twt.draw(image.get(), nullptr);
    keepPicture(*image, "vertical-scale");
    // Labels and ticks leave ink near each panel's right edge, below the header.
    EXPECT_GT(pixelsOf(*image, zColor(0, 0, 0), 150, 900, 350, 5000), 500);
    EXPECT_GT(pixelsOf(*image, zColor(0, 0, 0), 500, 900, 700, 5000), 500);
}

VX_DB_SUITE(VertScaleDrawTest);

} // namespace
