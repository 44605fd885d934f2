/*
 * Creates a load request for a directory file and returns it whether or not the loader took it, so
 * the caller has a request to destroy in both cases.
 */
#include "game/data/file_load_request.h"

#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/memory/memory_api.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"

namespace korvend::data {

uint32_t CreateFileLoadRequest(uint32_t name) {
  uint32_t request = core::OperatorNew(sizeof(LoadRequest));
  InitLoadRequest(request);
  if (!SubmitLoadRequest(request, name, kLoadDefaultHeap)) {
    VELA_LOG("data", spdlog::level::err, "directory file \"{}\" not requested: the loader refused it",
             name != 0 ? ReadGuestString(name) : std::string_view("(no name)"));
    return request;
  }
  // Reached only for an accepted request; a refused one is returned above without this callback.
  SetLoadRequestCallback(request, kLoadCallbackCompletion, GuestAddressOf<&OnDirectoryLoaded>(), request);
  return request;
}

}  // namespace korvend::data
