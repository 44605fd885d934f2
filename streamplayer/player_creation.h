#pragma once
// Creating a stream player inside a block of the caller's memory and
// releasing it again. The block holds the channels' half-buffers, the read
// buffer and the name buffer; the library objects that play from them are
// made in a fixed order, and a creation that fails part way is undone by
// the release path.

#include <cstdint>

namespace korvend::streamplayer {

inline constexpr uint32_t kChannelAreaBytes = 16576;  // two halves of 8,192 bytes, each with 96 extra
inline constexpr uint32_t kHalfBytes = 8192;
inline constexpr uint32_t kHalfStride = 8288;
inline constexpr uint32_t kChannelTargetBytes = 16384;
inline constexpr uint32_t kChannelTargetExtra = 192;
inline constexpr uint32_t kReadTargetExtra = 36;
// The read target's extra bytes and the name buffer that follow the read buffer.
inline constexpr int32_t kReadBufferTail = 292;
// The image word with the share of the read buffer that, once free, is read again.
inline constexpr uint32_t kStreamReadFactorAddress = 0x82027150;

uint32_t CreatePlayer(int32_t channels, uint32_t memory, int32_t size);
uint32_t CreatePlayerRecord(int32_t channels, uint32_t memory, int32_t size);
void ReleasePlayer(uint32_t handle);
void ReleasePlayerRecord(uint32_t handle);
void ReleaseAllPlayers();

}  // namespace korvend::streamplayer
