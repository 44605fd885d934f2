#pragma once
// The one way a console call reports failure: the reason goes to
// GetLastError and the call returns its failure value.

#include "platform/xapi/last_error.h"

#include <cstdint>

namespace korvend::xapi {

inline uint32_t FailWith(uint32_t error, uint32_t result = 0) {
  SetLastError(error);
  return result;
}

}  // namespace korvend::xapi
