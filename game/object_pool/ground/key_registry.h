#pragma once
// Task 12, the key registry: scrolling sprite layers keyed by sprite element
// id. Task 11's layers, the stage director and a front-end scene add entries
// by key, place, scale and fade them and remove them again. Every update
// moves each entry's four layer offsets by velocities that follow the
// player's speed and steering; the draw shows each visible entry's sprite
// with the offsets handed to the vertex program and the entry's colour
// multiplied into the fragment colour.
//
// Every operation by key does nothing unless task 12 is alive, its entries
// exist and the key is not -1; a key with no entry is a no-op too.

#include "game/object_pool/ground/key_registry_records.h"

#include <cstdint>

namespace korvend::object_pool {

inline constexpr uint32_t kKeyRegistryTaskId = 12;
inline constexpr int32_t kKeyRegistryTaskGroup = 6;

// The entries word cleared, task 12 made with the block as its work area and
// its init run at once. 1 when made, 0 (logged) when refused.
uint32_t CreateKeyRegistryTask(uint32_t options);
void InitKeyRegistryTask(uint32_t block);
void UpdateKeyRegistryTask(uint32_t block);
void ExitKeyRegistryTask(uint32_t block);
void DrawKeyRegistryTask(uint32_t block);

// A key already held stays as it is; else the first descriptor record free
// (claimed for the key) or holding it gives the entry index, and that entry
// is filled afresh.
void FindOrAddTask12Entry(int32_t key);
void RemoveKeyRegistryEntry(int32_t key);
void ClearKeyRegistry();
void SetKeyRegistryEntryScale(int32_t key, GuestPtr<be_f32> scale);
void SetKeyRegistryEntryPosition(int32_t key, GuestPtr<be_f32> position);
void SetKeyRegistryEntryAlpha(int32_t key, float alpha);
// The entry's sprite under the caller's matrix and draw flags, whatever its
// descriptor's flags say.
void DrawKeyRegistryEntryNow(int32_t key, float alpha);

// The sprite's hooks: the offsets as vertex-program parameters 10..13 and
// the colour multiplied into the fragment colour, then both undone.
void ApplyKeyRegistryEntryParams(GuestPtr<KeyRegistryEntry> entry);
void ResetKeyRegistryEntryParams(GuestPtr<KeyRegistryEntry> entry);

// The entry holding the key, null when none (or the registry is not live).
GuestPtr<KeyRegistryEntry> FindKeyRegistryEntry(int32_t key);

}  // namespace korvend::object_pool
