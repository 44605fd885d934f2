#include "game/data/guest_lists.h"

#include "game/data/crc32.h"
#include "game/data/event_bus.h"
#include "game/data/file_layer.h"
#include "game/data/file_pool.h"
#include "game/data/image_constants.h"
#include "game/data/image_constants_archive.h"
#include "game/data/image_constants_files.h"
#include "game/data/stream_inflate.h"

namespace korvend::data {

std::span<GuestGlobalBase* const> DataGuestGlobals() {
  static GuestGlobalBase* const globals[] = {
      &gEventTable,
      &kLoadPathOwnerTag,
      &gCrc16Table,
      &gCrc32Table,
      &gCrcTablesReady,
      &gFileLayerTable,
      &gFileLayerLastError,
      &kAltPathSeparator,
      &kFileCacheParams,
      &kZlibVersionString,
      &gStreamInflateState,
      &gStreamInflateActive,
      &kPathSeparatorSet,
      &gFilePool,
  };
  return globals;
}

}  // namespace korvend::data
