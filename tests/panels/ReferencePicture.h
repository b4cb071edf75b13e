#pragma once
// Pictures drawn offscreen compared with reference pictures kept beside the
// panel tests. A missing reference is written and the test fails, so that it
// is looked at before it is kept; VX_UPDATE_REFERENCES=1 rewrites them.
#include "platform/zapp/qt/QtDisplayImage.h"
#include "platform/zapp/qt/QtImageFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

inline std::string referencePath(const std::string& name)
{
    return std::string(VX_SOURCE_DIR) + "/tests/panels/reference/" + name;
}

inline int channelDistance(zColor a, zColor b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Antialiased text may differ a little: at most one pixel in 200 may.
inline void expectLikeReference(const QtDisplayImage& image, int width, int height, const std::string& name)
{
    const std::string path = referencePath(name);
    const bool update = std::getenv("VX_UPDATE_REFERENCES") != nullptr;
    if (update || !std::filesystem::exists(path)) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(image.save(path));
        if (!update)
            FAIL() << "reference picture written, look at it before keeping it: " << path;
        return;
    }
    ImageFilePixels reference;
    ASSERT_TRUE(readImageFile(path, reference)) << path;
    ASSERT_EQ(reference.width, width);
    ASSERT_EQ(reference.height, height);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differing += channelDistance(image.pixel(x, y), reference.at(x, y)) > 64;
    EXPECT_LE(differing, width * height / 200) << name << ": " << differing << " pixels differ";
}
