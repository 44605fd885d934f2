/*
 * Joins the lists of the separate global groups into one list of globals and one of functions.
 * Each is built on the first call and kept, so later calls return a view of the same storage.
 */
#include "game/globals/guest_lists.h"

#include "game/globals/initialiser_table.h"
#include "game/globals/load_request_rows.h"
#include "game/globals/object_rows.h"
#include "game/globals/param_set_table.h"
#include "game/globals/service_manager_holders.h"
#include "game/globals/start_value_fillers.h"

#include <vector>

namespace korvend::globals {
namespace {

template <typename T, typename... Lists>
std::vector<T> Joined(Lists... lists) {
  // The fold over the comma operator appends from left to right, so the result keeps the argument
  // order and does not drop duplicates.
  std::vector<T> joined;
  (joined.insert(joined.end(), lists.begin(), lists.end()), ...);
  return joined;
}

}  // namespace

std::span<GuestGlobalBase* const> GlobalsGuestGlobals() {
  static GuestGlobalBase* const table[] = {&kInitialiserTable};
  // Static, because the returned span only points into the vector.
  static const std::vector<GuestGlobalBase*> globals = Joined<GuestGlobalBase*>(
      std::span<GuestGlobalBase* const>(table), ServiceManagerHolderGlobals(), LoadRequestRowGlobals(),
      ObjectRowGlobals(), FillerGlobals(), ParamSetGlobals());
  return globals;
}

std::span<const GuestFunctionDef> GlobalsGuestFunctions() {
  static const std::vector<GuestFunctionDef> functions =
      Joined<GuestFunctionDef>(ServiceManagerHolderFunctions(), LoadRequestRowFunctions(), ObjectRowFunctions(),
                               FillerFunctions(), ParamSetFunctions());
  return functions;
}

}  // namespace korvend::globals
