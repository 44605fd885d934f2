/*
 * Runs a list of named steps in order, or joins their names into one string.
 */
#include "game/core/app_steps.h"

#include "platform/runtime/logging.h"

namespace korvend::core {

void RunAppSteps(std::span<const AppStep> steps, std::string_view phase) {
  for (const AppStep& step : steps) {
    VELA_LOG("core", spdlog::level::debug, "{}: {}", phase, step.name);
    step.run();
  }
}

std::string AppStepNames(std::span<const AppStep> steps) {
  std::string names;
  for (const AppStep& step : steps) {
    // Waits until the string holds something, so an empty list gives an empty string.
    if (!names.empty()) names += ", ";
    names += step.name;
  }
  return names;
}

}  // namespace korvend::core
