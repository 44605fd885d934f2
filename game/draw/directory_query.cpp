/*
 * Looks a name up in the loaded directory data, and answers -1 without asking the loader when no
 * request is recorded.
 */
#include "game/draw/directory_query.h"

#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/draw/asset_slots.h"

namespace korvend::draw {

int32_t QueryDirectoryFile(uint32_t name) {
  uint32_t request = gDrawAssetModule->directory_request;
  if (request == 0) return -1;
  return data::LookupNameDirectory(data::GetLoadRequestData(request), name, -1);
}

}  // namespace korvend::draw
