#include "game/render/shader_options.h"

#include "game/render/gl/gl_capabilities.h"
#include "platform/runtime/logging.h"

namespace korvend::render {

GuestGlobal<ShaderOptionBlock> gShaderOptions{"ShaderOptionBlock"};
GuestGlobal<uint8_t> gShaderOptionsUsed{"ShaderOptionsUsed", PinnedAt{0x84AE35D8}};

namespace {

constexpr size_t kKeptCalls = 256;

std::vector<ShaderOptionCall>& Calls() {
  static std::vector<ShaderOptionCall> calls;
  return calls;
}

void Keep(ShaderOptionCall call) {
  std::vector<ShaderOptionCall>& calls = Calls();
  if (calls.size() == kKeptCalls) calls.erase(calls.begin());
  calls.push_back(call);
}

bool IsOption(const char* what, uint32_t index) {
  if (index >= 1 && index < kShaderOptionCount) return true;
  VELA_LOG("render", spdlog::level::debug, "{}: no shader option {}", what, index);
  return false;
}

}  // namespace

void SetShaderOption(uint32_t index, uint32_t value) {
  Keep({ShaderOptionCallKind::kSet, index, value});
  if (!IsOption("SetShaderOption", index)) return;
  ShaderOptionBlock& block = *gShaderOptions;
  if (block.locked[index] == 0) block.values[index] = value;
}

void LockShaderOption(uint32_t index, uint32_t value) {
  Keep({ShaderOptionCallKind::kLock, index, value});
  if (!IsOption("LockShaderOption", index)) return;
  gShaderOptions->values[index] = value;
  gShaderOptions->locked[index] = 1;
}

void UnlockShaderOption(uint32_t index, uint32_t value) {
  Keep({ShaderOptionCallKind::kUnlock, index, value});
  if (!IsOption("UnlockShaderOption", index)) return;
  gShaderOptions->values[index] = value;
  gShaderOptions->locked[index] = 0;
}

void ResetShaderOptions() {
  Keep({ShaderOptionCallKind::kReset});
  ShaderOptionBlock& block = *gShaderOptions;
  for (uint32_t index = 0; index < kShaderOptionCount; ++index) {
    if (block.locked[index] == 0) block.values[index] = 0;
  }
}

void ResetShaderPrograms() {
  Keep({ShaderOptionCallKind::kResetPrograms});
  glDisable(kGlVertexProgramArb);
  glDisable(kGlFragmentProgramArb);
}

void MarkShaderOptionsUsed() { *gShaderOptionsUsed = 1; }

void ClearShaderOptionsUsed() { *gShaderOptionsUsed = 0; }

void BindShaderRecordByName(uint32_t name) { Keep({ShaderOptionCallKind::kBindByName, name, 0}); }

const std::vector<ShaderOptionCall>& GetShaderOptionCalls() { return Calls(); }

void ClearShaderOptionCalls() { Calls().clear(); }

}  // namespace korvend::render
