// Every plot type of the taxon panel drawn offscreen over the small wells and
// compared with its reference picture: the sampling column, the names, and
// the ranges, boxes, bars, curves, numbers and totals of each type.
#include "tests/panels/PanelPicture.h"
#include "tests/panels/ReferencePicture.h"
#include "tests/panels/TaxonFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TaxonPanelPicture : public TaxonFixture {};

} // namespace

TEST_P(TaxonPanelPicture, EveryPlotTypeLooksAsItsReference)
{
    for (int type = 1; type <= 12; ++type) {
        SCOPED_TRACE(type);
        // Coiling and the category bars as totals; the other types per taxon.
        auto p = panel(1, [&](taxaProperties& s) {
            s.plotType = type;
            s.plotAs = type == 10 || type == 8 ? 1 : 0;
            s.showAbundanceValues = type == 3 || type == 4 ? 1 : 0;
            s.adjustClashing = 1;
        }, 950.0f, 2450.0f);
        p->setPanelScale(10000.0f);
        p->prepareSamples();
        p->x = 1.0f;
        p->y = 1.0f;
        const int width = static_cast<int>(10.0f * (p->width + 2.0f));
        const int height = static_cast<int>(10.0f * (p->height + 2.0f));
        auto image = pictureDisplay(width, height);
        p->draw(image.get(), nullptr);
        const std::string name = "taxon-type-" + std::to_string(type);
        keepPicture(*image, name + "-" + TestDatabase::kindName(GetParam()));
        expectLikeReference(*image, width, height, name + ".png");
    }
}

// Samples crowded into a short range are spread apart past its ends; what
// they draw stays inside the panel.
TEST_P(TaxonPanelPicture, CrowdedSamplesDrawNothingBelowThePanel)
{
    auto p = panel(1, [&](taxaProperties& s) {
        s.plotType = 4;
        s.plotAs = 0;
        s.adjustClashing = 1;
    }, 950.0f, 2450.0f);
    p->setPanelScale(200000.0f);
    p->prepareSamples();
    p->x = 1.0f;
    p->y = 1.0f;
    const int width = static_cast<int>(10.0f * (p->width + 2.0f));
    const int bottom = static_cast<int>(10.0f * (p->y + p->height)) + 3;
    const int height = bottom + 400;
    auto image = pictureDisplay(width, height);
    p->draw(image.get(), nullptr);
    keepPicture(*image, std::string("taxon-crowded-") + TestDatabase::kindName(GetParam()));
    const int white = pixelsOf(*image, zColor(255, 255, 255), 0, bottom, width, height);
    EXPECT_EQ(white, width * (height - bottom));
}

VX_DB_SUITE(TaxonPanelPicture);
