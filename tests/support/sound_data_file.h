#pragma once
// A sound data file as its load leaves it: a name directory, checked and
// converted, held by a finished request in the sound player's data file word.
// The word and the memory go back as they were at the end.

#include "game/audio/sound_player_record.h"
#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "platform/xapi/physical_memory.h"
#include "tools/name_directory_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <vector>

namespace korvend::test {

class LoadedSoundData {
 public:
  explicit LoadedSoundData(std::span<const tools::DirectoryName> names) : saved_(audio::gSoundPlayer->data_file_request) {
    const tools::BuiltDirectory built = tools::BuildNameDirectory(names);
    EXPECT_EQ(built.error, "");
    const uint32_t size = static_cast<uint32_t>(built.bytes.size());
    block_ = xapi::XPhysicalAlloc(size, 0, 0, 0x20000404);
    std::memcpy(GuestRecord<uint8_t>(block_), built.bytes.data(), size);
    EXPECT_EQ(data::CheckDirectoryBlock(block_, size), "");
    data::FixupDirectoryBlock(block_);
    request_ = xapi::XPhysicalAlloc(sizeof(data::LoadRequest), 0, 0, 0x20000404);
    std::memset(GuestRecord<uint8_t>(request_), 0, sizeof(data::LoadRequest));
    data::LoadRequest& request = data::LoadRequestAt(request_);
    request.state = data::kLoadComplete;
    request.data = block_;
    request.size = size;
    audio::gSoundPlayer->data_file_request = request_;
  }
  ~LoadedSoundData() {
    audio::gSoundPlayer->data_file_request = saved_;
    xapi::XPhysicalFree(request_);
    xapi::XPhysicalFree(block_);
  }
  LoadedSoundData(const LoadedSoundData&) = delete;
  LoadedSoundData& operator=(const LoadedSoundData&) = delete;

 private:
  uint32_t saved_;
  uint32_t block_ = 0;
  uint32_t request_ = 0;
};

}  // namespace korvend::test
