#pragma once
// Writes name directories ("DHBD" files) as the game loads them: every word
// little-endian, every pointer an offset from the file's start. Layout: the
// 32-byte header (absent in the headerless form), the bucket table (640 bytes)
// or the slot table (8 bytes a slot), the entries sorted by first byte
// (bucketed forms), then the names back to back with their terminators.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korvend::tools {

enum class DirectoryForm {
  kHeaded,      // header, organisation 0, bucket table
  kHeaderless,  // the file is the bucket table
  kHashed,      // header, organisation 1 or 2, slot table
};

enum class DirectoryHash : uint32_t { kByteSum = 1, kTimes31 = 2 };

struct DirectoryName {
  std::string name;  // at least one byte, no zero byte
  int32_t value;
};

struct DirectoryOptions {
  DirectoryForm form = DirectoryForm::kHeaded;
  DirectoryHash hash = DirectoryHash::kTimes31;  // hashed form only
  uint32_t slot_count = 0;                       // hashed form: m, written as given
};

struct BuiltDirectory {
  std::vector<uint8_t> bytes;
  std::string error;  // empty on success, else what was refused
};

// Bucketed forms keep names of one first byte in the order given (a name
// starting below 0x30 or from 0x7F is only in the all-entries array); the
// hashed form places each name, in the order given, at the first empty slot
// of its probe sequence, and fails when there is none.
BuiltDirectory BuildNameDirectory(std::span<const DirectoryName> names, const DirectoryOptions& options = {});

// The organisation's hash of a name, as the game computes it.
uint32_t DirectoryNameHash(DirectoryHash hash, const std::string& name);

}  // namespace korvend::tools
