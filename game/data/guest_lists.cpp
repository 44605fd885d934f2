/*
 * Gathers the area's guest-visible functions and globals from their modules into two tables and
 * hands them out as spans. Both tables are static locals, so a span stays valid after the call and
 * repeated calls return the same storage. The functions and the globals are listed separately and
 * do not depend on each other.
 */
#include "game/data/guest_lists.h"

#include "game/data/startup_tables.h"
#include "game/data/load_request.h"
#include "game/data/crc32.h"
#include "game/data/event_bus.h"
#include "game/data/file_layer.h"
#include "game/data/file_pool.h"
#include "game/data/file_pool_global.h"
#include "game/data/image_constants.h"
#include "game/data/image_constants_archive.h"
#include "game/data/image_constants_files.h"
#include "game/data/image_constants_loader.h"
#include "game/data/name_directory.h"
#include "game/data/resource_loader.h"
#include "game/data/scene_package_relocation.h"
#include "game/data/stream_inflate.h"

namespace korvend::data {

std::span<const GuestFunctionDef> DataGuestFunctions() {
  // Entries with an address tie a function to that place in the title; OnDirectoryLoaded is listed
  // without one. ReleaseFilePoolGlobals belongs here too, as ConstructFilePoolGlobals passes its
  // guest address to atexit.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82160F68, BuildStartupMap),
      GUEST_FUNCTION_AT(0x82161D40, BuildStartupTable),
      GUEST_FUNCTION_AT(0x824F9DB8, ConstructFilePoolGlobals),
      GUEST_FUNCTION_AT(0x82144878, InitLoadRequest),
      GUEST_FUNCTION_AT(0x82146240, ReleaseLoadRequest),
      GUEST_FUNCTION_AT(0x82134C48, ConstructFilePool),
      GUEST_FUNCTION_AT(0x82134EE0, DestroyFilePool),
      GUEST_FUNCTION_AT(0x82500CD0, ReleaseFilePoolGlobals),
      GUEST_FUNCTION(OnDirectoryLoaded),
      GUEST_FUNCTION_AT(0x8217E670, RelocateLoadedBlock),
  };
  return functions;
}

std::span<GuestGlobalBase* const> DataGuestGlobals() {
  // Only addresses are stored, so building the table reads none of the globals and does not depend
  // on their contents.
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
      &gFilePoolLoadRequest,
      &gResourceLoaderStorage,
      &gLoaderActivity,
      &gLoaderAddress,
      &gLoaderAcquisitions,
      &kLoaderSearchRootText,
      &kPathCleanupPair,
      &kMovedDataOwnerTag,
      &kResolvedNameOwnerTag,
      &kArchiveNameOwnerTag,
      &kInflateOutputOwnerTag,
      &kStagingBufferOwnerTag,
      &kLoaderFailureMessage,
      &kLoaderFailureType,
  };
  return globals;
}

}  // namespace korvend::data
