/*
 * Answers a root index with the guest address of a constant text, or null.
 */
#include "game/services/search_root.h"

#include "game/data/image_constants_loader.h"

namespace korvend::services {

uint32_t GetSearchRoot(uint32_t index) { return index == 0 ? data::kLoaderSearchRootText.address() : 0u; }

}  // namespace korvend::services
