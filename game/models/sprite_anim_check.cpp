// The walk mirrors the conversion record for record, so what passes is
// exactly what the conversion and the handles may touch.

#include "game/models/sprite_anim_check.h"

#include "game/models/offset_table_check.h"
#include "game/models/sprite_anim_records.h"

#include <fmt/format.h>

#include <cstddef>

namespace korvend::models {
namespace {
// The curves read a key count as a signed 16-bit number, the conversion as
// a signed word: beyond this the two disagree.
constexpr uint32_t kMaxKeyCount = 0x7FFF;

// Walks the raw file in the order the conversion will: entry list, entry, channel table, keys. The
// first failure returns false up through Channel and Entry, so later records are not looked at.
class SpriteAnimChecker : public OffsetTableCheck<SpriteAnimCheck, SpriteAnimCheckResult> {
 public:
  using OffsetTableCheck::OffsetTableCheck;

  // The conversion loop stops at a 0 word and has no other bound, so finding that word inside the
  // block is part of the check.
  SpriteAnimCheckResult Run() {
    return WalkTable(SpriteAnimCheck::kEntryList, "entry list", [this](uint32_t entry) { return Entry(entry); });
  }

 private:
  bool Channel(uint32_t channel);
  bool Entry(uint32_t entry);
};

bool SpriteAnimChecker::Channel(uint32_t channel) {
  const uint32_t count = Word(channel);
  const uint32_t keys = Word(channel + 4);
  // With no keys there is no array to measure, so the key offset is not looked at.
  if (count == 0) return true;
  // The unsigned comparison catches negative counts too: 0xFFFFFFFF is above the limit and is
  // logged as -1.
  if (count > kMaxKeyCount) {
    return Fail(SpriteAnimCheck::kKeyCount, channel,
                fmt::format("a channel of {} keys (at most {})", static_cast<int32_t>(count), kMaxKeyCount));
  }
  if (keys == 0) return Fail(SpriteAnimCheck::kKeys, channel, fmt::format("a channel of {} keys has no key array", count));
  return Record("key array", keys, uint64_t{kSpriteAnimKeySize} * count);
}

// Each range is established before it is read: the entry's 60 bytes before its channels word at
// offset 52, then the 48 bytes of six channels before any of them.
bool SpriteAnimChecker::Entry(uint32_t entry) {
  if (!Record("60-byte entry", entry, sizeof(SpriteAnimEntry))) return false;
  const uint32_t channels = Word(uint64_t{entry} + offsetof(SpriteAnimEntry, channels));
  if (!Record("channel table", channels, kSpriteAnimChannelCount * sizeof(SpriteAnimChannel))) return false;
  for (uint32_t c = 0; c < kSpriteAnimChannelCount; ++c) {
    if (!Channel(channels + c * static_cast<uint32_t>(sizeof(SpriteAnimChannel)))) return false;
  }
  return true;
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
  // Reached by a value outside the enumerators, so a log line still gets a string.
  return "unknown";
}

// Has to run before FixupSpriteAnimTable, which overwrites the offsets in place with addresses.
SpriteAnimCheckResult CheckSpriteAnimTable(uint32_t block, uint32_t size) {
  return CheckOffsetTableFile<SpriteAnimChecker, SpriteAnimCheck, SpriteAnimCheckResult>(block, size);
}

}  // namespace korvend::models
