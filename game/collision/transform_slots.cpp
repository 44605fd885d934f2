/*
 * Keeps placed collision meshes in a packed table whose first TransformSlotCount() entries are the
 * used ones. ResetTransformSlotTables has to run first, as adding relies on a loaded group and on
 * zeroed unused entries. AddTransformSlot returns a key built from the code and a slot number, and
 * later calls find the slot by scanning for that key. Removal shifts later slots down, so
 * positions change while keys and slot numbers stay.
 */
#include "game/collision/transform_slots.h"

#include "game/collision/collision_block.h"
#include "game/collision/collision_groups.h"
#include "game/collision/image_constants_collision.h"
#include "game/math/matrix_inverse.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace korvend::collision {
namespace {

constexpr int32_t kLastElement = kMeshesPerGroup - 1;

bool SlotNumberInUse(int32_t number) {
  for (int32_t i = 0; i < TransformSlotCount(); ++i) {
    if (SlotAt(i).slot_number == number) return true;
  }
  return false;
}

int32_t FindSlotPosition(uint32_t key) {
  for (int32_t i = 0; i < TransformSlotCount(); ++i) {
    if (SlotAt(i).key == key) return i;
  }
  return -1;
}

// A code whose group or element has no room in the group table; each such
// code is logged once.
bool CodeOutsideGroups(uint32_t code) {
  // Code 0x1C5, for example, splits into group 7 and element 5.
  const uint32_t group = (code >> kCodeGroupShift) & kCodeGroupMask;
  const uint32_t element = code & kCodeElementMask;
  if (group < static_cast<uint32_t>(kCollisionGroupCount) && element <= static_cast<uint32_t>(kLastElement)) {
    return false;
  }
  static std::set<uint32_t> logged;  // the main thread's only
  if (logged.insert(code).second) {
    VELA_LOG("collision", spdlog::level::warn,
             "transform slot code 0x{:X} refused: group {} (at most {}), element {} (at most {})", code, group,
             kCollisionGroupCount - 1, element, kLastElement);
  }
  return true;
}

}  // namespace

uint32_t ResetTransformSlotTables() {
  std::memset(static_cast<void*>(gTransformSlotTable.get()), 0, sizeof(TransformSlotTable));
  gSlotHitRecord->hit = 0;
  *gSlotHitKey = 0;
  *gTransformSlotCount = 0;
  *gSlotQueryRequiredFlags = kFaceFlagSolid;
  *gSlotQueryExcludedFlags = 0;
  // Clearing has to come before the load, or it would wipe the entry of the resident group just
  // loaded.
  std::memset(static_cast<void*>(gCollisionGroupTable.get()), 0, sizeof(CollisionGroupTable));
  LoadCollisionGroup(kResidentCollisionGroup);
  return 1;
}

