#pragma once
// The stages' message lists of the stage event script: one step per row,
// {condition, threshold, action, ids}.

#include <cstdint>
#include <span>

namespace korvend::stage_events {

enum class ScriptCondition : uint8_t {
  Always,    // holds at once
  Progress,  // the progress value has passed the threshold
  Done,      // the last message started has finished (or was refused)
};
enum class ScriptAction : uint8_t {
  Single,   // ids[0]
  RandomA,  // one of ids[0..1]
  RandomC,  // one of ids[0..3]
};

struct ScriptStep {
  ScriptCondition condition;
  int8_t threshold;  // for Progress: see ScriptThreshold
  ScriptAction action;
  int32_t ids[4];
};

inline constexpr int32_t kScriptStageCount = 23;

// The list of a stage 0..22; empty for any other stage.
std::span<const ScriptStep> ScriptStepsOfStage(int32_t stage);

}  // namespace korvend::stage_events
