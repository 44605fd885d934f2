#pragma once
// The application's start-up and shutdown as lists of named steps, run in
// order. Each step notes in the log (category "core", debug) when it begins,
// so a start-up that stops somewhere shows where.

#include <span>
#include <string>
#include <string_view>

namespace korvend::core {

struct AppStep {
  const char* name;
  void (*run)();
};

// Logs "<phase>: <name>" before each step.
void RunAppSteps(std::span<const AppStep> steps, std::string_view phase);
// The names joined with ", ".
std::string AppStepNames(std::span<const AppStep> steps);

}  // namespace korvend::core
