/*
 * Keeps the one SystemState record at a fixed guest address and gives the rest of the title read
 * access to single fields of it. Apart from setting the ready byte, the functions here change
 * nothing in the record.
 */
#include "game/core/system_state.h"

#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/xapi/performance_counter.h"

namespace korvend::core {

GuestGlobal<SystemState> gSystemState{"SystemState", PinnedAt{0x825B5E50}};

int64_t GetCurrentTime() {
  // The division drops the remainder: at 50 ticks per microsecond a counter of 5,149 gives 102.
  // The zero test also keeps it from dividing by 0.
  int64_t ticks_per_microsecond = gSystemState->ticks_per_microsecond;
  if (ticks_per_microsecond == 0) return 0;
  GuestStackScratch counter(sizeof(be_i64));
  xapi::QueryPerformanceCounter(GuestPtr<be_i64>(counter.address()));
  return *counter.as<be_i64>() / ticks_per_microsecond;
}

uint32_t GetRegionClass() { return gSystemState->region_class; }
uint32_t GetLanguageClass() { return gSystemState->language_class; }
uint32_t GetStartupValue() { return gSystemState->startup_value; }
uint8_t GetLayoutFlag() { return gSystemState->layout_flag; }
uint8_t IsSystemStateReady() { return gSystemState->ready; }
uint32_t GetProfileControlValue() { return gSystemState->profile_control_value; }
uint32_t GetProfileSecondValue() { return gSystemState->profile_second_value; }
uint8_t GetProfileFlagByte() { return gSystemState->profile_flag; }
uint8_t GetOptionSourceByte() { return gSystemState->option_source; }
void MarkSystemStateReady() { gSystemState->ready = 1; }

}  // namespace korvend::core
