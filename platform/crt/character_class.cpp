/*
 * Plain range comparisons, so negative and large arguments simply give 0.
 */
#include "platform/crt/character_class.h"

namespace korvend::crt {

int32_t isprint(int32_t c) { return c >= 0x20 && c <= 0x7E ? 1 : 0; }

int32_t isdigit(int32_t c) { return c >= '0' && c <= '9' ? 1 : 0; }

}  // namespace korvend::crt
