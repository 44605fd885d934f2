#pragma once
// Row and lookup tests over a hand-built sound table set: a zeroed set
// record whose holders are opened on written tables placed one after the
// other in one image room, which the set takes as its file image.

#include "soundengine/core/allocator.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/tables/table_holder.h"
#include "tests/soundengine/table_fixture.h"

#include <cstring>
#include <vector>

namespace korvend::soundengine::test {

class SetRowsTest : public TableTest {
 protected:
  static constexpr uint32_t kFileBytes = 0x10000;

  SetRowsTest() : set_room_(sizeof(SoundTableSet)), file_room_(kFileBytes) {
    std::memset(set_room_.as<uint8_t>(), 0, sizeof(SoundTableSet));
    Set().image = file_room_.address();
    Set().image_length = kFileBytes;
  }
  ~SetRowsTest() override {
    for (uint32_t holder : holders_) ReleaseTableHolder(holder);
  }
  SoundTableSet& Set() { return *set_room_.as<SoundTableSet>(); }
  uint32_t SetAddress() const { return set_room_.address(); }

  // A holder open on the written table, its image placed after the last.
  uint32_t Holder(const tools::ColumnTableSpec& spec) {
    const std::vector<uint8_t> image = tools::WriteColumnTable(spec);
    const uint32_t at = file_room_.address() + used_;
    std::memcpy(GuestRecord<uint8_t>(at), image.data(), image.size());
    used_ += (static_cast<uint32_t>(image.size()) + 7u) & ~7u;
    const uint32_t holder = AllocTaggedBlock(sizeof(TableHolder), heap_, kAllocKindLow, 0u, 4);
    GuestRecord<TableHolder>(holder)->table_class = kTableHolderTable.address();
    if (OpenTableHolder(holder, heap_, at, static_cast<uint32_t>(image.size())) == 0u) return 0;
    holders_.push_back(holder);
    return holder;
  }
  // Texts in guest memory that outlive the call (keys of the lookups).
  uint32_t Keep(const std::string& text) {
    const uint32_t at = file_room_.address() + kFileBytes - 0x1000 + kept_;
    std::memcpy(GuestRecord<char>(at), text.c_str(), text.size() + 1);
    kept_ += static_cast<uint32_t>(text.size()) + 1u;
    return at;
  }

  GuestStackScratch set_room_;
  GuestStackScratch file_room_;
  uint32_t used_ = 0;
  uint32_t kept_ = 0;
  std::vector<uint32_t> holders_;
};

}  // namespace korvend::soundengine::test
