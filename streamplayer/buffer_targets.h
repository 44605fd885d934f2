#pragma once
// Buffer targets: a pool of 384 objects, each over a (memory, size) pair of
// committed guest memory that reads fill from its start. Class table slots:
// 3 release, 5 reset (both positions 0), 9 position (argument 1 the read
// position, else the write position), 10 fill word (argument 0 the memory,
// 1 the size), 11 write (advance the write position by bytes, at most to the
// size; result the new position), 12 read (the same for the read position,
// at most to the write position).

#include "generated/default/guest_global.h"

#include <cstdint>
#include <span>

namespace korvend::streamplayer {

inline constexpr uint32_t kTargetRelease = 3;
inline constexpr uint32_t kTargetReset = 5;
inline constexpr uint32_t kTargetPosition = 9;
inline constexpr uint32_t kTargetFillWord = 10;
inline constexpr uint32_t kTargetWrite = 11;
inline constexpr uint32_t kTargetRead = 12;

void StartBufferTargetPool();
void StopBufferTargetPool();
// 0 for a full pool, a zero size or memory not wholly committed.
uint32_t CreateBufferTarget(uint32_t memory, uint32_t size, uint32_t extra);

void ReleaseBufferTarget(uint32_t target);
void ResetBufferTarget(uint32_t target);
uint32_t GetBufferTargetPosition(uint32_t target, uint32_t which);
uint32_t GetBufferTargetFillWord(uint32_t target, uint32_t which);
uint32_t WriteBufferTarget(uint32_t target, uint32_t bytes);
uint32_t ReadBufferTarget(uint32_t target, uint32_t bytes);
uint32_t BufferTargetsInUse();
uint32_t BufferTargetClassTable();

std::span<GuestGlobalBase* const> BufferTargetGuestGlobals();

}  // namespace korvend::streamplayer
