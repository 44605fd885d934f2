#pragma once
// The device constant marks: which groups of four constant registers the
// device may send from its own copy. While the renderer owns the device it
// claims the groups it writes itself, so the device never sends stale copies
// of them; it gives them back before the device is released.

#include <cstdint>

namespace korvend::render {

// Mask bit 63 - g stands for group g of four registers.
constexpr uint64_t kVertexGroupsManaged = 0xFFFFFFFE00000000ull;  // groups 0..30
constexpr uint64_t kVertexGroupsDeviceSent = (1ull << 47) | (1ull << 38) | (1ull << 37) | (1ull << 34) | (1ull << 33);
constexpr uint64_t kPixelGroupsManaged = 0xFFE0000000000000ull;  // groups 0..10
constexpr uint64_t kPixelGroupsDeviceSent = (1ull << 60) | (1ull << 55) | (1ull << 54);

// On the device in `current_device`.
void ClaimShaderConstants();
void ReleaseShaderConstants();

}  // namespace korvend::render
