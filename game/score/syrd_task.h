#pragma once
// The boot task 'SYRD', the save block copy: it exchanges the two-player
// ranking table of save block B with a linked peer, one 32-bit link word an
// update. The send side streams the local table framed by its CRC-32; the
// receive side runs timed collection cycles with retries and merges a
// received table that passes its checks. Nothing in this system carries
// link words, so the sender stays idle and every cycle times out.

#include "game/score/ranking_table.h"
#include "game/tasks/task_record.h"
#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::score {

inline constexpr uint32_t kSyrdTag = tasks::MakeTaskTag("SYRD");
inline constexpr int32_t kSyrdTaskGroup = 6;

inline constexpr uint32_t kSyrdHeaderOpcode = 0x22;
inline constexpr uint32_t kSyrdDataOpcode = 0x11;
inline constexpr uint32_t kSyrdTrailerOpcode = 0x33;
inline constexpr uint32_t kSyrdEndWord = 0xFF000000;
inline constexpr uint32_t kSyrdArmWord = 0x88000000;
inline constexpr uint32_t kSyrdHoldWord = 0xEE000000;
inline constexpr int32_t kSyrdAttempts = 5;

enum SyrdSendState : int32_t {
  kSendIdle = 0, kSendStart, kSendHeaderStart, kSendHeader, kSendDataStart, kSendData, kSendTrailerStart,
  kSendTrailer, kSendEnd,
};
enum SyrdReceiveState : int32_t {
  kReceiveIdle = 0, kReceiveStart, kReceiveArm, kReceiveCollect, kReceiveCheck, kReceiveRetry, kReceiveDone,
};
// Receipt flags.
inline constexpr uint32_t kReceivedData = 0x1;
inline constexpr uint32_t kReceivedHeader = 0x2;
inline constexpr uint32_t kReceivedTrailer = 0x4;

struct SyrdWork {
  be_i32 send_index;
  be_u32 send_crc;
  be_i32 send_state;     // SyrdSendState
  be_i32 receive_state;  // SyrdReceiveState
  be_u32 receipt_flags;
  be_i32 receive_timeout;
  be_i32 retries_left;
  be_i32 cycle_countdown;
  uint8_t suspend;  // one-update requests: cleared at the end of each update
  uint8_t hold;
  RankingTable received;
  uint8_t pad_834[2];
  be_u32 received_header_crc;
  be_u32 received_trailer_crc;
  uint8_t data_marks[sizeof(RankingTable)];
  uint8_t header_marks[4];
  uint8_t trailer_marks[4];
  uint8_t restart;
  uint8_t keep_alive;
  uint8_t pad_1654[2];
  be_u32 outgoing;  // the word sent in this update; 0 nothing
  uint8_t pad_1660[4];
};
KORVEND_RECORD_SIZE(SyrdWork, 1664);
KORVEND_FIELD_AT(SyrdWork, suspend, 32);
KORVEND_FIELD_AT(SyrdWork, hold, 33);
KORVEND_FIELD_AT(SyrdWork, received, 34);
KORVEND_FIELD_AT(SyrdWork, received_header_crc, 836);
KORVEND_FIELD_AT(SyrdWork, data_marks, 844);
KORVEND_FIELD_AT(SyrdWork, restart, 1652);
KORVEND_FIELD_AT(SyrdWork, outgoing, 1656);
using SyrdWorkPtr = GuestPtr<SyrdWork>;

// 1 when made, 0 (logged) when the pool refused it.
uint32_t CreateSyrdTask();
void InitSyrdTask(SyrdWorkPtr work);
void UpdateSyrdTask(SyrdWorkPtr work);
void RunSyrdReceiveStep(SyrdWorkPtr work);
void RunSyrdSendStep(SyrdWorkPtr work);

}  // namespace korvend::score
