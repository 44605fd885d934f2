#pragma once
// Character classes of the C locale. Arguments outside 0..255 (EOF among
// them) belong to no class. Results are 1 or 0.

#include <cstdint>

namespace korvend::crt {

int32_t isprint(int32_t c);  // 0x20 (space) to 0x7E
int32_t isdigit(int32_t c);  // '0' to '9'

}  // namespace korvend::crt
