/*
 * Keeps one error code per thread, so a failure on one thread never shows on another.
 */
#include "platform/xapi/last_error.h"

namespace korvend::xapi {
namespace {

thread_local uint32_t t_last_error = kErrorSuccess;

}  // namespace

uint32_t GetLastError() { return t_last_error; }

void SetLastError(uint32_t error) { t_last_error = error; }

}  // namespace korvend::xapi
