#pragma once
// The console-derived values that every part of the title leans on: the
// SystemState record (region, language, profile-derived values, the ready
// byte), the microsecond clock and the localised texts. The platform's
// start-up fills most of the record; this module owns its getters.

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::core {

struct SystemState {
  be_i64 ticks_per_microsecond;  // performance-counter frequency / 1,000,000; 0 until set
  be_u32 region_class;           // 1: region code 0xFF, 0: 0x101, 2: any other
  be_u32 language_class;         // 0: console language 2, 1: any other
  be_u32 startup_value;
  uint8_t layout_flag;  // selects the text variants of ids 0..38; nothing sets it
  uint8_t platform_15[3];
  uint8_t ready;
  uint8_t pad_19[3];
  be_u32 profile_control_value;
  be_u32 profile_second_value;
  uint8_t profile_flag;
  uint8_t platform_25;
  uint8_t online_connection;
  uint8_t platform_27;
  uint8_t option_source;  // the media-player byte: 1 while the user's own music plays
  uint8_t platform_29[3];
  // The platform layer's fields (game/services).
  be_u32 platform_listener;  // -1: none
  be_u32 remembered_device[4];
  uint8_t remembered_confirmed[4];
  uint8_t invite_queue[0x20];  // services::OnlineList
  uint8_t invite_in_progress;
  uint8_t pad_65[3];
};
KORVEND_RECORD_SIZE(SystemState, 0x68);
KORVEND_FIELD_AT(SystemState, region_class, 0x08);
KORVEND_FIELD_AT(SystemState, language_class, 0x0C);
KORVEND_FIELD_AT(SystemState, startup_value, 0x10);
KORVEND_FIELD_AT(SystemState, layout_flag, 0x14);
KORVEND_FIELD_AT(SystemState, ready, 0x18);
KORVEND_FIELD_AT(SystemState, profile_control_value, 0x1C);
KORVEND_FIELD_AT(SystemState, profile_second_value, 0x20);
KORVEND_FIELD_AT(SystemState, profile_flag, 0x24);
KORVEND_FIELD_AT(SystemState, online_connection, 0x26);
KORVEND_FIELD_AT(SystemState, option_source, 0x28);
KORVEND_FIELD_AT(SystemState, platform_listener, 0x2C);
KORVEND_FIELD_AT(SystemState, remembered_device, 0x30);
KORVEND_FIELD_AT(SystemState, remembered_confirmed, 0x40);
KORVEND_FIELD_AT(SystemState, invite_queue, 0x44);
KORVEND_FIELD_AT(SystemState, invite_in_progress, 0x64);

extern GuestGlobal<SystemState> gSystemState;  // 0x825B5E50

// Microseconds of the performance counter, the time base of every timing in
// the title; 0 while the time base is 0. Callers that store it keep the low
// 32 bits.
int64_t GetCurrentTime();

uint32_t GetRegionClass();
uint32_t GetLanguageClass();
uint32_t GetStartupValue();
uint8_t GetLayoutFlag();
uint8_t IsSystemStateReady();
uint32_t GetProfileControlValue();
uint32_t GetProfileSecondValue();
uint8_t GetProfileFlagByte();
uint8_t GetOptionSourceByte();
void MarkSystemStateReady();

// The guest address of the zero-terminated text of message `id` (0..817), or
// 0 before the text file is loaded and for any other id. While the layout
// flag is clear, ids 0..38 give the texts of ids 39..77.
uint32_t GetLocalizedText(int32_t id);

}  // namespace korvend::core
