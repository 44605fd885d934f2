#pragma once
// The light entry pool: allocation by kind and release, switching on and off
// (at once or with a fade), targets and reading the current light. An index
// above 255 is ignored by the writers and read as entry 255 (no light).

#include "game/flow/ltet_records.h"

#include <cstdint>

namespace korvend::flow {

// The first free dynamic entry (48..254) with its kind byte, still off;
// 255 when all are taken.
uint32_t AllocLtetEntry(uint32_t kind);
// Stores value; on joins the active list at its tail, off leaves it.
void SetLtetEntryActive(uint32_t entry, uint32_t value);
// Copies source into the target (and the current block too when frames <= 0).
GuestPtr<LtetLightBlock> SetLtetEntryTarget(uint32_t entry, GuestPtr<LtetLightBlock> source, int32_t frames);
// On or off at once (frames <= 0), or faded from or to black over frames.
void SwitchLtetEntry(uint32_t entry, uint32_t value, int32_t frames);
// Frees a dynamic entry of the given kind; others are left alone.
void UnlinkLtetEntry(uint32_t kind, uint32_t entry);
void ReleaseLtetEntriesOfKind(uint32_t kind);
// Frees the one-frame lights (kind 0); the last step of every drawn frame.
void ReleaseFrameLtetEntries();
// The exit handler of task 'LTET': frees its kind-3 entries.
void LtetTaskExit();
// The current block, copied to destination when one is given.
GuestPtr<LtetLightBlock> GetLtetEntryPayload(uint32_t entry, GuestPtr<LtetLightBlock> destination);
uint32_t GetLtetEntryValue(uint32_t entry);

// Host access for the light code: entry 255 for an index above 255 (warned once).
LtetEntry& LtetEntryForRead(uint32_t entry);
// Writes the black pattern (dark diffuse with full alpha, every other colour cleared).
void WriteLtetBlackPattern(LtetLightBlock& block);

}  // namespace korvend::flow
