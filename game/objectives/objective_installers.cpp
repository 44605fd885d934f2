#include "game/objectives/objective_installers.h"

#include <array>

namespace korvend::objectives {
namespace {

// No kind has its family yet: every entry takes no installer.
constexpr std::array<uint32_t, kObjectiveInstallerCount> kInstallers{};

}  // namespace

uint32_t ObjectiveInstallerFor(uint32_t kind) { return kind < kInstallers.size() ? kInstallers[kind] : 0u; }

}  // namespace korvend::objectives
