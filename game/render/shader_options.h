#pragma once
// The shader parameters and program binding of the shader record table.
// Drawing code sets parameter slots 1..15 (a locked slot keeps its value
// against SetShaderOption and resets), then applies a shader group by name:
// the group's selector, or its first record, turns the slot values into a
// vertex and a fragment key and binds the programs filed under them. The
// current programs suppress repeated binds until ResetShaderPrograms.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace korvend::render {

inline constexpr uint32_t kShaderOptionCount = 16;  // slot 0 only InitShaderBindingState clears

struct ShaderBindingState {
  uint8_t options_used;  // set while a sprite element draws with its options
  uint8_t pad_1[3];
  be_u32 values[kShaderOptionCount];
  uint8_t locked[kShaderOptionCount];
  be_u32 current_vertex_program;  // last bound by ApplyShaderRecord; 0 none
  be_u32 current_fragment_program;
};
KORVEND_RECORD_SIZE(ShaderBindingState, 92);
KORVEND_FIELD_AT(ShaderBindingState, values, 4);
KORVEND_FIELD_AT(ShaderBindingState, locked, 68);
KORVEND_FIELD_AT(ShaderBindingState, current_vertex_program, 84);
KORVEND_FIELD_AT(ShaderBindingState, current_fragment_program, 88);

extern GuestGlobal<ShaderBindingState> gShaderBindingState;

// Slot 1..15 := value unless locked; any other slot is ignored.
void SetShaderOption(uint32_t index, uint32_t value);
// Slot 1..15 := value, and the slot locked or unlocked.
void LockShaderOption(uint32_t index, uint32_t value);
void UnlockShaderOption(uint32_t index, uint32_t value);
// Unlocked slots 1, 3 and 6..15 := 0, unlocked 2 and 4 := 1; 0 and 5 kept.
void ResetShaderOptions();
// Both program targets off and both current programs 0, so the next apply
// binds again.
void ResetShaderPrograms();
void MarkShaderOptionsUsed();
void ClearShaderOptionsUsed();

// Applies the group named by the terminated text at `name` (0: nothing).
void BindShaderRecordByName(uint32_t name);
// Absent: nothing. A selector picks the record; otherwise the first record
// applies. A group with neither is reported and applies nothing.
void ApplyShaderGroup(std::string_view name);
// The first record of the group (its address) with that id builds the two
// keys from the slots and binds their programs when both are non-zero. 0
// when the record exists, -1 when none does. A key absent from its table is
// reported (once per key) and binds nothing.
int32_t ApplyShaderRecord(uint32_t group, uint32_t id);

// Selectors: record 1 without slot 10, else 3 when slot 8 is 1, else 2;
// record 7 without slot 11, else unit 1 for slot 11 = 2 (record 6) or unit 0
// (record 5), whose cube map gets maximum level 0.
void SelectRecordBySlots10And8(uint32_t group);
void SelectRecordBySlot11(uint32_t group);

// What the setters and the apply by name were asked, oldest first (the last
// 256 kept), for the drawing code's tests.
enum class ShaderOptionCallKind { kSet, kLock, kUnlock, kReset, kResetPrograms, kBindByName };
struct ShaderOptionCall {
  ShaderOptionCallKind kind;
  uint32_t index = 0;  // the slot, or the name's address for kBindByName
  uint32_t value = 0;
  bool operator==(const ShaderOptionCall&) const = default;
};
std::span<const ShaderOptionCall> GetShaderOptionCalls();
void ClearShaderOptionCalls();

}  // namespace korvend::render
