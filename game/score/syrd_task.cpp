/*
 * Each update ages the two timers, empties the outgoing word and lets the receive step act first;
 * the send step runs only if that word is still 0, as there is room for one word an update. The
 * receive side goes from idle through start, arm and collect to check, and a failure goes to retry
 * until the attempts run out. The send side walks header, data and trailer, one byte per word.
 * States persist in the work record, while the request bytes last for a single update.
 */
#include "game/score/syrd_task.h"

#include "game/data/crc32.h"
#include "game/render/frame_record_access.h"
#include "game/score/image_constants_results.h"
#include "game/score/ranking_merge.h"
#include "game/settings/save_image.h"
#include "game/tasks/frame_timer.h"
#include "game/tasks/task_manager.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>

namespace korvend::score {
namespace {

// Opcode in the top 8 bits, index in the middle 16, payload in the low 8: opcode 0x11, index 5 and
// byte 0xAB make 0x110005AB.
uint32_t LinkWord(uint32_t opcode, int32_t index, uint32_t byte) {
  return opcode << 24 | (static_cast<uint32_t>(index) & 0xFFFF) << 8 | (byte & 0xFF);
}

uint32_t TableCrc(const RankingTable& table) { return data::Crc32(GuestPtrTo(&table).address(), sizeof(table)); }

bool AllMarked(const uint8_t* marks, size_t count) {
  return std::all_of(marks, marks + count, [](uint8_t mark) { return mark == 1; });
}

// Old marks must go, or bytes from an earlier attempt would count as received. The table itself is
// not cleared, since it is read only after its bytes are marked again. The arm word takes this
// update's slot, so the sender waits.
void Arm(SyrdWork& w) {
  std::memset(w.data_marks, 0, sizeof(w.data_marks));
  std::memset(w.header_marks, 0, sizeof(w.header_marks));
  std::memset(w.trailer_marks, 0, sizeof(w.trailer_marks));
  w.receipt_flags = 0;
  w.outgoing = kSyrdArmWord;
  w.receive_timeout = tasks::ScaleByFrameFactorToInt(*kSyrdCollectionTimeout);
  w.receive_state = kReceiveCollect;
}

void Collect(SyrdWork& w) {
  // A flag once set is kept until the next arming, so a finished part is not scanned again.
  uint32_t flags = w.receipt_flags;
  if ((flags & kReceivedData) == 0 && AllMarked(w.data_marks, sizeof(w.data_marks))) flags |= kReceivedData;
  if ((flags & kReceivedHeader) == 0 && AllMarked(w.header_marks, sizeof(w.header_marks))) flags |= kReceivedHeader;
  if ((flags & kReceivedTrailer) == 0 && AllMarked(w.trailer_marks, sizeof(w.trailer_marks))) flags |= kReceivedTrailer;
  w.receipt_flags = flags;
  if (flags == (kReceivedData | kReceivedHeader | kReceivedTrailer)) {
    w.receive_state = kReceiveCheck;
    return;
  }
  // The order matters: completion is tested first, so a table finished on the last tick is still
  // checked, and a keep-alive renews the timeout before the expiry test below.
  if (w.keep_alive != 0) w.receive_timeout = tasks::ScaleByFrameFactorToInt(*kSyrdKeepAliveTimeout);
  if (w.receive_timeout <= 0) w.receive_state = kReceiveRetry;
}

// A table whose checksums agree and whose entries are all ones the ranking
// code could have stored is merged into block B; anything else is retried.
void Check(SyrdWork& w) {
  // The checksum is computed over the table as it was received, and both transmitted copies have
  // to equal it, so damage to the table or to either copy leads to a retry.
  const uint32_t crc = TableCrc(w.received);
  if (crc != w.received_header_crc || w.received_trailer_crc != w.received_header_crc) {
    w.receive_state = kReceiveRetry;
    return;
  }
  if (!IsValidRankingTable(w.received)) {
    VELA_LOG("score", spdlog::level::warn, "'SYRD': received ranking table (crc {:#010x}) holds an invalid entry", crc);
    w.receive_state = kReceiveRetry;
    return;
  }
  GuestStackScratch scratch(sizeof(RankingBlock));
  settings::CopySaveBlockB(scratch.address());
  RankingBlock& block = *scratch.as<RankingBlock>();
  const int32_t taken = MergeRankingTables(block.two_player, w.received);
  // Computed after the merge and from the word behind the checksum on, so that the stored value
  // covers the new table but not itself.
  block.crc = data::Crc32(scratch.address() + sizeof(be_u32), sizeof(RankingBlock) - sizeof(be_u32));
  settings::StoreSaveBlockB(scratch.address());
  // The block is stored either way, but the save image is finalized only when the merge took
  // something.
  if (taken > 0) settings::FinalizeSaveImage();
  w.receive_state = kReceiveDone;
}

// Sends the most significant byte first: 0x12345678 goes out as 0x12, 0x34, 0x56, 0x78 for index 0
// to 3, then the state moves on to `after`.
void EmitCrcByte(SyrdWork& w, uint32_t opcode, SyrdSendState after) {
  const int32_t index = w.send_index;
  w.outgoing = LinkWord(opcode, index, w.send_crc >> (24 - 8 * index));
  w.send_index = index + 1;
  if (index + 1 >= 4) w.send_state = after;
}

}  // namespace

uint32_t CreateSyrdTask() {
  const tasks::TaskPtr record = tasks::CreateTaggedTask(kSyrdTag, sizeof(SyrdWork), kSyrdTaskGroup);
  if (!record) {
    VELA_LOG("score", spdlog::level::err, "CreateSyrdTask: no task record for 'SYRD'");
    return 0;
  }
  // This is the address of a do-nothing handler for the last two slots, not a zero.
  const uint32_t null = GuestAddressOf<&tasks::NullTaskHandler>();
  tasks::SetTaskHandlers(record, GuestAddressOf<&InitSyrdTask>(), GuestAddressOf<&UpdateSyrdTask>(), null, null);
  return 1;
}

void InitSyrdTask(SyrdWorkPtr work) {
  // Zero is the idle state of both machines, so only the delay before the first cycle needs a
  // value.
  std::memset(static_cast<void*>(work.get()), 0, sizeof(SyrdWork));
  work->cycle_countdown = tasks::ScaleByFrameFactorToInt(*kSyrdFirstCycleDelay);
}

void UpdateSyrdTask(SyrdWorkPtr work) {
  SyrdWork& w = *work;
  if (w.receive_timeout > 0) w.receive_timeout = w.receive_timeout - 1;
  if (w.cycle_countdown > 0) w.cycle_countdown = w.cycle_countdown - 1;
  w.outgoing = 0;
  if (render::TestFrameRecordOrAppMode() == 0) {
    if (w.suspend == 0) RunSyrdReceiveStep(work);
    if (w.outgoing == 0) RunSyrdSendStep(work);
  }
  // Cleared even when the mode test above skipped both steps, so a request raised during that time
  // is dropped, not postponed.
  w.restart = 0;
  w.keep_alive = 0;
  w.suspend = 0;
  w.hold = 0;
}

void RunSyrdReceiveStep(SyrdWorkPtr work) {
  SyrdWork& w = *work;
  // Hold comes before restart and freezes the state, but the timers have already been aged in
  // UpdateSyrdTask. A restart raised in the same update is lost.
  if (w.hold != 0) {
    w.outgoing = kSyrdHoldWord;
    return;
  }
  if (w.restart != 0) w.receive_state = kReceiveStart;
  switch (static_cast<int32_t>(w.receive_state)) {
    case kReceiveIdle:
      if (w.cycle_countdown <= 0) w.receive_state = kReceiveStart;
      return;
    // Only a fresh cycle refills the attempts. A retry enters at the arm state below, otherwise
    // the count would never run out.
    case kReceiveStart:
      w.retries_left = kSyrdAttempts;
      [[fallthrough]];
    case kReceiveArm:
      Arm(w);
      return;
    case kReceiveCollect:
      Collect(w);
      return;
    case kReceiveCheck:
      Check(w);
      return;
    case kReceiveRetry:
      // Counting 5, 4, 3, 2, 1 while armed, the cycle arms five times at most; the fifth failure
      // brings 0 and ends it.
      w.retries_left = w.retries_left - 1;
      w.receive_state = w.retries_left > 0 ? kReceiveArm : kReceiveDone;
      return;
    case kReceiveDone:
      w.cycle_countdown = tasks::ScaleByFrameFactorToInt(*kSyrdCyclePeriod);
      w.receive_state = kReceiveIdle;
      return;
    default:
      return;
  }
}

void RunSyrdSendStep(SyrdWorkPtr work) {
  SyrdWork& w = *work;
  GuestStackScratch scratch(sizeof(RankingBlock));
  // The block is copied anew for each word, so a ranking change in mid-stream shows up in the
  // bytes still to be sent.
  settings::CopySaveBlockB(scratch.address());
  const RankingTable& table = scratch.as<RankingBlock>()->two_player;
  switch (static_cast<int32_t>(w.send_state)) {
    case kSendStart:
      w.outgoing = 0;
      w.send_state = kSendHeaderStart;
      return;
    case kSendHeaderStart:
      w.send_crc = TableCrc(table);
      w.send_index = 0;
      w.send_state = kSendHeader;
      [[fallthrough]];
    case kSendHeader:
      EmitCrcByte(w, kSyrdHeaderOpcode, kSendDataStart);
      return;
    case kSendDataStart:
      w.send_index = 0;
      w.send_state = kSendData;
      [[fallthrough]];
    case kSendData: {
      const int32_t index = w.send_index;
      // The index runs through the 800 bytes of the table, one an update, and fits the word's
      // 16-bit index field.
      w.outgoing = LinkWord(kSyrdDataOpcode, index, reinterpret_cast<const uint8_t*>(&table)[index]);
      w.send_index = index + 1;
      if (index + 1 >= static_cast<int32_t>(sizeof(RankingTable))) w.send_state = kSendTrailerStart;
      return;
    }
    case kSendTrailerStart:
      // Taken again rather than reused from the header: if the table changed during the stream the
      // two checksums differ, and a receiver applying Check turns the mixture down.
      w.send_crc = TableCrc(table);
      w.send_index = 0;
      w.send_state = kSendTrailer;
      [[fallthrough]];
    case kSendTrailer:
      EmitCrcByte(w, kSyrdTrailerOpcode, kSendEnd);
      return;
    case kSendEnd:
      w.outgoing = kSyrdEndWord;
      w.send_state = kSendIdle;
      return;
    default:
      w.outgoing = 0;
      return;
  }
}

}  // namespace korvend::score
