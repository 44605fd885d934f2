/*
 * Keeps the binding of two input sources to controllers and the button-to-action table of each,
 * all inside the one gInputMap block. InitInputMap has to run first, since it copies in the button
 * masks that later calls leave alone. After that, AssignSourcePads changes only the controller
 * bindings, SetInputSources only the enable flags, and SetSourceMapping the actions, preset and
 * options. Source and preset numbers are checked before they index a table, and a bad one ends in
 * a null, a default value or no change.
 */
#include "game/tasks/input_map.h"

#include "game/core/user_queries.h"
#include "game/tasks/image_constants_input.h"
#include "platform/runtime/logging.h"

#include <algorithm>

namespace korvend::tasks {
namespace {

constexpr int32_t kBothSources = 2;

bool IsSource(int32_t source) { return source == 0 || source == 1; }
bool IsController(int32_t index) { return index >= 0 && index < core::kControllerCount; }

// The presets the table holds; a preset number from elsewhere is refused
// rather than read past the table.
const InputPreset* PresetAt(int32_t preset, const char* caller) {
  // The range test has to come before the indexing; callers get null and must stop there.
  if (preset >= 0 && preset < kInputPresetCount) return &(*kInputPresetTable)[preset];
  VELA_LOG("input", spdlog::level::err, "{}: preset {} is not one of the {} presets", caller, preset,
           kInputPresetCount);
  return nullptr;
}

// The output sample is not touched here; only the mapping, binding and option fields are set.
void InitSource(InputSource& source, int32_t index) {
  const InputPreset& first = (*kInputPresetTable)[0];
  std::copy(first.begin(), first.end(), source.mappings);
  source.preset = 0;
  source.controller = index;
  source.output_slot = index;
  source.forced_actions = 0u;
  source.vibration_allowed = 0;
  source.second_axis_option = 0;
  source.first_axis_option = 0;
}

}  // namespace

GuestGlobal<InputMap> gInputMap{"InputMap", PinnedAt{0x84B33BF0}};

InputSource* SourceAt(int32_t source) { return IsSource(source) ? &gInputMap->sources[source] : nullptr; }

// The controller index is checked on each call because AssignSourcePads can store kNoController,
// which must not index the table.
core::ControllerState* SourceController(int32_t source) {
  InputSource* record = SourceAt(source);
  if (!record || !IsController(record->controller)) return nullptr;
  return &gInputMap->controllers.controllers[record->controller];
}

void InitInputMap() {
  InputMap& map = *gInputMap;
  for (int32_t s = 0; s < kInputSourceCount; ++s) {
    map.enabled[s] = 1;
    InitSource(map.sources[s], s);
  }
}

void SetInputSources(int32_t mode) {
  InputMap& map = *gInputMap;
  // The conditional operator binds last, so the whole "or" expression picks between 1 and 0.
  for (int32_t s = 0; s < kInputSourceCount; ++s) map.enabled[s] = mode == kBothSources || mode == s ? 1 : 0;
}

uint8_t IsInputSourceEnabled(int32_t source) { return IsSource(source) ? gInputMap->enabled[source] : 0; }

// A result of -1 can mean a bad source number or a valid source with no controller bound.
int32_t GetSourcePad(int32_t source) {
  const InputSource* record = SourceAt(source);
  return record ? int32_t{record->controller} : kNoController;
}

uint8_t IsSourcePadConnected(int32_t source) {
  const core::ControllerState* controller = SourceController(source);
  return controller ? controller->connected : 0;
}

void AssignSourcePads(int32_t mode) {
  int32_t active = core::GetActivePadIndex();
  for (int32_t s = 0; s < kInputSourceCount; ++s) {
    // With active pad 2 and mode 0, source 0 gets pad 2 and source 1 gets none; a mode other than
    // 0 or 1 would leave both without one. With no active pad the mode is ignored.
    int32_t pad = active < 0 ? s : (mode == s ? active : kNoController);
    gInputMap->sources[s].controller = pad;
  }
  for (int32_t c = 0; c < core::kControllerCount; ++c) {
    // A negative active index matches no controller, so this then runs for all four.
    if (c != active) core::WatchUser(static_cast<uint32_t>(c), 0);
  }
}

void SetInputDefaults(GuestPtr<be_u32> out, int32_t preset) {
  const InputPreset* entries = PresetAt(preset, "SetInputDefaults");
  // A refused preset leaves out as it was.
  if (!entries) return;
  for (int i = 0; i < kAssignableMappingCount; ++i) out[i] = (*entries)[i].actions.get();
}

void SetSourceMapping(int32_t source, int32_t preset, GuestPtr<be_u32> actions, uint8_t vibration_option,
                      uint8_t second_axis_option, uint8_t first_axis_option) {
  InputSource* record = SourceAt(source);
  if (!record) return;
  // Looked up before the first write, so a refused preset leaves the old mapping whole.
  const InputPreset* entries = PresetAt(preset, "SetSourceMapping");
  if (!entries) return;
  for (int i = 0; i < kInputMappingCount; ++i) {
    // Entries 0 to 9 come from the caller and 10 to 23 from the preset, so actions needs only ten
    // values. The masks stay as they are; they are the same in every preset.
    record->mappings[i].actions = i < kAssignableMappingCount ? actions[i].get() : (*entries)[i].actions.get();
  }
  record->preset = preset;
  record->vibration_allowed = vibration_option;
  record->second_axis_option = second_axis_option;
  record->first_axis_option = first_axis_option;
}

void ApplyUserInputSettings(int32_t user, int32_t preset, GuestPtr<be_u32> mapping, uint8_t vibration_option,
                            uint8_t second_axis_option, uint8_t first_axis_option) {
  if (user != 0 && user != 1) return;
  if (preset < 0 || preset >= kInputPresetCount) {
    VELA_LOG("input", spdlog::level::warn, "ApplyUserInputSettings: user {} has preset {}, not one of the {}; using 0",
             user, preset, kInputPresetCount);
    // Only the preset falls back: the user's own ten actions and three options are still applied.
    preset = 0;
  }
  SetSourceMapping(user, preset, mapping, vibration_option, second_axis_option, first_axis_option);
}

}  // namespace korvend::tasks
