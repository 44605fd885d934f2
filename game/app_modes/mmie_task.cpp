/*
 * Runs the error message from creation to dismissal on a small work record. Init copies the error
 * code and its status into the record, update counts frames until a press may end the task, and
 * draw works out the message from the stored pair each time. Since the pair is kept in the record,
 * a later change of the global request does not alter the message on screen.
 */
#include "game/app_modes/mmie_task.h"

#include "game/app_modes/app_mode_record.h"
#include "game/app_modes/app_mode_task.h"
#include "game/app_modes/image_constants_mmie.h"
#include "game/audio/stop_all_sound.h"
#include "game/flow/frame_draw_state.h"
#include "game/flow/input_state_block.h"
#include "game/render/frame_record_access.h"
#include "game/tasks/menu_input.h"
#include "game/tasks/task_manager.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "generated/default/function_table.h"

namespace korvend::app_modes {
namespace {

constexpr int32_t kMmieFont = 2;
constexpr uint32_t kHeadingColour = 0xFFFFFF00;
constexpr uint32_t kDimmedClearColour = 0x7F7F7F;
constexpr int32_t kFrameRecordStatusCode = 7;  // the code whose status is the forced mode's companion

// Codes whose status is the system status code.
bool TakesSystemStatus(int32_t code) { return code == 1 || code == 3 || code == 4 || code == 8; }

int32_t StorageMessage(int32_t status) {
  // -108 .. -101 give messages 1 .. 8 in order; message 6, that of -103, is
  // also the fallback.
  if (status < -108 || status > -101) return 6;
  // For example, -105 gives 4, the message that the saved data could not be written.
  return status + 109;
}

// Two statuses, -123 and -121, share message 19; a status not listed gets the general content
// error, 20.
int32_t ContentMessage(int32_t status) {
  switch (status) {
    case -124: return 16;
    case -122: return 17;
    case -120: return 18;
    case -123:
    case -121: return 19;
    default: return 20;
  }
}

int32_t SessionMessage(int32_t status) {
  switch (status) {
    case 2: return 12;
    case 3: return 13;
    case 4: return 14;
    default: return 15;
  }
}

// The confirm press is looked for first, and Start is tested only when none was found.
bool DismissPressed() {
  return tasks::FindConfirmPress() != tasks::kNoSource ||
         AppModeTestStartPress(GuestPtrTo(gAppModeRecord.get())) != 0;
}

}  // namespace

uint32_t CreateMmieTask() {
  const tasks::TaskPtr task = tasks::CreateTaggedTask(kMmieTag, sizeof(MmieTaskWork), kMmieGroup);
  return tasks::SetTaskHandlers(task, GuestAddressOf<&MmieTaskInit>(), GuestAddressOf<&MmieTaskUpdate>(),
                                GuestAddressOf<&tasks::NullTaskHandler>(), GuestAddressOf<&MmieTaskDraw>());
}

void MmieTaskInit(MmieWorkPtr work) {
  MmieTaskWork& w = *work;
  // Clearing the whole record first leaves status at 0 for codes that neither branch below
  // handles, and starts the frame count at 0.
  w = MmieTaskWork{};
  const int32_t code = render::GetForcedModeRequest();
  w.error_code = code;
  if (TakesSystemStatus(code)) {
    w.status = flow::GetSystemStatusCode();
  } else if (code == kFrameRecordStatusCode) {
    w.status = render::GetForcedModeRequestAux();
  }
  audio::StopAllSound(0);
  flow::SetClearColorPacked(kDimmedClearColour);
}

// The count goes up before the test, so with a limit of 60 the first 59 updates ignore presses and
// the 60th is the first that can dismiss. Until then the && also keeps the input from being
// queried.
void MmieTaskUpdate(MmieWorkPtr work) {
  MmieTaskWork& w = *work;
  w.frames = w.frames + 1;
  // Without this the message would stay for the rest of the run: mode 10
  // only leaves once the task is gone.
  if (w.frames >= *kMmieDismissFrames && DismissPressed()) tasks::KillCurrentTask();
}

// Codes 2, 5 and 6 have one fixed message each, and the others need the status as well: code 7
// with status 3 gives 13. An unlisted code, 0 included, ends at the system error, 21.
int32_t SelectMmieMessage(int32_t error_code, int32_t status) {
  switch (error_code) {
    case 1:
    case 3:
    case 4: return StorageMessage(status);
    case 2: return 9;
    case 5: return 10;
    case 6: return 11;
    case 7: return SessionMessage(status);
    case 8: return ContentMessage(status);
    default: return 21;
  }
}

void MmieTaskDraw(MmieWorkPtr work) {
  const int32_t message = SelectMmieMessage(work->error_code, work->status);
  text::DrawSelectFont(kMmieFont);
  // The pen is placed once for all the texts; the newline that ends a text moves it down for the
  // next.
  text::DrawSetPenAligned(*kMmiePenX, *kMmiePenY);
  text::DrawPushColor(kHeadingColour);
  text::DrawTextFormat(MmieHeadingText(message));
  // The pushed colour is for the heading alone, so it has to be popped before the other lines are
  // drawn.
  text::DrawPopColor();
  if (const uint32_t line = MmieSecondLineText(message); line != 0) text::DrawTextFormat(line);
  text::DrawTextFormat(MmieBodyText(message));
}

}  // namespace korvend::app_modes
