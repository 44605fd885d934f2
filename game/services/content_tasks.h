#pragma once
// The save-content operations of the platform layer: one read or write of a
// profile's saved settings at a time, each started by the game and finished
// on the main thread in a later frame (StepContentTasks), where a read calls
// the game's completion routine.
//
// Built only as far as the settings need: one framed file per profile
// through the user content files; no content packages, devices, storage
// prompts or messages, and no online layer (award bits are not kept).

#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::services {

// The frame around a saved payload, as it lies in the file.
constexpr uint32_t kContentFormatId = 100;
constexpr uint32_t kSaveContentVersion = 0x20090909;

struct ContentFileHeader {
  be_u32 format_id;     // kContentFormatId
  be_u32 data_version;  // kSaveContentVersion
  be_u32 payload_crc;   // standard CRC-32 (with the final complement)
  be_u32 payload_size;
};
KORVEND_RECORD_SIZE(ContentFileHeader, 16);
KORVEND_FIELD_AT(ContentFileHeader, payload_crc, 8);
KORVEND_FIELD_AT(ContentFileHeader, payload_size, 12);

// The routine a read's result passes through (handed over by the settings).
extern GuestGlobal<be_u32> gContentResultFilter;  // 0x825B6C68

// Starts writing `size` bytes from `payload` as the saved content of `user`;
// the bytes are copied now, so the caller may change or reuse them at once.
// 1 when started; 0 (logged) while another operation runs, for a user
// outside 0..3 or an empty payload. `flag` selects nothing here.
uint32_t StartUserContentSave(uint32_t user, uint32_t payload, uint32_t size, uint8_t flag);
// Starts reading the saved content of `user` into `buffer` (at most `size`
// bytes). `completion`(ok, publish) is called in a later frame: ok only when
// the buffer was filled from a file whose length, header and checksum held,
// and then publish too. 1 when started, else 0 (logged). `option` and `flag`
// select nothing here.
uint32_t StartUserContentLoad(uint32_t user, uint32_t buffer, uint32_t size, uint32_t completion, uint8_t option,
                              uint8_t flag);
// Writes settings block A for `user`, `payload_size` bytes of it.
uint32_t StartSaveContentTask(uint32_t user, uint32_t payload_size);
// True unless an operation was started and has not finished.
bool IsContentTaskIdle();
void SetContentResultFilter(uint32_t routine);

// Once per frame: finishes the operation started in an earlier frame.
void StepContentTasks();

// The two words of the settings' content record: 1 and 0.
void InitSettingsRecordC(uint32_t record);
// Once per frame: closes a system interface request that has finished.
void PollSystemUiRequest();
// No online layer keeps awards: logs and stores nothing.
void PublishUserAwardBits(uint32_t user, uint32_t award_bits);

}  // namespace korvend::services
