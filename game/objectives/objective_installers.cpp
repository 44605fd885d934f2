/*
 * Maps an objective kind to the guest code address of its installer, through a constant table that
 * is built on the first call and only read after that.
 */
#include "game/objectives/objective_installers.h"

#include "game/objectives/objective_kind1.h"
#include "game/objectives/objective_kind2.h"
#include "game/objectives/objective_kind3.h"
#include "game/objectives/objective_kind4.h"
#include "game/objectives/objective_kind6.h"
#include "game/objectives/objective_kind7.h"
#include "game/objectives/objective_kind8.h"
#include "generated/default/function_table.h"

#include <array>

namespace korvend::objectives {

uint32_t ObjectiveInstallerFor(uint32_t kind) {
  static const std::array<uint32_t, kObjectiveInstallerCount> installers{
      0, GuestAddressOf<&InstallObjectiveKind1>(), GuestAddressOf<&InstallObjectiveKind2>(), GuestAddressOf<&InstallObjectiveKind3>(), GuestAddressOf<&InstallObjectiveKind4>(),
      GuestAddressOf<&InstallObjectiveKind5>(), GuestAddressOf<&InstallObjectiveKind6>(),
      GuestAddressOf<&InstallObjectiveKind7>(),
      GuestAddressOf<&InstallObjectiveKind8>()};
  // The kind is unsigned, so one bound check is enough: 8 gives the last entry, 9 gives 0.
  return kind < installers.size() ? installers[kind] : 0u;
}

}  // namespace korvend::objectives
