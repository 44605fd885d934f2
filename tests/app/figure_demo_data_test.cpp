// The figure data files in the demo folder that scripts/run builds: the
// loader halts on a missing file, so all three are there; the animation and
// description files pass their checks, and the name file gives "rig_walk",
// the motion the scene-layer show's figure plays, its animation.

#include "game/data/name_directory.h"
#include "game/figures/rig_data/rig_files.h"
#include "game/memory/heap_set.h"
#include "game/ui/game_memory.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace korvend {
namespace {

class FigureDemoDataTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadTitleImage(); }
  void SetUp() override {
    const char* folder = std::getenv("KORVEND_DEMO_DATA");
    ASSERT_NE(folder, nullptr) << "KORVEND_DEMO_DATA names no demo folder";
    folder_ = std::filesystem::path(folder) / "rig";
    thread_.emplace();
    core::InitHeapSet();
  }
  void TearDown() override { thread_.reset(); }
  // The file's bytes in a block of game memory; its size in `size`.
  uint32_t Load(const char* name, uint32_t& size) {
    std::ifstream in(folder_ / name, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    size = static_cast<uint32_t>(bytes.size());
    const uint32_t block = ui::AllocGameMemory(static_cast<int32_t>(bytes.size()) + 1, 0);
    if (block != 0u && !bytes.empty()) std::memcpy(GuestRecord<uint8_t>(block), bytes.data(), bytes.size());
    return block;
  }
  std::filesystem::path folder_;
  std::optional<GuestThreadContext> thread_;
};

TEST_F(FigureDemoDataTest, TheThreeFilesAreThereAndPassTheirChecks) {
  for (const char* name : {"anim00.bin", "desc.bin", "anim.dir"}) {
    EXPECT_TRUE(std::filesystem::exists(folder_ / name)) << name;
  }
  uint32_t size = 0;
  const uint32_t anim = Load("anim00.bin", size);
  ASSERT_NE(anim, 0u);
  EXPECT_EQ(figures::CheckRigAnimFile(anim, size), "");
  const uint32_t desc = Load("desc.bin", size);
  ASSERT_NE(desc, 0u);
  EXPECT_EQ(figures::CheckRigDescFile(desc, size), "");
  figures::FixupRigDescFile(desc);
  const figures::PoseRigDesc& first =
      *GuestRecord<figures::PoseRigDesc>(*GuestRecord<be_u32>(GuestRecord<figures::RigFileHeader>(desc)->table));
  EXPECT_EQ(first.node_count, 23);
}

TEST_F(FigureDemoDataTest, TheNameFileGivesTheShowsWalk) {
  uint32_t size = 0;
  const uint32_t directory = Load("anim.dir", size);
  ASSERT_NE(directory, 0u);
  ASSERT_EQ(data::CheckDirectoryBlock(directory, size), "");
  data::FixupDirectoryBlock(directory);
  const uint32_t name = ui::AllocGameMemory(16, 0);
  std::strcpy(reinterpret_cast<char*>(GuestRecord<uint8_t>(name)), "rig_walk");
  EXPECT_EQ(data::LookupNameDirectory(directory, name, -1), 1);
}

}  // namespace
}  // namespace korvend
