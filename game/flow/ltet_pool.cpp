/*
 * Manages a fixed table of light entries, each with a current block, a target block, a fade count
 * and, while it is on, a node in the active list. Nodes move between a free list and the doubly
 * linked active list as entries go on and off, so an entry's node pointer tells whether it is
 * linked. Switching and retargeting only set up a fade here; the frame-by-frame blending is done
 * by the pool task, which walks the active list.
 */
#include "game/flow/ltet_pool.h"

#include "game/math/image_constants_math.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::flow {

namespace {

// Callers pass 0..255; a larger index would reach past the table, so the
// writers drop it and the readers see the "no light" entry.
bool IsValidEntry(uint32_t entry, const char* operation) {
  if (entry < kLtetEntryCount) return true;
  static bool logged = false;
  if (!logged) {
    logged = true;
    VELA_LOG("flow", spdlog::level::warn, "{}: light entry {} is outside 0..{}; treated as no light", operation,
             entry, kLtetEntryCount - 1);
  }
  return false;
}

uint32_t KindOf(const LtetEntry& e) { return (e.flags.get() & kLtetKindMask) >> kLtetKindShift; }

// The caller must make sure that the entry has no node yet, or its old node would be lost to both
// lists.
void LinkToActiveTail(LtetPool& pool, uint32_t entry) {
  GuestPtr<LtetNode> node = pool.free_head;
  if (!node) return;  // cannot happen with a node per entry; the entry then joins no list
  pool.free_head = node->next;
  GuestPtr<LtetNode> tail = pool.active_tail;
  node->previous = tail;
  node->next = GuestPtr<LtetNode>();
  if (tail) {
    tail->next = node;
  } else {
    pool.active_head = node;
  }
  pool.active_tail = node;
  node->entry = entry;
  pool.entries[entry].node = node;
}

void UnlinkToFreeList(LtetPool& pool, LtetEntry& e) {
  GuestPtr<LtetNode> node = e.node;
  if (!node) return;
  GuestPtr<LtetNode> previous = node->previous;
  GuestPtr<LtetNode> next = node->next;
  if (previous) {
    previous->next = next;
  } else {
    pool.active_head = next;
  }
  if (next) {
    next->previous = previous;
  } else {
    pool.active_tail = previous;
  }
  // The free list is singly linked through next; the stale previous is overwritten when the node
  // is used again.
  node->next = pool.free_head;
  pool.free_head = node;
  e.node = GuestPtr<LtetNode>();
}

// Leaves both light blocks as they are, so whoever allocates the entry next must set its light.
void Release(LtetPool& pool, LtetEntry& e) {
  e.value = 0;
  e.flags = 0;
  e.fade_frames = 0;
  UnlinkToFreeList(pool, e);
}

void ClearFadeFlags(LtetEntry& e) { e.flags = e.flags.get() & ~kLtetFading; }

}  // namespace

LtetEntry& LtetEntryForRead(uint32_t entry) {
  return gLtetPool->entries[IsValidEntry(entry, "LtetEntryForRead") ? entry : kLtetNoEntry];
}

void WriteLtetBlackPattern(LtetLightBlock& block) {
  const float k0 = math::kZero->get();
  // Type, direction, position and distances are untouched, so a fade to or from this pattern
  // changes the colours and not the place.
  for (int i = 0; i < 4; ++i) {
    block.diffuse[i] = k0;
    block.specular[i] = k0;
    block.hemisphere[i] = k0;
    block.ambient[i] = k0;
  }
  block.diffuse[3] = math::kOne->get();
}

uint32_t AllocLtetEntry(uint32_t kind) {
  LtetPool& pool = *gLtetPool;
  for (uint32_t i = kLtetFirstDynamicEntry; i <= kLtetLastDynamicEntry; ++i) {
    LtetEntry& e = pool.entries[i];
    const uint32_t flags = e.flags.get();
    if (flags & kLtetAllocated) continue;
    // The mask keeps bits 0..14 and 24..31 and clears the nine between them before the new kind
    // and the allocated bit go in.
    e.flags = (flags & 0xFF007FFFu) | ((kind & 0xFFu) << kLtetKindShift) | kLtetAllocated;
    return i;
  }
  return kLtetNoEntry;
}

