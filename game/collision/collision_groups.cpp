/*
 * Keeps the groups' reference counts and takes a group from a load request to usable meshes.
 * LoadCollisionGroup submits the request, and OnCollisionGroupLoaded does the rest on completion:
 * check, conversion, face planes, and last the data address and mesh count. The group table and
 * the load requests are the shared state, both reached by group number. A load that fails at a
 * later stage is undone through DropGroupData, while ReleaseCollisionGroup does the ordinary
 * unloading.
 */
#include "game/collision/collision_groups.h"

#include "game/collision/collision_block.h"
#include "game/collision/collision_group_check.h"
#include "game/collision/collision_group_convert.h"
#include "game/collision/image_constants_collision.h"
#include "game/memory/memory_api.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::collision {
namespace {

constexpr uint32_t kCollisionHeap = 4;
// Guest address under which the collision function list registers ReleaseCollisionGroupLoads; the
// two must agree, because atexit is given this address.
constexpr uint32_t kGroupLoadsStub = 0x82501290;

// Recovers the index from an entry's distance into the table: entries are 64 bytes, so an address
// 128 bytes in is group 2.
int32_t GroupNumberOf(uint32_t group_entry) {
  return static_cast<int32_t>((group_entry - gCollisionGroupTable.address()) / sizeof(CollisionGroup));
}

uint32_t GroupName(int32_t group) { return (*kCollisionGroupNames)[static_cast<size_t>(group)]; }

// Clearing each word after the free makes a second call harmless, and a group with only some
// buffers built can be passed as it is.
void FreeFacePlanes(CollisionGroup& group) {
  for (be_u32& buffer : group.face_planes) {
    if (buffer != 0u) core::FreeToHeap(kCollisionHeap, buffer);
    buffer = 0;
  }
}

// The loaded file goes back to the heap and the group keeps no data.
void DropGroupData(int32_t g) {
  // The reference count is left alone: holders of a group whose load failed still make their
  // releases, and those must find their references.
  CollisionGroup& group = GroupAt(g);
  FreeFacePlanes(group);
  group.data = 0;
  group.mesh_count = 0;
  data::CancelLoadRequest(GroupLoadRequest(g), 0);
}

uint32_t CellCountOf(const CollisionMesh& mesh) {
  if (mesh.grid == 0u) return 1;
  uint32_t n = 1;
  for (const be_f32& count : GuestRecord<CollisionGridHeader>(mesh.grid)->counts) {
    n *= static_cast<uint32_t>(static_cast<int32_t>(count.get()));
  }
  return n;
}

template <typename Fn>
uint32_t ForEachGroupOfSet(int32_t set, Fn fn) {
  const int32_t k = std::clamp(set, 0, kCollisionSetCount - 1);
  // A zero word ends the list. Set 40 is clamped to 27, whose list names group 1; other sets name
  // that group too, and the reference count lets them share it.
  for (uint32_t at = (*kCollisionSetLists)[static_cast<size_t>(k)]; *GuestRecord<be_u32>(at) != 0u; at += 4) {
    fn(static_cast<int32_t>(uint32_t{*GuestRecord<be_u32>(at)}));
  }
  return 1;
}

}  // namespace

uint32_t LoadCollisionGroup(int32_t g) {
  CollisionGroup& group = GroupAt(g);
  if (group.references > 0) {
    group.references = group.references + 1;
    return 1;
  }
  // The reference is counted before the request goes out, because the completion callback drops a
  // file whose group has no references.
  group.references = 1;
  const uint32_t request = GroupLoadRequest(g);
  if (!data::SubmitLoadRequest(request, GroupName(g), kCollisionHeap)) {
    VELA_LOG("collision", spdlog::level::err, "collision group {} (\"{}\"): its load could not start", g,
             ReadGuestString(GroupName(g)));
    // The reference stays counted although nothing was submitted. Further loads then only raise
    // the count; a new request is made once the releases have brought it back to 0.
    return 1;
  }
  data::SetLoadRequestCallback(request, data::kLoadCallbackCompletion, GuestAddressOf<&OnCollisionGroupLoaded>(),
                               GuestPtrTo(&group).address());
  return 1;
}

uint32_t ReleaseCollisionGroup(int32_t g) {
  CollisionGroup& group = GroupAt(g);
  group.references = group.references - 1;
  if (group.references >= 1) return 1;
  // Stops an unmatched release from leaving a negative count.
  group.references = 0;
  const uint32_t request = GroupLoadRequest(g);
  if (group.data == 0u) {
    // A load still running would fill a group nobody holds: it stops here.
    if (data::IsLoadRequestBusy(request)) data::CancelLoadRequest(request, 1);
    return 0;
  }
  data::CancelLoadRequest(request, 1);
  FreeFacePlanes(group);
  group.data = 0;
  group.mesh_count = 0;
  return 1;
}

uint32_t ReleaseLoadSlotForward(int32_t group) { return ReleaseCollisionGroup(group); }

uint32_t LoadCollisionSet(int32_t set) { return ForEachGroupOfSet(set, LoadCollisionGroup); }
uint32_t ReleaseCollisionSet(int32_t set) { return ForEachGroupOfSet(set, ReleaseCollisionGroup); }

uint32_t IsTransformDataLoading() {
  // Looks at the request alone, not at the group's data, so a 0 does not show that the resident
  // group was accepted.
  return data::IsLoadRequestBusy(GroupLoadRequest(kResidentCollisionGroup)) ? 1u : 0u;
}

