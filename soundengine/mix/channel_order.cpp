/*
 * Copies one of sixteen fixed 8-byte rows to guest memory, picked by channel count and swap flag.
 */
#include "soundengine/mix/channel_order.h"

#include "generated/default/guest_pointer.h"

#include <array>
#include <cstring>

namespace korvend::soundengine {
namespace {

using Order = std::array<uint8_t, 8>;
// Short name that keeps the table columns aligned; a column is an output, its value the source
// channel.
constexpr uint8_t N = kNoSourceChannel;

// Rows by channel count 1..8.
constexpr std::array<Order, 8> kStraight = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 1, N, N, 0, 1},
    {0, 1, N, N, N, 2, N, N},
    {0, 1, 2, 3, N, N, N, N},
    {0, 1, 2, 3, N, 4, N, N},
    {0, 1, 2, 3, 4, 5, N, N},
    {0, 1, 2, 3, 4, 5, 6, N},
    {0, 1, 2, 3, 4, 5, 6, 7},
}};
// Same rows with the pairs exchanged. A channel without a partner stays put: with 7 channels,
// output 6 still takes source 6.
constexpr std::array<Order, 8> kSwapped = {{
    {0, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 1, 0, N, N, 1, 0},
    {1, 0, N, N, N, 2, N, N},
    {1, 0, 3, 2, N, N, N, N},
    {1, 0, 3, 2, N, 4, N, N},
    {1, 0, 3, 2, 4, 5, N, N},
    {1, 0, 3, 2, 4, 5, 6, N},
    {1, 0, 3, 2, 4, 5, 7, 6},
}};

}  // namespace

void BuildSourceChannelOrder(uint32_t channelCount, uint32_t table, uint8_t swap) {
  if (channelCount == 0u || channelCount > 8u) return;
  // Row 0 serves one channel, so 6 channels with swap set read row 5: 1, 0, 3, 2, 4, 5, N, N.
  const Order& order = (swap != 0u ? kSwapped : kStraight)[channelCount - 1u];
  std::memcpy(GuestRecord<uint8_t>(table), order.data(), order.size());
}

std::span<const GuestFunctionDef> ChannelOrderGuestFunctions() {
  static const GuestFunctionDef functions[] = {GUEST_FUNCTION(BuildSourceChannelOrder)};
  return functions;
}

}  // namespace korvend::soundengine