uint32_t AddTransformSlot(uint32_t code, uint32_t mask, uint32_t transient) {
  // Has to precede GroupAt, because the masked group number can still lie past the end of the
  // group table.
  if (CodeOutsideGroups(code)) return 0;
  const int32_t g = static_cast<int32_t>((code >> kCodeGroupShift) & kCodeGroupMask);
  const int32_t e = static_cast<int32_t>(code & kCodeElementMask);
  const CollisionGroup& group = GroupAt(g);
  if (group.references == 0 || e >= group.mesh_count) return 0;
  // The group's data begins with 4-byte mesh addresses, so element 5 is read at data + 20; a zero
  // entry means there is no mesh.
  const uint32_t mesh = *GuestRecord<be_u32>(group.data + 4 * static_cast<uint32_t>(e));
  if (mesh == 0) return 0;
  if (TransformSlotCount() >= kTransformSlotCapacity) return 0;
  // Numbers freed by removal are used again: with 0, 1 and 3 taken, the new slot gets 2.
  int32_t number = 0;
  while (number < kTransformSlotCapacity && SlotNumberInUse(number)) ++number;
  if (number == kTransformSlotCapacity) return 0;
  TransformSlot& slot = SlotAt(TransformSlotCount());
  // The number lets the same code be placed several times under different keys. This needs a code
  // whose slot number bits are clear.
  const uint32_t key = code | static_cast<uint32_t>(number) << kSlotNumberShift;
  slot.mesh = mesh;
  slot.key = key;
  slot.info_word = GuestRecord<CollisionMeshInfo>(GuestRecord<CollisionMesh>(mesh)->info)->info_word;
  // Bit 0 alone decides the starting state, while EnableTransformSlotsByMask accepts a match on
  // any bit. A mask of 6 starts disabled and is enabled later by m = 2.
  slot.enable = mask & 1u;
  slot.slot_number = number;
  slot.transient = transient;
  slot.mask = mask;
  slot.group = static_cast<uint32_t>(g);
  // has_matrix is not written here and stays 0 from the cleared entry, so the sphere queries skip
  // the matrices until SetTransformSlotMatrix sets it.
  std::copy(kInitialSlotMatrix->begin(), kInitialSlotMatrix->end(), slot.matrix);
  math::CopyInvertMatrix4x4(GuestPtrTo(slot.inverse), GuestPtrTo(slot.matrix));
  *gTransformSlotCount = TransformSlotCount() + 1;
  return key;
}

uint32_t AddTransformSlotSwapped(uint32_t code, uint32_t transient, uint32_t mask) {
  return AddTransformSlot(code, mask, transient);
}

int32_t SetTransformSlotMatrix(uint32_t key, GuestPtr<be_f32> matrix) {
  if (!matrix || TransformSlotCount() == 0) return 0;
  const int32_t position = FindSlotPosition(key);
  if (position < 0) return 0;
  TransformSlot& slot = SlotAt(position);
  std::copy(matrix.get(), matrix.get() + 16, slot.matrix);
  std::copy(slot.matrix, slot.matrix + 16, slot.inverse);
  math::InvertMatrix4x4(GuestPtrTo(slot.inverse));
  slot.has_matrix = 1;
  return 1;
}

int32_t RemoveTransformSlotAt(uint32_t slot) {
  // The argument is the guest address of a used entry, not an index, and neither it nor the count
  // is checked. Removing position 62 of 64 moves one entry down; removing position 63 moves
  // nothing. The last entry is then zeroed, which keeps unused entries clear for AddTransformSlot.
  const uint32_t table = gTransformSlotTable.address();
  const uint32_t end = table + sizeof(TransformSlotTable);
  const uint32_t last = end - sizeof(TransformSlot);
  std::memmove(GuestRecord<uint8_t>(slot), GuestRecord<uint8_t>(slot + sizeof(TransformSlot)), last - slot);
  std::memset(GuestRecord<uint8_t>(last), 0, sizeof(TransformSlot));
  *gTransformSlotCount = TransformSlotCount() - 1;
  return 1;
}

int32_t FindTransformSlot(uint32_t key) {
  const int32_t position = FindSlotPosition(key);
  if (position < 0) return 0;
  return RemoveTransformSlotAt(GuestPtrTo(&SlotAt(position)).address());
}

void RemoveTransientTransformSlots() {
  int32_t position = 0;
  while (position < TransformSlotCount()) {
    // The position does not advance after a removal, because the next slot has just moved into it
    // and needs the same test.
    if (SlotAt(position).transient != 0u) {
      RemoveTransformSlotAt(GuestPtrTo(&SlotAt(position)).address());
    } else {
      ++position;
    }
  }
}

int32_t EnableTransformSlotsByMask(uint32_t m) {
  for (int32_t i = 0; i < TransformSlotCount(); ++i) {
    TransformSlot& slot = SlotAt(i);
    slot.enable = (slot.mask & m) != 0u ? 1u : 0u;
  }
  return 1;
}

void SetSlotQueryKey(uint32_t key) { *gSlotQueryKey = key; }

}  // namespace korvend::collision
