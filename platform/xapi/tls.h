#pragma once
// Thread-local storage slots: 64 process-wide indices, each holding one 32-bit
// value per thread. A newly allocated slot reads 0 in every thread, including
// threads that had set a value in an earlier slot of that index.

#include <cstdint>

namespace korvend::xapi {

constexpr uint32_t kTlsSlotCount = 64;
constexpr uint32_t kTlsOutOfIndexes = 0xFFFFFFFF;

// The lowest free index, or kTlsOutOfIndexes with kErrorNoMoreItems.
uint32_t TlsAlloc();
// BOOL; kErrorInvalidParameter for an index that is not allocated.
uint32_t TlsFree(uint32_t index);
// The calling thread's value. Sets kErrorSuccess so that a stored 0 can be
// told from a failure (0 with kErrorInvalidParameter).
uint32_t TlsGetValue(uint32_t index);
// BOOL; kErrorInvalidParameter for an index that is not allocated.
uint32_t TlsSetValue(uint32_t index, uint32_t value);

}  // namespace korvend::xapi
