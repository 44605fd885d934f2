#pragma once
// The data-search roots the loader looks for files under.

#include <cstdint>

namespace korvend::services {

// The guest text of root `index`: index 0 is LoaderSearchRootText, every other
// index gives 0.
uint32_t GetSearchRoot(uint32_t index);

}  // namespace korvend::services
