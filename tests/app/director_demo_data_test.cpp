// The stage director's data in the demo folder that scripts/run builds: the
// loader halts on a missing file, and a name a model lacks selects nothing.
// Every file, package, bank and pad demo the presentations ask for is there,
// and the models hold every node and label the director and its script name.

#include "game/stage/image_constants_stage_director.h"
#include "game/stage/scene_layer/image_constants_scene_layer_marker.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace korvend {
namespace {

std::filesystem::path DemoFolder() {
  const char* folder = std::getenv("KORVEND_DEMO_DATA");
  return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path();
}

std::vector<char> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The name, zero-terminated, somewhere in the file's bytes.
bool HoldsName(const std::vector<char>& bytes, const char* name) {
  const std::string needle = std::string(name) + '\0';
  return std::search(bytes.begin(), bytes.end(), needle.begin(), needle.end()) != bytes.end();
}

std::string Numbered(const char* format, int n) {
  char name[32];
  std::snprintf(name, sizeof(name), format, n);
  return name;
}

class DirectorDemoDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    folder_ = DemoFolder();
    ASSERT_FALSE(folder_.empty()) << "KORVEND_DEMO_DATA names no demo folder";
  }
  std::filesystem::path folder_;
};

TEST_F(DirectorDemoDataTest, EveryFileThePresentationsLoadIsThere) {
  // The scene-layer show's eleven packages, stage 0's three and the layer file.
  for (int package : {3, 20, 24, 22, 21, 31, 39, 6, 7, 8, 9}) {
    for (const char* suffix : {"spm", "spt"}) {
      EXPECT_TRUE(std::filesystem::exists(folder_ / "sprite" / (Numbered("pkg%02d.", package) + suffix))) << package;
    }
  }
  EXPECT_TRUE(std::filesystem::exists(folder_ / "layer" / "show.lyr"));
  // The node data file the start-up load waits for, with the stages' scripts.
  EXPECT_TRUE(std::filesystem::exists(folder_ / "stage" / "node.bin"));
  // The stage intro scenes of modes 28..36.
  for (char c = 'a'; c <= 'i'; ++c) {
    EXPECT_TRUE(std::filesystem::exists(folder_ / "layer" / (std::string("intro_") + c + ".lyr"))) << c;
  }
  // Scene banks 6 and 7 with their pictures' image bank 7.
  for (int bank : {2, 6, 7}) EXPECT_TRUE(std::filesystem::exists(folder_ / "scene" / Numbered("scn%02d.scb", bank)));
  EXPECT_TRUE(std::filesystem::exists(folder_ / "image" / "bank07.bnk"));
  // The pad demo of every demo stage, a whole number of frames of a few thousand.
  for (const stage::DemoStageEntry& entry : *stage::kDemoStageTable) {
    const std::filesystem::path demo = folder_ / "demo" / Numbered("demo%04d.bin", entry.resource_set.get() % 10000);
    ASSERT_TRUE(std::filesystem::exists(demo)) << demo;
    const auto size = std::filesystem::file_size(demo);
    EXPECT_EQ(size % 12u, 0u) << demo;
    EXPECT_GE(size / 12u, 2000u) << demo;
  }
}

TEST_F(DirectorDemoDataTest, TheModelsHoldEveryNodeAndLabelTheDirectorNames) {
  const std::vector<char> bank7 = ReadFile(folder_ / "scene" / "scn07.scb");
  const std::vector<char> bank2 = ReadFile(folder_ / "scene" / "scn02.scb");
  ASSERT_FALSE(bank7.empty());
  ASSERT_FALSE(bank2.empty());
  for (const auto& name : stage::kShowNodeNames->names) EXPECT_TRUE(HoldsName(bank7, name.data())) << name.data();
  for (const auto& name : stage::kCaptionNodeNames->names) EXPECT_TRUE(HoldsName(bank7, name.data())) << name.data();
  for (const auto& name : stage::kFigureAltAnimations->names) EXPECT_TRUE(HoldsName(bank7, name.data())) << name.data();
  for (const auto& name : stage::kExitAnimations->names) EXPECT_TRUE(HoldsName(bank7, name.data())) << name.data();
  for (const auto& name : stage::kMarkerAnimations->names) {
    EXPECT_TRUE(HoldsName(bank7, name.data())) << name.data();
    EXPECT_TRUE(HoldsName(bank2, name.data())) << name.data();
  }
  EXPECT_TRUE(HoldsName(bank2, stage::kMarkerNodeName->data()));
}

}  // namespace
}  // namespace korvend
