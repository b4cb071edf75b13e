// The main window's template commands around their dialogs: what Cancel
// leaves, the question about a modified chart, the insert caption, and the
// services they use (the depth pair of a well, the released chart data).
#include "app/templates/DSelectTemplate.h"
#include "app/templates/DMngTemplates.h"
#include "chart/PanelList.h"
#include "model/ChartSettings.h"
#include "model/WellList.h"
#include "tests/app/MainWindowFixture.h"

// Every test starts with an elevation well (21, type O), a well of type W (22) and one public
// template. The two types matter to the depth test, where they give opposite signs.
class TemplateCommands : public MainWindowTest {
protected:
    void prepare(AppDatabase& data) override
    {
        data.exec("INSERT INTO WELLS (well_code, well_name, type, units) VALUES ('AC-1', 'Ardcraig-1', 'O', 'M')");
        data.exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (21, 'AC-1')");
        data.exec("INSERT INTO WELLS (well_code, well_name, type, units) VALUES ('CB-1', 'Harrow-1', 'W', 'M')");
        data.exec("INSERT INTO WELL_IDENT (well_id, well_code) VALUES (22, 'CB-1')");
        data.exec("INSERT INTO VXTEMPLT (temp_id, owner, global, name) VALUES (1, 'ADM', 'Y', 'Key')");
    }
    void TearDown() override
    {
        setDialogDriver(nullptr);
        MainWindowTest::TearDown();
    }
};

TEST_P(TemplateCommands, CancelLeavesTheChartAsItWas)
{
    for (int id : {647, 651, 654, 683})
        EXPECT_TRUE(main->menu()->isEnabled(id)) << id;
    std::vector<std::string> captions;
    // The driver notes each caption and cancels, so the list shows which dialogs opened and in
    // what order.
    setDialogDriver([&](zFormDialog& form) {
        captions.push_back(form.text());
        form.pressCancel();
    });
    const double top = CH_TDEPTH, base = CH_BDEPTH;
    const int well = CH_WELL;
    // The expected captions follow this order of ids, which differs from the order in the loop
    // above.
    for (int id : {647, 683, 651, 654})
        main->menu()->command(id);
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Open Template", "Insert Template", "Save as Template", "Templates"}));
    EXPECT_EQ(chartDocument->count(), 0);
    EXPECT_EQ(chartDocument->isModified(), 0);
    EXPECT_EQ(CH_TDEPTH, top);
    EXPECT_EQ(CH_BDEPTH, base);
    EXPECT_EQ(CH_WELL, well);
    EXPECT_TRUE(boxes->texts().empty());

    // A modified chart is asked about first; Cancel there ends the command.
    chartDocument->setModified(1);
    captions.clear();
    boxes->answer(IDCANCEL);
    main->menu()->command(647);
    // No caption was recorded, so the question comes before the template dialog and Cancel keeps
    // that dialog from opening.
    EXPECT_TRUE(captions.empty());
    ASSERT_EQ(boxes->shown().size(), 1u);
    EXPECT_EQ(boxes->shown()[0].text, "Save changes to this chart?");
    EXPECT_EQ(boxes->shown()[0].title, "Open Chart");
    EXPECT_EQ(chartDocument->isModified(), 1);
}

TEST_P(TemplateCommands, DepthPairsAndReleasedData)
{
    const int cached = wellList.count();
    double top = 0, base = 0;
    // 0 and -1 name no well and give the depths back unchanged. Well 22 also keeps them, being of
    // type W, but it is looked up and cached, which accounts for the one extra entry.
    for (int id : {0, -1, 22}) {
        main->wellDepthPair(id, 100.7f, 2048.29f, top, base);
        EXPECT_FLOAT_EQ(top, 100.7f) << id;
        EXPECT_FLOAT_EQ(base, 2048.29f) << id;
    }
    EXPECT_EQ(wellList.count(), cached + 1) << "only the real well joined the cache";
    // An elevation well has its depths negated: 100 and 200 become -100 and -200. It is the second
    // well to be cached.
    main->wellDepthPair(21, 100.0f, 200.0f, top, base);
    EXPECT_FLOAT_EQ(top, -100.0f);
    EXPECT_FLOAT_EQ(base, -200.0f);
    EXPECT_EQ(wellList.count(), cached + 2);
    // Clearing the chart must empty the well cache as well, so both wells loaded above are gone.
    main->clearChart();
    EXPECT_EQ(wellList.count(), 0);
    EXPECT_EQ(main->confirmDataModified(), 0) << "no panel holds data edits: nothing asked";
    EXPECT_TRUE(boxes->texts().empty());
}

VX_DB_SUITE(TemplateCommands);
