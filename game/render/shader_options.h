#pragma once
// The shader record table's option words and program bindings, as far as
// the sprite drawing uses them. Options 1..15 pick variants of the shader
// record that is applied next; a locked option keeps its value against
// SetShaderOption. There are no shader records yet: binding one by name
// binds nothing, and every call is kept so the draw code can be checked.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <vector>

namespace korvend::render {

inline constexpr uint32_t kShaderOptionCount = 16;  // option 0 is not used

struct ShaderOptionBlock {
  be_u32 values[kShaderOptionCount];
  uint8_t locked[kShaderOptionCount];
};
KORVEND_RECORD_SIZE(ShaderOptionBlock, 80);

extern GuestGlobal<ShaderOptionBlock> gShaderOptions;
// Set once a shader record was applied with the options since the last clear.
extern GuestGlobal<uint8_t> gShaderOptionsUsed;

// Stores value as option 1..15 unless the option is locked; another index
// is ignored and logged.
void SetShaderOption(uint32_t index, uint32_t value);
// Stores value and locks, or unlocks, the option; another index is ignored
// and logged.
void LockShaderOption(uint32_t index, uint32_t value);
void UnlockShaderOption(uint32_t index, uint32_t value);
// Puts the unlocked options back to 0.
void ResetShaderOptions();
// Switches the vertex and fragment program targets off.
void ResetShaderPrograms();
void MarkShaderOptionsUsed();
void ClearShaderOptionsUsed();
// Applies the shader record named by the terminated text at `name`. The game
// also calls it ApplyShaderRecordByName. There are no records yet, so
// nothing is bound; the call is kept.
void BindShaderRecordByName(uint32_t name);

// What the calls above were asked, oldest first (the last 256 kept).
enum class ShaderOptionCallKind { kSet, kLock, kUnlock, kReset, kResetPrograms, kBindByName };
struct ShaderOptionCall {
  ShaderOptionCallKind kind;
  uint32_t index = 0;  // the option, or the name's address for kBindByName
  uint32_t value = 0;
  bool operator==(const ShaderOptionCall&) const = default;
};
const std::vector<ShaderOptionCall>& GetShaderOptionCalls();
void ClearShaderOptionCalls();

}  // namespace korvend::render
