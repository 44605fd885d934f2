/*
 * Reads and writes single fields of the current frame record, which Record() looks up anew on each
 * call, so no reference outlives a call. Most functions are plain accessors; the forced mode alone
 * has a latch, and the run time is scaled on the way out.
 */
#include "game/render/frame_record_access.h"

#include "game/core/float_truncation.h"
#include "game/data/resource_loader.h"
#include "game/app_modes/app_mode_record.h"
#include "game/flow/game_frame_record.h"
#include "game/render/image_constants_frame_record.h"

namespace korvend::render {
namespace {

constexpr int32_t kBootTestAppMode = 9;

flow::GameFrameRecord& Record() { return flow::CurrentFrameRecord(); }

}  // namespace

void SetFrameRecordFlag() { Record().exit_request = 1; }

uint32_t GetScaledRunTime() {
  float scaled = static_cast<float>(uint32_t{Record().elapsed_time}) * float{*kRunTimeScale};
  // Going through 64 bits makes large values wrap instead of stopping at the 32-bit limit: a
  // scaled time of 4294967296 returns 0.
  return static_cast<uint32_t>(core::TruncateSaturating<int64_t>(scaled));
}

int32_t GetFrameRecordHoldWord() { return Record().hold_word; }

uint32_t TestFrameRecordOrAppMode() {
  if (Record().hold_word != 0) return 1;
  return app_modes::GetAppMode() == kBootTestAppMode ? 1u : 0u;
}

void SetFrameRecordSaveByte(int32_t value) { Record().save_status_byte = value; }

int32_t GetFrameRecordWord() { return Record().language_flag; }

void SetFrameRecordLanguageFlag(int32_t value) { Record().language_flag = value; }

uint32_t IsFrameRecordWordZero() { return Record().language_flag == 0 ? 1u : 0u; }

int32_t LatchForcedModeRequest(int32_t code) {
  flow::GameFrameRecord& record = Record();
  if (code == 0) {
    record.forced_mode = 0;
    record.forced_mode_aux = 0;
  }
  // A held code wins over later ones: calls with 0, 3 and 5 return 0, 3 and 3, and only another 0
  // lets a new code in.
  if (record.forced_mode == 0) record.forced_mode = code;
  return record.forced_mode;
}

int32_t GetForcedModeRequest() { return Record().forced_mode; }

int32_t GetForcedModeRequestAux() { return Record().forced_mode_aux; }

void ShutdownLoaderForward() { data::ShutdownLoader(); }

}  // namespace korvend::render
