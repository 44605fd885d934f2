#pragma once
// What the checks of the loaded offset-table files share. Such a file starts
// with a table of record offsets ended by a 0 word, and its conversion
// converts each record it reaches in place. Words are read little-endian,
// as the file holds them; sums are taken in 64 bits so nothing wraps.
// `Check` names the rules (kNoBlock, kRecordBounds, kRecordAlignment and
// kReachedTwice among them) and `Result` is {check, entry, offset, detail}.

#include "platform/runtime/guest_memory.h"

#include <fmt/format.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace korvend::models {

static_assert(std::endian::native == std::endian::little);

template <typename Check, typename Result>
class OffsetTableCheck {
 public:
  OffsetTableCheck(uint32_t block, uint32_t size)
      : bytes_(static_cast<const uint8_t*>(vela::GuestMemory::HostAddress(block))), size_(size), reached_(size / 4 + 1) {}

 protected:
  uint32_t Word(uint64_t at) const {
    uint32_t value;
    std::memcpy(&value, bytes_ + at, 4);
    return value;
  }

  bool Fail(Check check, uint64_t offset, std::string detail) {
    result_ = {check, entry_, static_cast<uint32_t>(offset), std::move(detail)};
    return false;
  }

  // A record the conversion converts: not at 0 (the table starts there; 0
  // means none), 4-aligned, wholly inside the block and reached for the
  // first time.
  bool Record(const char* what, uint32_t offset, uint64_t length) {
    if (offset % 4 != 0) {
      return Fail(Check::kRecordAlignment, offset, fmt::format("the {} at offset {} is not 4-aligned", what, offset));
    }
    if (offset == 0 || offset + length > size_) {
      return Fail(Check::kRecordBounds, offset,
                  fmt::format("the {} at offset {} ({} bytes) is not inside the block of {} bytes", what, offset,
                              length, size_));
    }
    for (uint64_t word = offset / 4; word < (offset + length) / 4; ++word) {
      if (reached_[word]) {
        return Fail(Check::kReachedTwice, word * 4,
                    fmt::format("the {} at offset {} reaches the word at {} a second time", what, offset, word * 4));
      }
      reached_[word] = true;
    }
    return true;
  }

  // The table at 0, named `table`, up to its 0 word (the rule `no_end` when
  // the block holds none); then each entry's record through `entry`, with
  // entry_ its index, until one fails.
  template <typename Entry>
  Result WalkTable(Check no_end, const char* table, Entry entry) {
    uint64_t end = 0;
    while (end + 4 <= size_ && Word(end) != 0) end += 4;
    if (end + 4 > size_) {
      Fail(no_end, end, fmt::format("no 0 word ends the {} inside the {} bytes", table, size_));
      return result_;
    }
    for (uint64_t word = 0; word <= end / 4; ++word) reached_[word] = true;
    for (uint64_t at = 0; at < end; at += 4) {
      entry_ = static_cast<int32_t>(at / 4);
      if (!entry(Word(at))) return result_;
    }
    return result_;
  }

  const uint8_t* bytes_;
  uint64_t size_;
  std::vector<bool> reached_;  // one per 4-byte word the conversion converts
  int32_t entry_ = -1;         // the table's entry being checked; -1: the table
  Result result_;
};

// A block at 0 or one that would pass the end of guest memory fails as
// kNoBlock; any other is walked by `Checker`.
template <typename Checker, typename Check, typename Result>
Result CheckOffsetTableFile(uint32_t block, uint32_t size) {
  if (block == 0 || uint64_t{block} + size > uint64_t{1} << 32) {
    return {Check::kNoBlock, -1, 0, fmt::format("block 0x{:X} of {} bytes", block, size)};
  }
  return Checker(block, size).Run();
}

}  // namespace korvend::models
