#pragma once
// The texture-environment calls of the composite pass for one unit: by the
// set's envMode (0..3) and whether the unit is the first.

#include <cstdint>
#include <span>

namespace korvend::screen_effects {

// A call's value: EnvValue[value], or for kEnvUnitValue the unit's own
// GL_TEXTUREn.
inline constexpr int kEnvUnitValue = -1;

struct EnvCall {
  uint32_t name;
  int value;
  bool operator==(const EnvCall&) const = default;
};

// The calls for envMode and stage, in order; none for envMode 4 or more, or
// a negative one.
std::span<const EnvCall> StageEnvironmentCalls(int32_t env_mode, int stage);

// Makes those calls on the active unit, which is stage's.
void ApplyStageEnvironment(int32_t env_mode, int stage);

}  // namespace korvend::screen_effects
