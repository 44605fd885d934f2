/*
 * Answers protection queries by handing the guest address to the kernel layer.
 */
#include "platform/xapi/memory_protect.h"

#include "platform/kernel/memory_protect.h"

namespace korvend::xapi {

uint32_t XQueryMemoryProtect(uint32_t address) { return kernel::MmQueryAddressProtect(address); }

}  // namespace korvend::xapi
