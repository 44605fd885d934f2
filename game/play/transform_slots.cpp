/*
 * Keeps transforms with their inverses in a packed table. Adding a slot returns a key built from
 * the code and a free slot number, and placing or removing a slot searches for that key. Callers
 * hold keys, not positions, because a removal shifts the later slots down.
 */
#include "game/play/transform_slots.h"

#include "game/math/image_constants_math.h"
#include "game/math/matrix_inverse.h"

#include <algorithm>
#include <cstring>

namespace korvend::play {

GuestGlobal<TransformSlotData> gTransformSlotData{"TransformSlotData"};
GuestGlobal<TransformSlotTable> gTransformSlotTable{"TransformSlotTable"};

namespace {

bool SlotNumberInUse(const TransformSlotTable& table, int32_t number) {
  for (int32_t i = 0; i < table.count; ++i) {
    if (table.slots[i].slot_number == number) return true;
  }
  return false;
}

int32_t FindSlotPosition(const TransformSlotTable& table, uint32_t key) {
  for (int32_t i = 0; i < table.count; ++i) {
    if (table.slots[i].key == key) return i;
  }
  return -1;
}

}  // namespace

void ResetTransformSlotTables() {
  std::memset(static_cast<void*>(&*gTransformSlotTable), 0, sizeof(TransformSlotTable));
  TransformSlotData& slots = *gTransformSlotData;
  // Only the first reference clears busy; a reset while the data set is already held leaves a load
  // in progress visible.
  if (slots.references == 0) slots.busy = 0;
  slots.references = slots.references + 1;
}

uint8_t IsTransformDataLoading() { return gTransformSlotData->busy; }

uint32_t AddTransformSlot(uint32_t code, uint32_t mask, uint32_t transient) {
  TransformSlotTable& table = *gTransformSlotTable;
  if (table.count >= kTransformSlotCapacity) return 0;
  // Number and position can differ: with numbers 0, 1 and 2 in use, removing 0 makes the next slot
  // take number 0 at position 2.
  int32_t number = 0;
  while (number < kTransformSlotCapacity && SlotNumberInUse(table, number)) ++number;
  if (number == kTransformSlotCapacity) return 0;
  TransformSlot& slot = table.slots[table.count];
  // The slot number goes in from bit 10 up: code 0x45 with number 3 gives 0x45 | 0xC00 = 0xC45.
  uint32_t key = code | static_cast<uint32_t>(number) << kTransformSlotNumberShift;
  slot.key = key;
  slot.enable = mask & 1;
  slot.slot_number = number;
  slot.transient = transient;
  slot.mask = mask;
  // Bits 6 to 9 of the code, so 0x45 gives group 1.
  slot.group = (code >> 6) & 0xF;
  // The slot starts at identity. has_matrix is not written here; it is 0 because reset and removal
  // zero the unused slots.
  std::copy(math::IdentityMatrix->begin(), math::IdentityMatrix->end(), slot.matrix);
  math::CopyInvertMatrix4x4(GuestPtrTo(slot.inverse), GuestPtrTo(slot.matrix));
  table.count = table.count + 1;
  return key;
}

uint32_t AddTransformSlotSwapped(uint32_t code, uint32_t transient, uint32_t mask) {
  return AddTransformSlot(code, mask, transient);
}

int32_t SetTransformSlotMatrix(uint32_t key, GuestPtr<be_f32> matrix) {
  TransformSlotTable& table = *gTransformSlotTable;
  if (!matrix || table.count == 0) return 0;
  int32_t position = FindSlotPosition(table, key);
  if (position < 0) return 0;
  TransformSlot& slot = table.slots[position];
  std::copy(matrix.get(), matrix.get() + 16, slot.matrix);
  // Runs after the copy so that the inverse matches the new matrix.
  math::CopyInvertMatrix4x4(GuestPtrTo(slot.inverse), GuestPtrTo(slot.matrix));
  slot.has_matrix = 1;
  return 1;
}

int32_t RemoveTransformSlot(uint32_t key) {
  TransformSlotTable& table = *gTransformSlotTable;
  int32_t position = FindSlotPosition(table, key);
  if (position < 0) return 0;
  // The ranges overlap, hence memmove. Removing position 61 moves 64 - 1 - 61 = 2 slots; removing
  // 63 moves none.
  std::memmove(static_cast<void*>(&table.slots[position]), &table.slots[position + 1],
               sizeof(TransformSlot) * (kTransformSlotCapacity - 1 - position));
  // After a full table shifts, the last position still holds a duplicate, so it is zeroed.
  std::memset(static_cast<void*>(&table.slots[kTransformSlotCapacity - 1]), 0, sizeof(TransformSlot));
  table.count = table.count - 1;
  return 1;
}

// Removes the slot and drops the result, so the caller cannot tell whether the key existed.
void FindTransformSlot(uint32_t key) { RemoveTransformSlot(key); }

}  // namespace korvend::play
