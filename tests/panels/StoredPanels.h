#pragma once
// Panels made again from the texts they store, as a chart being opened makes
// them; each lives in a chart of its own until the test ends.
#include "chart/PanelBase.h"
#include "chart/PanelFields.h"
#include "chart/PanelKind.h"
#include "chart/PanelList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class StoredPanels {
public:
    PanelBase* reread(PanelBase& panel)
    {
        std::string text;
        panel.writeAttributes(text);
        charts_.push_back(std::make_unique<PanelList>());
        EXPECT_EQ(charts_.back()->createPanel(0, 0, text, 1, 0, 0, "ADM"), 1) << text;
        return charts_.back()->panels().back();
    }
    // At the page's left, under no header of the chart's.
    static void place(PanelBase& panel)
    {
        panel.x = 10.0f;
        panel.y = 0.0f;
    }
    void clear() { charts_.clear(); }

private:
    std::vector<std::unique_ptr<PanelList>> charts_;
};

// What the factory hands a kind's reader for a stored chart's text: its range,
// scale and title.
inline PanelReadContext storedChartContext(const PanelFields& fields, float top, float base, float scale)
{
    PanelReadContext context;
    context.top = top;
    context.base = base;
    context.scale = scale;
    context.title = fields.get(commonField::title);
    return context;
}
