/*
 * Turns a failed allocation into a C++ exception for the caller.
 */
#include "platform/crt/out_of_memory.h"

#include <new>

namespace korvend::crt {

void ThrowOutOfMemory() { throw std::bad_alloc(); }

}  // namespace korvend::crt
