// Saved pictures replace their file whole.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/media/Image.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Writing through the link would overwrite `precious.txt`, so the save has to put a new file in
// the link's place.
TEST(PngFileTest, SavingOverALinkReplacesTheLinkAndLeavesItsTargetAlone) {
  qvtest::TempDir dir;
  const std::string target = dir.write("elsewhere/precious.txt", "keep me");
  const std::string picture = dir / "Image_Save.png";
  fs::create_symlink(target, picture);
  fs::create_symlink(target, picture + ".part");  // where a scratch file of a fixed name would go

  // One opaque and one half-transparent pixel, so reading back also proves that alpha and colour
  // survive.
  const qv::image::Pixels red{2, 1, {255, 0, 0, 255, 255, 0, 0, 128}};
  ASSERT_TRUE(qv::image::savePng(picture, red));
  EXPECT_EQ(qvtest::readFile(target), "keep me");
  EXPECT_FALSE(fs::is_symlink(picture));
  auto back = qv::image::loadPng(picture);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rgba, red.rgba);
  int files = 0;
  // The iterator does not go into folders, so `precious.txt` is not counted, only `elsewhere`
  // itself.
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 3) << "the picture, the planted link and the folder; no scratch file left";
}

}  // namespace
