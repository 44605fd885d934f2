/*
 * Gives the result boards a common start and a common end of pass. A kind installs its handlers,
 * begins its body in init, and in each update lowers the countdowns first and checks for the end
 * last.
 */
#include "game/figures/activities/result_board_kinds.h"

#include "game/figures/activities/activity_kinds.h"
#include "game/figures/activities/activity_result_tally.h"
#include "game/player/player_records.h"

#include <cstring>

namespace korvend::figures {
namespace {

void CountDown(be_i32& counter) {
  if (counter.get() > 0) counter = counter.get() - 1;
}

}  // namespace

uint32_t InstallActivityKind(uint32_t entry, uint32_t init, uint32_t update, uint32_t exit, uint32_t draw) {
  if (entry == 0u) return 0;
  Task47Entry& e = *GuestRecord<Task47Entry>(entry);
  e.init = init;
  e.update = update;
  e.exit = exit;
  e.draw = draw;
  return 1;
}

uint32_t BeginResultBoard(uint32_t entry) {
  const uint32_t body = ActivityBodyOf(entry);
  ActivityBody& b = *GuestRecord<ActivityBody>(body);
  std::memset(static_cast<void*>(&b), 0, sizeof(ActivityBody));
  // Player and key are written after the clear, which would wipe them.
  b.player = player::PlayerGetId();
  b.key = GuestRecord<Task47Entry>(entry)->key.get();
  SelectActivityMode(body);
  TallyActivityResults(body);
  return body;
}

void StepResultCountdowns(ActivityBody& body) {
  CountDown(body.lifetime);
  CountDown(body.delay);
}

void EndResultBoardPass(uint32_t entry, float ending_at) {
  ActivityBody& b = *GuestRecord<ActivityBody>(ActivityBodyOf(entry));
  // Reaching the threshold counts: with 30, a lifetime of 31 leaves the flag alone and 30 sets it.
  // Nothing here takes it back.
  if (!(static_cast<float>(b.lifetime.get()) > ending_at)) b.ending = 1;
  if (b.lifetime.get() <= 0) {
    Task47Entry& e = *GuestRecord<Task47Entry>(entry);
    e.state = e.state.get() | kTask47Ending;
  }
}

}  // namespace korvend::figures
