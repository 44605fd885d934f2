/*
 * Keeps a fixed table of keyed entries that run for a number of polls and then count as done.
 * Starting a key fills an entry, and each IsTask47EntryDone call on a running entry uses up one of
 * its frames. Marking a key ends it early.
 */
#include "game/figures/task47_entries.h"

#include "platform/runtime/logging.h"

#include <array>

namespace korvend::figures {
namespace {

struct Task47Entry {
  uint8_t flags = 0;
  uint32_t key = 0;
  int32_t frames_left = 0;
};

std::array<Task47Entry, kTask47EntryCount> gEntries;
int32_t gRunFrames = kTask47DefaultRunFrames;

Task47Entry* FindEntry(uint32_t key) {
  for (Task47Entry& entry : gEntries) {
    if ((entry.flags & kTask47EntryInUse) != 0 && entry.key == key) return &entry;
  }
  return nullptr;
}

bool Done(const Task47Entry& entry) { return (entry.flags & kTask47EntryEnded) != 0 || entry.frames_left <= 0; }

}  // namespace

void StartTask47Entry(uint32_t key) {
  if (Task47Entry* entry = FindEntry(key)) {
    // A running entry is not restarted, so repeated starts do not prolong it.
    if (Done(*entry)) *entry = {kTask47EntryInUse, key, gRunFrames};
    return;
  }
  for (Task47Entry& entry : gEntries) {
    // A done entry keeps its slot for its key; only ClearTask47Entries frees slots.
    if ((entry.flags & kTask47EntryInUse) == 0) {
      entry = {kTask47EntryInUse, key, gRunFrames};
      return;
    }
  }
  VELA_LOG("figures", spdlog::level::warn, "StartTask47Entry: all {} entries taken, key {} not started", kTask47EntryCount,
           key);
}

void MarkTask47Entry(uint32_t key) {
  if (Task47Entry* entry = FindEntry(key)) entry->flags |= kTask47EntryEnded;
}

uint32_t IsTask47EntryDone(uint32_t key) {
  Task47Entry* entry = FindEntry(key);
  // An unknown key counts as done, so a caller does not wait for an entry that was never started.
  if (entry == nullptr || Done(*entry)) return 1;
  // The poll itself is the clock: with 3 frames, three calls return 0 and the fourth 1. Polling
  // twice in a frame uses two.
  entry->frames_left -= 1;
  return 0;
}

// Applies to entries started or restarted afterwards.
void SetTask47EntryRunFrames(int32_t frames) { gRunFrames = frames; }

std::optional<uint8_t> GetTask47EntryFlags(uint32_t key) {
  if (const Task47Entry* entry = FindEntry(key)) return entry->flags;
  return std::nullopt;
}

void ClearTask47Entries() {
  gEntries = {};
  gRunFrames = kTask47DefaultRunFrames;
}

}  // namespace korvend::figures
