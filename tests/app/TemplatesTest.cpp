// Every dialog template the program loads holds each control that its code
// binds, with the kind the code expects.
#include "app/Templates.h"
#include "platform/zapp/zResources.h"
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
