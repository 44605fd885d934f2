/*
 * Tracks keyed entries in a small fixed array, where the in-use bit separates taken entries from
 * free ones. Marking an entry does not free it; only clearing the whole array does.
 */
#include "game/play/task47_entries.h"

#include "platform/runtime/logging.h"

#include <array>

namespace korvend::play {
namespace {

struct Task47Entry {
  uint8_t flags = 0;
  uint32_t key = 0;
};

std::array<Task47Entry, kTask47EntryCount> gEntries;

Task47Entry* FindEntry(uint32_t key) {
  for (Task47Entry& entry : gEntries) {
    // A free entry has key 0, so without the in-use test a search for key 0 would match it.
    if ((entry.flags & kTask47EntryInUse) != 0 && entry.key == key) return &entry;
  }
  return nullptr;
}

}  // namespace

void StartTask47Entry(uint32_t key) {
  if (FindEntry(key) != nullptr) return;
  for (Task47Entry& entry : gEntries) {
    if ((entry.flags & kTask47EntryInUse) == 0) {
      entry = {kTask47EntryInUse, key};
      return;
    }
  }
  VELA_LOG("play", spdlog::level::warn, "StartTask47Entry: all {} entries taken, key {} not started", kTask47EntryCount,
           key);
}

void MarkTask47Entry(uint32_t key) {
  // The end bit joins the in-use bit, giving 0xA0, so the key is still found and starting it again
  // changes nothing.
  if (Task47Entry* entry = FindEntry(key)) entry->flags |= kTask47EntryEnded;
}

std::optional<uint8_t> GetTask47EntryFlags(uint32_t key) {
  if (const Task47Entry* entry = FindEntry(key)) return entry->flags;
  return std::nullopt;
}

void ClearTask47Entries() { gEntries = {}; }

}  // namespace korvend::play
