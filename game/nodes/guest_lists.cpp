#include "game/nodes/guest_lists.h"

#include "game/nodes/node_manager_task.h"

namespace korvend::nodes {

std::span<const GuestFunctionDef> NodesGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x821C8138, CreateNodeManagerTask),
      GUEST_FUNCTION(InitNodeManagerTask),
      GUEST_FUNCTION(UpdateNodeManagerTask),
  };
  return functions;
}

}  // namespace korvend::nodes
