// Every dialog template the program loads holds each control that its code
// binds, with the kind the code expects.
#include "app/window/Templates.h"
#include "platform/zapp/zApp.h"
#include "platform/zapp/zResources.h"
#include "platform/zapp/zTestDriver.h"
#include "tests/app/AppTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

TEST(Templates, EveryBoundControlIsThereWithItsKind)
{
    programApplication();
    std::set<int> ids;
    for (const zTemplateSpec& layout : programTemplateSpecs()) {
        SCOPED_TRACE(layout.resourceId);
        EXPECT_TRUE(ids.insert(layout.resourceId).second) << "listed twice";
        EXPECT_TRUE(dialogTemplateExists(layout.resourceId));
        for (const std::string& fault : checkTemplate(layout))
            ADD_FAILURE() << fault;
    }
    // Every template in the resources is one that code loads.
    for (const auto& entry : std::filesystem::directory_iterator(VX_SOURCE_DIR "/resources/dialogs")) {
        if (entry.path().extension() != ".ui")
            continue;
        int id = std::stoi(entry.path().stem().string());
        EXPECT_TRUE(ids.count(id)) << entry.path() << " is loaded by no code";
    }
}

TEST(Templates, EscapeCancelsEveryDialog)
{
    // The key goes to the control that has the focus inside the template, as
    // when a user presses it, and ends the host dialog, modal or modeless.
    programApplication();
    for (const auto& entry : std::filesystem::directory_iterator(VX_SOURCE_DIR "/resources/dialogs")) {
        if (entry.path().extension() != ".ui")
            continue;
        int id = std::stoi(entry.path().stem().string());
        SCOPED_TRACE(id);
        zFormDialog modal(nullptr, id);
        bool openAfterEscape = true;
        setDialogDriver([&](zFormDialog& d) {
            zApp::processEvents();
            zSimulateKey(&d, VK_ESCAPE);
            openAfterEscape = d.isVisible();
        });
        EXPECT_EQ(modal.run(), 0);
        EXPECT_FALSE(openAfterEscape);
        EXPECT_FALSE(modal.completed());

        zFormDialog modeless(nullptr, id, zFormDialog::Modeless);
        modeless.show();
        zApp::processEvents();
        zSimulateKey(&modeless, VK_ESCAPE);
        EXPECT_FALSE(modeless.isVisible());
    }
    setDialogDriver({});
}