uint32_t OnCollisionGroupLoaded(uint32_t data, uint32_t group_entry) {
  if (data == 0) return 0;
  const int32_t g = GroupNumberOf(group_entry);
  CollisionGroup& group = GroupAt(g);
  if (group.references <= 0) {
    VELA_LOG("collision", spdlog::level::debug, "collision group {} arrived after its last release; dropped", g);
    DropGroupData(g);
    return 0;
  }
  const uint32_t size = data::GetLoadRequestSize(GroupLoadRequest(g));
  const CollisionGroupCheckResult check = CheckCollisionGroup(data, size);
  if (!check.Passed()) {
    VELA_LOG("collision", spdlog::level::err,
             "collision group {} (\"{}\", {} bytes) refused (mesh {}, {}, offset {}): {}; it has no data", g,
             ReadGuestString(GroupName(g)), size, check.entry, CollisionGroupCheckName(check.check), check.offset,
             check.detail);
    DropGroupData(g);
    return 0;
  }
  // The model instances place the resident group's meshes: a file that
  // lists none (an all-zero file reads so) cannot be it.
  if (g == kResidentCollisionGroup && *GuestRecord<be_u32>(data) == 0u) {
    VELA_LOG("collision", spdlog::level::err,
             "collision group {} (\"{}\", {} bytes) refused: its mesh table lists no mesh, and the model instances "
             "place the resident group's meshes; it has no data",
             g, ReadGuestString(GroupName(g)), size);
    DropGroupData(g);
    return 0;
  }
  int32_t meshes = 0;
  // The mesh table ends with a zero word, which reads the same in both byte orders. An entry
  // becomes an address, then its mesh is converted, and only then are planes built, since
  // BuildFacePlanes reads converted fields.
  for (uint32_t entry = data; *GuestRecord<be_u32>(entry) != 0u; entry += 4, ++meshes) {
    be_u32& word = *GuestRecord<be_u32>(entry);
    word = ByteSwap(word.get()) + data;
    ConvertCollisionMesh(word, data);
    if (!BuildFacePlanes(group_entry, meshes, word)) {
      VELA_LOG("collision", spdlog::level::err,
               "collision group {} (\"{}\"): no room for mesh {}'s {}-byte face planes; it has no data", g,
               ReadGuestString(GroupName(g)), meshes, kFacePlaneBufferBytes);
      DropGroupData(g);
      return 0;
    }
  }
  // Set only after the last mesh succeeds, so a non-zero data word means the whole file is
  // converted and has its planes.
  group.data = data;
  group.mesh_count = meshes;
  return 0;
}

bool BuildFacePlanes(uint32_t group_entry, int32_t mesh_index, uint32_t mesh) {
  CollisionGroup& group = *GuestRecord<CollisionGroup>(group_entry);
  const uint32_t buffer = core::AllocFromHeap(kCollisionHeap, kFacePlaneBufferBytes, kFacePlaneOwnerTag.address(), 0);
  // Stored before the test, so a failed allocation leaves 0 here, which FreeFacePlanes skips. The
  // index must be below kMeshesPerGroup.
  group.face_planes[mesh_index] = buffer;
  if (buffer == 0) return false;
  const CollisionMesh& m = *GuestRecord<CollisionMesh>(mesh);
  FacePlane* planes = GuestRecord<FacePlane>(buffer);
  const uint32_t cells = CellCountOf(m);
  for (uint32_t c = 0; c < cells; ++c) {
    const uint32_t list = *GuestRecord<be_u32>(m.cells + 4 * c);
    // The cast matters: the terminator read as a signed halfword is -1, which would never equal
    // 0xFFFF after promotion to int.
    for (const be_i16* f = GuestRecord<be_i16>(list); uint16_t(f->get()) != kCellListEnd; ++f) {
      const int16_t index = *f;
      const uint32_t face = m.faces + static_cast<uint32_t>(index) * sizeof(CollisionFace);
      const CollisionFace& record = *GuestRecord<CollisionFace>(face);
      // Planes are indexed by face number, not by place in the list. A face listed in several
      // cells is written again with the same values, and one listed in no cell leaves its entry
      // unwritten. Face numbers must stay below kFacePlanesPerMesh.
      FacePlane& plane = planes[index];
      // A normal takes 12 bytes, so index 5 starts at byte 60 of the table.
      const be_f32* normal = GuestRecord<be_f32>(m.normals + 12 * static_cast<uint32_t>(int16_t{record.normal}));
      std::copy(normal, normal + 3, plane.normal);
      plane.distance = *GuestRecord<be_f32>(m.distances + 4 * static_cast<uint32_t>(int16_t{record.distance}));
      // Points into the converted file instead of copying the indices, so the planes are usable
      // only while that file stays loaded.
      plane.vertices = face + offsetof(CollisionFace, v);
    }
  }
  return true;
}

void InitCollisionGroupLoads() {
  for (int32_t g = 0; g < kCollisionGroupCount; ++g) data::InitLoadRequest(GroupLoadRequest(g));
  crt::atexit(kGroupLoadsStub);
}

void ReleaseCollisionGroupLoads() {
  for (int32_t g = kCollisionGroupCount - 1; g >= 0; --g) data::ReleaseLoadRequest(GroupLoadRequest(g));
}

}  // namespace korvend::collision
