#pragma once
// A name directory file loaded on its own request: the request is made on
// the heap, submitted and given the directory's completion callback, which
// checks and converts the block once it has arrived.

#include <cstdint>

namespace korvend::data {

// A new request loading `name` into heap 4, with OnDirectoryLoaded as its
// completion callback; the caller owns it (DestroyLoadRequest). A request
// the loader refused is returned idle and logged: it never holds data.
uint32_t CreateFileLoadRequest(uint32_t name);

}  // namespace korvend::data