void SetLtetEntryActive(uint32_t entry, uint32_t value) {
  if (!IsValidEntry(entry, "SetLtetEntryActive")) return;
  LtetPool& pool = *gLtetPool;
  LtetEntry& e = pool.entries[entry];
  e.value = value;
  // The node test makes repeated calls harmless: a second nonzero value is stored without linking
  // the entry twice.
  if (value != 0 && !e.node) {
    LinkToActiveTail(pool, entry);
  } else if (value == 0 && e.node) {
    UnlinkToFreeList(pool, e);
  }
}

GuestPtr<LtetLightBlock> SetLtetEntryTarget(uint32_t entry, GuestPtr<LtetLightBlock> source, int32_t frames) {
  if (!IsValidEntry(entry, "SetLtetEntryTarget")) return GuestPtrTo(&LtetEntryForRead(entry).current);
  LtetEntry& e = gLtetPool->entries[entry];
  if (source) {
    // The source may be one of the entry's own blocks, as with a pointer returned from here, so
    // the copy has to allow overlap.
    std::memmove(&e.target, source.get(), sizeof(LtetLightBlock));
    // Drops a pending fade-out, which would otherwise switch the entry off when the new fade ends.
    ClearFadeFlags(e);
    if (frames > 0) {
      e.fade_frames = frames;
    } else {
      e.fade_frames = 0;
      std::memmove(&e.current, source.get(), sizeof(LtetLightBlock));
    }
  }
  return GuestPtrTo(&e.current);
}

void SwitchLtetEntry(uint32_t entry, uint32_t value, int32_t frames) {
  if (!IsValidEntry(entry, "SwitchLtetEntry")) return;
  LtetEntry& e = gLtetPool->entries[entry];
  // Keeps the light as it stands now: a fade-in returns to these colours, and a fade-out keeps
  // this place and type while its colours go black.
  e.target = e.current;
  ClearFadeFlags(e);
  if (frames <= 0) {
    e.fade_frames = 0;
    SetLtetEntryActive(entry, value);
  } else if (value == 0) {
    // The value stays nonzero until the fade's last step, because only entries in the active list
    // are stepped.
    e.flags = e.flags.get() | kLtetFadingOut;
    WriteLtetBlackPattern(e.target);
    e.fade_frames = frames;
  } else {
    e.flags = e.flags.get() | kLtetFadingIn;
    WriteLtetBlackPattern(e.current);
    // Must be on from the first frame for the fade to be stepped; the black current block keeps it
    // from flashing.
    SetLtetEntryActive(entry, value);
    e.fade_frames = frames;
  }
}

void UnlinkLtetEntry(uint32_t kind, uint32_t entry) {
  if (entry < kLtetFirstDynamicEntry || entry > kLtetLastDynamicEntry) return;
  LtetPool& pool = *gLtetPool;
  LtetEntry& e = pool.entries[entry];
  // A free entry has cleared flags and so counts as kind 0. Releasing kind 0 thus also turns off a
  // dynamic entry that was switched on without being allocated.
  if (KindOf(e) == kind) Release(pool, e);
}

void ReleaseLtetEntriesOfKind(uint32_t kind) {
  for (uint32_t i = kLtetFirstDynamicEntry; i <= kLtetLastDynamicEntry; ++i) UnlinkLtetEntry(kind, i);
}

void ReleaseFrameLtetEntries() { ReleaseLtetEntriesOfKind(0); }

void LtetTaskExit() { ReleaseLtetEntriesOfKind(3); }

GuestPtr<LtetLightBlock> GetLtetEntryPayload(uint32_t entry, GuestPtr<LtetLightBlock> destination) {
  LtetEntry& e = LtetEntryForRead(entry);
  if (destination) std::memmove(destination.get(), &e.current, sizeof(LtetLightBlock));
  // Points at the live block, so a write through it changes the pool's light even when a copy was
  // requested.
  return GuestPtrTo(&e.current);
}

uint32_t GetLtetEntryValue(uint32_t entry) { return LtetEntryForRead(entry).value.get(); }

}  // namespace korvend::flow
