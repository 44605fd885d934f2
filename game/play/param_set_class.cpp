/*
 * Keeps one word per (id, sub-id) pair in a list searched from the front. Setting a known pair
 * replaces its word, so a pair never appears twice.
 */
#include "game/play/param_set_class.h"

#include <vector>

namespace korvend::play {
namespace {

struct ClassEntry {
  int32_t id;
  int32_t sub_id;
  uint32_t word;
};

std::vector<ClassEntry> gEntries;

ClassEntry* FindEntry(int32_t id, int32_t sub_id) {
  for (ClassEntry& entry : gEntries) {
    if (entry.id == id && entry.sub_id == sub_id) return &entry;
  }
  return nullptr;
}

}  // namespace

uint32_t GetParamSetClassBits(int32_t id, int32_t sub_id) {
  const ClassEntry* entry = FindEntry(id, sub_id);
  // A word of 7 answers 3; a word of 4 answers 0, the same as a missing pair.
  return entry ? entry->word & 3u : 0u;
}

void SetParamSetClassWord(int32_t id, int32_t sub_id, uint32_t word) {
  if (ClassEntry* entry = FindEntry(id, sub_id)) {
    entry->word = word;
    return;
  }
  gEntries.push_back({id, sub_id, word});
}

void ClearParamSetClassWords() { gEntries.clear(); }

}  // namespace korvend::play
