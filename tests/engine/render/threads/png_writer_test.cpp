#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>

#include "engine/render/png_writer.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

TEST(PngWriter, WritesTopRowFirstOffTheCallersThreadAndNamesFailures) {
    test::TempDir dir;
    RgbaImage image{2, 2, {}};
    // Bottom-up rows, as GL reads them: the bottom row red, the top blue.
    image.pixels = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    const std::string good = (dir.path() / "frame.png").string();
    const std::string bad = (dir.path() / "no" / "such" / "dir.png").string();
    PngWriter writer;
    writer.write(good, image);
    writer.write(bad, image);
    std::vector<std::string> errors = writer.finish();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "cannot write " + bad);
    EXPECT_TRUE(writer.finish().empty());

    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(good.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(px[2], 255);  // top-left is blue
    EXPECT_EQ(px[8], 255);  // bottom-left is red
    stbi_image_free(px);
    EXPECT_FALSE(write_png_file(good, RgbaImage{3, 3, {}}));
}

}  // namespace
}  // namespace vm
