/*
 * Formats the failure text from two guest strings, the path and the reason, and keeps path and
 * reason as host copies for callers.
 */
#include "game/data/loader_failure.h"

#include "game/data/image_constants_loader.h"
#include "generated/default/guest_string.h"

#include <fmt/format.h>

namespace korvend::data {
namespace {

std::string Describe(const std::string& path, const std::string& reason) {
  return fmt::format("{}: {} while loading \"{}\": {}", ReadGuestString(kLoaderFailureType.address()),
                     ReadGuestString(kLoaderFailureMessage.address()), path, reason);
}

}  // namespace

// Describe uses the parameters because path_ and reason_ are initialised after the base.
LoaderFailure::LoaderFailure(const std::string& path, const std::string& reason)
    : std::runtime_error(Describe(path, reason)), path_(path), reason_(reason) {}

}  // namespace korvend::data
