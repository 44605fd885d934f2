/*
 * Owns the memory and the lifetime of pose entries and animation players, whose addresses and
 * counts live in the shared rig record. A record is free when its in-use flag is clear, and
 * allocation scans for the lowest free one. An entry takes two players and stores their indices,
 * and each player owns one pose rig. Releasing runs the other way: rigs are destroyed first, then
 * flags are cleared, and the pools are freed last.
 */
#include "game/figures/rig_players/rig_pose_pools.h"

#include "game/figures/image_constants_figure_data.h"
#include "game/figures/pose/pose_rig.h"
#include "game/figures/rig_data/rig_files.h"
#include "game/figures/rig_data/sprite_rig_module.h"
#include "game/math/matrix_stack.h"
#include "game/ui/game_memory.h"
#include "platform/runtime/logging.h"

#include <cstring>
#include <limits>

namespace korvend::figures {
namespace {

constexpr int32_t kPlayersPerEntry = 2;

// A cleared block of count records, or 0 when the size does not fit or the
// heap refuses it.
uint32_t AllocPool(int64_t count, uint32_t record_size, const char* what) {
  // The product is made in 64 bits so that a large count cannot wrap before the limit test. 24
  // pose entries give 24 x 3292 = 79008 bytes.
  const int64_t size = count * record_size;
  uint32_t block = 0;
  if (count > 0 && size <= std::numeric_limits<int32_t>::max()) {
    block = ui::AllocGameMemoryZeroed(static_cast<int32_t>(size), kRigPosePoolAllocTag.address());
  }
  if (block == 0) {
    VELA_LOG("figures", spdlog::level::err, "the {} pool of {} records ({} bytes) cannot be had; no figure can be made",
             what, count, size);
  }
  return block;
}

// A negative index is accepted, so AllocRigPoseEntry can pass on whatever its two player
// allocations answered.
void GiveBackPlayer(int32_t player) {
  if (player < 0) return;
  RigAnimPlayer& p = RigAnimPlayerAt(player);
  DestroyPoseRig(p.rig);
  p.rig = GuestPtr<PoseRig>();
  p.flags = 0;
}

// Wipes what an earlier user left, then sets the fields whose starting value is not plain zero.
// The rig handle is wiped too, so the old rig must already have been destroyed.
void SetUpPlayer(RigAnimPlayer& p, int32_t index) {
  std::memset(static_cast<void*>(&p), 0, sizeof(RigAnimPlayer));
  const float unit = RigFloatUnit->get(), unset = RigFloatUnset->get(), floor = RigFloatFloor->get();
  // With no current animation, a first request for animation 0 is not taken for one that already
  // runs.
  p.current_anim = kRigAnimNone;
  p.speed = unit;
  p.rate = unit;
  p.blend_length = unit;
  p.start_mark = unset;
  p.end_mark = unset;
  p.stop_mark = unset;
  p.blend_factor = floor;
  p.yaw_offset = floor;
  p.solver_flags = 1;
  p.skeleton_selector = 0;
  p.flags = kRigPlayerInUse | kRigPlayerLoop;
  p.index = index;
}

}  // namespace

RigPoseEntry& RigPoseEntryAt(int32_t entry) {
  return GuestRecord<RigPoseEntry>(RigShared().entries)[static_cast<uint32_t>(entry)];
}

RigAnimPlayer& RigAnimPlayerAt(int32_t player) {
  return GuestRecord<RigAnimPlayer>(RigShared().players)[static_cast<uint32_t>(player)];
}

void AllocRigPosePools(int32_t n) {
  SpriteRigShared& shared = RigShared();
  // The entry address alone tells that both pools exist, because it is published below only after
  // both blocks were obtained.
  if (shared.entries != 0u) return;
  const uint32_t entries = AllocPool(n, sizeof(RigPoseEntry), "pose entry");
  const uint32_t players = entries != 0u ? AllocPool(int64_t{n} * kPlayersPerEntry, sizeof(RigAnimPlayer), "player") : 0;
  if (players == 0u) {
    if (entries != 0u) ui::FreeGameMemory(entries);
    return;
  }
  shared.entries = entries;
  shared.entry_count = n;
  shared.players = players;
  // This cannot overflow: AllocPool has already accepted a byte size for twice n records that fits
  // in 32 bits.
  shared.player_count = n * kPlayersPerEntry;
}

void FreeRigPosePools() {
  SpriteRigShared& shared = RigShared();
  // The rigs go first, while the player records that hold their handles can still be read. With a
  // count of 0 the loop does nothing, so a second call is harmless.
  for (int32_t j = 0; j < shared.player_count; ++j) {
    if ((RigAnimPlayerAt(j).flags & kRigPlayerInUse) != 0u) GiveBackPlayer(j);
  }
  if (shared.players != 0u) ui::FreeGameMemory(shared.players);
  shared.players = 0;
  shared.player_count = 0;
  if (shared.entries != 0u) ui::FreeGameMemory(shared.entries);
  shared.entries = 0;
  shared.entry_count = 0;
}

uint32_t CreateRigPlayerRig() {
  const uint32_t file = RigShared().desc_file;
  if (file == 0u || GuestRecord<RigFileHeader>(file)->count <= 0) {
    VELA_LOG("figures", spdlog::level::err, "no rig description is loaded (description file 0x{:08X}); no rig is built",
             file);
    return 0;
  }
  // The table holds addresses of descriptions; its first word is the address of description 0.
  const uint32_t description = *GuestRecord<be_u32>(GuestRecord<RigFileHeader>(file)->table);
  return CreatePoseRig(0, GuestPtr<PoseRigDesc>(description));
}

int32_t AllocRigAnimPlayer() {
  const SpriteRigShared& shared = RigShared();
  int32_t found = 0;
  while (found < shared.player_count && (RigAnimPlayerAt(found).flags & kRigPlayerInUse) != 0u) ++found;
  if (found == shared.player_count) {
    VELA_LOG("figures", spdlog::level::warn, "no free animation player of {}", shared.player_count.get());
    return -1;
  }
  RigAnimPlayer& p = RigAnimPlayerAt(found);
  // This marks the player in use before the rig exists, so the failure path below has to clear the
  // flags again.
  SetUpPlayer(p, found);
  p.rig = GuestPtr<PoseRig>(CreateRigPlayerRig());
  if (!p.rig) {
    VELA_LOG("figures", spdlog::level::err, "animation player {}: its rig cannot be built; the player stays free", found);
    p.flags = 0;
    return -1;
  }
  return found;
}

int32_t AllocRigPoseEntry() {
  const SpriteRigShared& shared = RigShared();
  int32_t found = 0;
  while (found < shared.entry_count && (RigPoseEntryAt(found).flags & kRigPoseInUse) != 0u) ++found;
  if (found == shared.entry_count) {
    VELA_LOG("figures", spdlog::level::warn, "no free pose entry of {}", shared.entry_count.get());
    return -1;
  }
  RigPoseEntry& entry = RigPoseEntryAt(found);
  const int32_t a = AllocRigAnimPlayer();
  entry.player_a = a;
  // The first player is already marked in use, so this scan finds another one. In fresh pools
  // entry 0 gets players 0 and 1, and entry 1 gets 2 and 3; after releases the pairs need not be
  // neighbours.
  const int32_t b = AllocRigAnimPlayer();
  entry.player_b = b;
  // If one player was left, a might be 5 and b -1; player 5 is given back and the entry stays
  // free, as its flag is not yet set.
  if (a < 0 || b < 0) {
    GiveBackPlayer(a);
    GiveBackPlayer(b);
    return -1;
  }
  math::MatrixSetIdentity(math::MatrixPtr(GuestPtrTo(entry.placement)));
  // Only the placement and flags are prepared here; the matrices and root vectors keep their old
  // contents until the entry is composed.
  entry.flags = entry.flags | kRigPoseInUse | kRigPoseRootMotion;
  return found;
}

// Call it once per allocation. The entry keeps its old player indices, and by a second call those
// players may belong to another entry.
void ReleaseRigPoseEntry(int32_t entry) {
  RigPoseEntry& e = RigPoseEntryAt(entry);
  GiveBackPlayer(e.player_a);
  GiveBackPlayer(e.player_b);
  e.flags = 0;
}

}  // namespace korvend::figures
