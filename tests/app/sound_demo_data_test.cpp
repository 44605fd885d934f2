// The sound player's files in the demo folder that scripts/run builds: both
// cue banks and the sound data file are there, and every name the data file
// gives maps to a cue that bank 1 holds.

#include "game/data/name_directory.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/runtime/guest_memory.h"
#include "tools/cue_bank_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace korvend {
namespace {

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Word(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24;
}

TEST(SoundDemoDataTest, BothCueBanksAndTheSoundDataFileAreThereAndTheirNamesPlayBankOneCues) {
  LoadTitleImage();
  const char* demo = std::getenv("KORVEND_DEMO_DATA");
  ASSERT_NE(demo, nullptr) << "KORVEND_DEMO_DATA names no demo folder";
  const std::filesystem::path folder(demo);
  std::vector<uint32_t> bank_one;
  for (uint32_t bank : {0u, 1u}) {
    const std::vector<uint8_t> bytes = ReadFile(folder / "scene" / ("snd" + std::to_string(bank) + ".scb"));
    ASSERT_GE(bytes.size(), tools::kCueBankHeaderSize) << bank;
    EXPECT_EQ(std::memcmp(bytes.data(), "CUEB", tools::kCueBankMagicSize), 0) << bank;
    EXPECT_EQ(Word(bytes, 4), bank);
    const uint32_t count = Word(bytes, 8);
    ASSERT_EQ(bytes.size(), tools::kCueBankHeaderSize + 4u * count) << bank;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t cue = Word(bytes, tools::kCueBankHeaderSize + 4u * i);
      EXPECT_EQ(cue >> 16, bank) << std::hex << cue;
      if (bank == 1) bank_one.push_back(cue);
    }
  }
  EXPECT_FALSE(bank_one.empty());

  // The data file as the game reads it: checked, converted, looked up.
  GuestThreadContext thread;
  const std::vector<uint8_t> names = ReadFile(folder / "sound" / "cues.dir");
  ASSERT_FALSE(names.empty());
  const uint32_t size = static_cast<uint32_t>(names.size());
  constexpr uint32_t kRegion = 0x6C400000;
  ASSERT_LT(size + 64, 0x10000u);
  vela::GuestMemory::Commit(kRegion, 0x10000, "sound demo data test");
  const uint32_t block = kRegion;
  std::memcpy(GuestRecord<uint8_t>(block), names.data(), size);
  ASSERT_EQ(data::CheckDirectoryBlock(block, size), "");
  data::FixupDirectoryBlock(block);
  const uint32_t name = block + size;
  for (const tools::DirectoryName& entry : tools::DemoSoundDataNames()) {
    WriteGuestString(name, entry.name, 64);
    const int32_t cue = data::LookupNameDirectory(block, name, -1);
    EXPECT_NE(std::find(bank_one.begin(), bank_one.end(), static_cast<uint32_t>(cue)), bank_one.end())
        << entry.name << " gives 0x" << std::hex << cue;
  }
}

}  // namespace
}  // namespace korvend
