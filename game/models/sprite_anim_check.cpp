// Everything is read little-endian, as the file holds it. The walk mirrors
// the conversion record for record, so what passes is exactly what the
// conversion and the handles may touch; sums are taken in 64 bits so
// nothing wraps.

#include "game/models/sprite_anim_check.h"

#include "game/models/sprite_anim_records.h"
#include "platform/runtime/guest_memory.h"

#include <fmt/format.h>

#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace korvend::models {
namespace {

static_assert(std::endian::native == std::endian::little);

constexpr uint64_t kGuestSpaceEnd = uint64_t{1} << 32;
// The curves read a key count as a signed 16-bit number, the conversion as
// a signed word: beyond this the two disagree.
constexpr uint32_t kMaxKeyCount = 0x7FFF;

class SpriteAnimChecker {
 public:
  SpriteAnimChecker(uint32_t block, uint32_t size)
      : bytes_(static_cast<const uint8_t*>(vela::GuestMemory::HostAddress(block))), size_(size), reached_(size / 4 + 1) {}

  SpriteAnimCheckResult Run();

 private:
  uint32_t Word(uint64_t at) const {
    uint32_t value;
    std::memcpy(&value, bytes_ + at, 4);
    return value;
  }

  bool Fail(SpriteAnimCheck check, uint64_t offset, std::string detail) {
    result_ = {check, entry_, static_cast<uint32_t>(offset), std::move(detail)};
    return false;
  }

  bool Record(const char* what, uint32_t offset, uint64_t length);
  bool Channel(uint32_t channel);
  bool Entry(uint32_t entry);

  const uint8_t* bytes_;
  uint64_t size_;
  std::vector<bool> reached_;  // one per 4-byte word the conversion converts
  int32_t entry_ = -1;
  SpriteAnimCheckResult result_;
};

// A record the conversion converts: not at 0 (the entry list starts there),
// 4-aligned, wholly inside the block and reached for the first time.
bool SpriteAnimChecker::Record(const char* what, uint32_t offset, uint64_t length) {
  if (offset % 4 != 0) {
    return Fail(SpriteAnimCheck::kRecordAlignment, offset,
                fmt::format("the {} at offset {} is not 4-aligned", what, offset));
  }
  if (offset == 0 || offset + length > size_) {
    return Fail(SpriteAnimCheck::kRecordBounds, offset,
                fmt::format("the {} at offset {} ({} bytes) is not inside the block of {} bytes", what, offset, length,
                            size_));
  }
  for (uint64_t word = offset / 4; word < (offset + length) / 4; ++word) {
    if (reached_[word]) {
      return Fail(SpriteAnimCheck::kReachedTwice, word * 4,
                  fmt::format("the {} at offset {} reaches the word at {} a second time", what, offset, word * 4));
    }
    reached_[word] = true;
  }
  return true;
}

bool SpriteAnimChecker::Channel(uint32_t channel) {
  const uint32_t count = Word(channel);
  const uint32_t keys = Word(channel + 4);
  if (count == 0) return true;
  if (count > kMaxKeyCount) {
    return Fail(SpriteAnimCheck::kKeyCount, channel,
                fmt::format("a channel of {} keys (at most {})", static_cast<int32_t>(count), kMaxKeyCount));
  }
  if (keys == 0) return Fail(SpriteAnimCheck::kKeys, channel, fmt::format("a channel of {} keys has no key array", count));
  return Record("key array", keys, uint64_t{kSpriteAnimKeySize} * count);
}

bool SpriteAnimChecker::Entry(uint32_t entry) {
  if (!Record("60-byte entry", entry, sizeof(SpriteAnimEntry))) return false;
  const uint32_t channels = Word(uint64_t{entry} + offsetof(SpriteAnimEntry, channels));
  if (!Record("channel table", channels, kSpriteAnimChannelCount * sizeof(SpriteAnimChannel))) return false;
  for (uint32_t c = 0; c < kSpriteAnimChannelCount; ++c) {
    if (!Channel(channels + c * static_cast<uint32_t>(sizeof(SpriteAnimChannel)))) return false;
  }
  return true;
}

SpriteAnimCheckResult SpriteAnimChecker::Run() {
  uint64_t end = 0;
  while (end + 4 <= size_ && Word(end) != 0) end += 4;
  if (end + 4 > size_) {
    Fail(SpriteAnimCheck::kEntryList, end, fmt::format("no 0 word ends the entry list inside the {} bytes", size_));
    return result_;
  }
  for (uint64_t word = 0; word <= end / 4; ++word) reached_[word] = true;
  for (uint64_t at = 0; at < end; at += 4) {
    entry_ = static_cast<int32_t>(at / 4);
    if (!Entry(Word(at))) return result_;
  }
  return result_;
}

}  // namespace

const char* SpriteAnimCheckName(SpriteAnimCheck check) {
  switch (check) {
    case SpriteAnimCheck::kPassed: return "passed";
    case SpriteAnimCheck::kNoBlock: return "no block";
    case SpriteAnimCheck::kEntryList: return "entry list";
    case SpriteAnimCheck::kRecordBounds: return "record bounds";
    case SpriteAnimCheck::kRecordAlignment: return "record alignment";
    case SpriteAnimCheck::kReachedTwice: return "reached twice";
    case SpriteAnimCheck::kKeyCount: return "key count";
    case SpriteAnimCheck::kKeys: return "keys";
  }
  return "unknown";
}

SpriteAnimCheckResult CheckSpriteAnimTable(uint32_t block, uint32_t size) {
  if (block == 0 || uint64_t{block} + size > kGuestSpaceEnd) {
    return {SpriteAnimCheck::kNoBlock, -1, 0, fmt::format("block 0x{:X} of {} bytes", block, size)};
  }
  return SpriteAnimChecker(block, size).Run();
}

}  // namespace korvend::models
