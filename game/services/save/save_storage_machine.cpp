/*
 * Drives a save, load or device choice as a state machine that RunSaveStorageTask advances once
 * per frame, while DrawSaveStorageTask paints the progress panel. The usual path runs from device
 * choice through listing, a possible question and the panel to the transfer, and a load then goes
 * on to read extra content. Failures pass through a notice, which leads to next_state. All state
 * lives in the task record, apart from the clock and the message box request, which is shared, so
 * a state waits for the previous box to go before it reads the answer or shows another.
 */
#include "game/services/save/save_storage_machine.h"

#include "game/core/float_truncation.h"
#include "game/core/service_manager.h"
#include "game/core/system_state.h"
#include "game/core/user_queries.h"
#include "game/data/text_format.h"
#include "game/draw/draw_screen.h"
#include "game/memory/memory_api.h"
#include "game/services/platform_services.h"
#include "game/services/save/image_constants_save_task.h"
#include "game/services/save/save_content_ops.h"
#include "game/services/system_ui_requests.h"
#include "game/text/draw_text_format.h"
#include "game/text/text_font.h"
#include "game/text/text_measure.h"
#include "game/text/text_pen.h"
#include "game/text/text_style.h"
#include "game/ui/ui_panel.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/xam/content_device.h"
#include "platform/xam/content_package.h"
#include "platform/xapi/performance_counter.h"

#include <string_view>

namespace korvend::services {
namespace {

constexpr uint32_t kDevicesChangedResult = 4;
constexpr uint32_t kQuestionFlags = 2;
constexpr uint32_t kNoticeFlags = 1;
constexpr int32_t kYesText = 257;
constexpr int32_t kNoText = 258;
constexpr int32_t kOkText = 261;
constexpr uint32_t kDarkening = 0xC0000000;
constexpr int32_t kNoticeFont = 5;
constexpr int32_t kOneLineInset = 16;
constexpr uint32_t kShortfallChars = 15;
// Bytes added to the text's length for the filled notice. A text of 100 bytes gets 132, and with
// 15 inserted characters and the terminator it needs at most 116.
constexpr uint32_t kFormatRoom = 32;

// The clock behind the panel's minimum time; it can be replaced through SetSaveStorageTickSource.
SaveTickSource g_ticks = &xapi::GetTickCount;

SaveStorageTask& TaskAt(uint32_t task) { return *GuestRecord<SaveStorageTask>(task); }
ui::UiPanelPtr PanelOf(SaveStorageTask& task) { return ui::UiPanelPtr(GuestPtrTo(&task.progress_panel[0]).address()); }
uint32_t Text(int32_t id) { return core::GetLocalizedText(id); }
// Gives the guest address of a found record, for an index below found_count. Index 2 lies two
// record sizes past the start.
uint32_t FoundAt(SaveStorageTask& task, uint32_t index) { return task.found_contents + index * kContentRecordSize; }

// The question's text for the task's mode when no device was chosen.
int32_t NoDeviceQuestion(const SaveStorageTask& task) {
  if (task.mode == kSaveStorageSave) return 740;
  if (task.mode == kSaveStorageLoad) return task.create_offer != 0 ? 728 : 729;
  return 730;
}

// Yes is button 0 and No is button 1, the order FirstButtonChosen relies on. False means the box
// could not be set up; the asking state then stays and tries again next frame.
bool AskQuestion(SaveStorageTask& task, int32_t text, uint32_t focus) {
  GuestStackScratch buttons(8);
  buttons.as<be_u32>()[0] = Text(kYesText);
  buttons.as<be_u32>()[1] = Text(kNoText);
  return SetupSystemMessageBox(gMessageBoxRequest.address(), static_cast<int32_t>(uint32_t{task.user}), 0, Text(text),
                               buttons.address(), 2, focus, kQuestionFlags) != 0u;
}

bool ShowNotice(SaveStorageTask& task, uint32_t text) {
  GuestStackScratch button(4);
  *button.as<be_u32>() = Text(kOkText);
  return SetupSystemMessageBox(gMessageBoxRequest.address(), static_cast<int32_t>(uint32_t{task.user}), 0, text,
                               button.address(), 1, 0, kNoticeFlags) != 0u;
}

bool BoxListed() { return core::IsServiceListed(gMessageBoxRequest.address()); }

// Button 0 pressed; a dismissed box counts as the other answer.
bool FirstButtonChosen() {
  // The answer is meaningful once BoxListed has turned false; before that the fields may belong to
  // an earlier box.
  const MessageBoxRequest& box = *gMessageBoxRequest;
  return box.request.extended_error == 0u && box.result.button_pressed == 0u;
}

// Text 746 with the shortfall where its marker stands, or as it is.
bool ShowNoRoomNotice(SaveStorageTask& task) {
  const uint32_t text = Text(746);
  std::string_view body = text != 0u ? ReadGuestString(text, 4096) : std::string_view{};
  std::string_view marker = ReadGuestString(kSaveTextMarker.address(), 4);
  // A missing text, or one without the marker, has no place for the number and skips the
  // formatting.
  if (text == 0u || body.find(marker) == std::string_view::npos) return ShowNotice(task, text);
  GuestStackScratch shortfall(kShortfallChars + 1);
  data::FormatToBuffer(shortfall.address(), kShortfallChars + 1, kShortfallFormat.address(),
                       uint32_t{task.shortfall_kib});
  const auto size = static_cast<uint32_t>(body.size()) + kFormatRoom;
  const uint32_t filled = core::OperatorNew(size);
  // Without memory the player still gets the notice, with the bare marker in it.
  if (filled == 0u) return ShowNotice(task, text);
  data::FormatToBuffer(filled, size, text, data::FormatArg::String(shortfall.address()));
  bool shown = ShowNotice(task, filled);
  core::OperatorDelete(filled);
  return shown;
}

// Whether the transfer that failed wrote: every one of a save, and a load's
// only when it found no save data and made it (a read needs a package found).
bool FailedTransferWrote(const SaveStorageTask& task) {
  return task.mode == kSaveStorageSave || task.cursor == task.found_count;
}

// A failed transfer's notice says which way it failed.
bool RequestNotice(SaveStorageTask& task) {
  const bool wrote = FailedTransferWrote(task);
  switch (task.message_code) {
    case kSaveMessageNotSignedIn: return ShowNotice(task, Text(722));
    case kSaveMessageDeviceGone: return ShowNotice(task, Text(742));
    case kSaveMessageNoData: return ShowNotice(task, Text(735));
    case kSaveMessageDamaged: return ShowNotice(task, Text(wrote ? 751 : 757));
    case kSaveMessageNoRoom: return ShowNoRoomNotice(task);
    case kSaveMessageFailed: return ShowNotice(task, Text(wrote ? 752 : 758));
    // An unknown code shows nothing, and the false sends the run to its finish.
    default: return false;
  }
}

void Notice(SaveStorageTask& task, uint32_t code, uint32_t next) {
  task.message_code = code;
  task.next_state = next;
  task.state = kSaveStateShowMessage;
}

// Leaves next_state as it stands, and kSaveStateAwaitMessage resets that field after each use.
void NoticeNotSignedIn(SaveStorageTask& task) {
  task.message_code = kSaveMessageNotSignedIn;
  task.state = kSaveStateShowMessage;
}

// Also refreshes device_data when the device replies, so the free bytes become current again.
bool DeviceAnswers(SaveStorageTask& task) {
  return task.device_id != 0u &&
         xam::XContentGetDeviceData(task.device_id, GuestPtrTo(&task.device_data)) == xapi::kErrorSuccess;
}

// Must run before the extra content is listed, since BeginContentEnumeration resets the cursor and
// found_count and the new records replace the one read here.
void ReadSucceeded(SaveStorageTask& task) {
  task.succeeded = 1;
  task.confirmed = 1;
  const auto& read = *GuestRecord<xam::XContentData>(FoundAt(task, task.cursor));
  for (uint32_t i = 0; i < kContentDisplayNameUnits; ++i) task.display_name[i] = uint16_t{read.display_name[i]};
  task.second_result = static_cast<uint8_t>(CheckContentCreator(GuestPtrTo(&task).address(), FoundAt(task, task.cursor)));
  task.state = task.mode == kSaveStorageLoad ? kSaveStateExtraEnumerate : kSaveStateFinish;
}

void WriteSucceeded(SaveStorageTask& task) {
  task.succeeded = 1;
  task.confirmed = 1;
  // No found record was used, so the package is new and the user counts as its creator without a
  // query.
  if (task.cursor == task.found_count) task.second_result = 1;
  task.state = task.mode == kSaveStorageLoad ? kSaveStateExtraEnumerate : kSaveStateFinish;
}

void HandleFailure(SaveStorageTask& task, uint32_t result) {
  task.state = kSaveStateShowMessage;
  // These two results name damage by themselves and are judged before the device is asked.
  if (result == kContentFileDamaged || result == kContentDiskDamaged) {
    task.message_code = kSaveMessageDamaged;
  } else if (DeviceAnswers(task)) {
    // A code set by the transfer itself, such as the damaged notice of a refused file, is more
    // exact and stays.
    if (task.message_code == kSaveMessageNone) task.message_code = kSaveMessageFailed;
  } else {
    // A device that no longer replies overrides other reasons and sends the player back to the
    // selector after the notice.
    task.next_state = kSaveStateChooseDevice;
    task.message_code = kSaveMessageDeviceGone;
  }
}

void JudgeRead(SaveStorageTask& task, uint32_t result) {
  if (result == kContentDone) {
    ReadSucceeded(task);
  } else if (result == kContentPending) {
    task.state = kSaveStateFinishRead;
  } else if (result != kContentStillPending) {
    HandleFailure(task, result);
  }
}

void JudgeWrite(SaveStorageTask& task, uint32_t result) {
  if (result == kContentDone) {
    WriteSucceeded(task);
  } else if (result == kContentPending) {
    task.state = kSaveStateFinishWrite;
  } else if (result != kContentStillPending) {
    HandleFailure(task, result);
  }
}

// The listing leaves the cursor at 0. With nothing found both are 0 and the answer 0 asks for a
// new package; with three found it is the first record, which gets rewritten.
uint32_t TaskRecordOrNew(SaveStorageTask& task) {
  return task.cursor == task.found_count ? 0u : FoundAt(task, task.cursor);
}

// One state; true when the next state runs in the same frame.
bool RunState(uint32_t address, SaveStorageTask& task) {
  // Asked anew for each state, as the player can sign out between frames.
  const bool signed_in = core::IsUserSignedIn(task.user);
  ui::UiPanelPtr panel = PanelOf(task);
  switch (task.state) {
    case kSaveStateChooseDevice:
      if (!signed_in) {
        NoticeNotSignedIn(task);
        return false;
      }
      // Nonzero just while the selector is up. RunSaveStorageTask then leaves device_id alone,
      // because the platform is about to write it.
      task.selector_pending = 0;
      if (ShowStorageDeviceSelector(address) == 0u) return false;
      task.selector_pending = 1;
      task.state = kSaveStateAwaitSelector;
      return true;
    case kSaveStateAwaitSelector:
      if (task.content_overlapped.internal_low == xapi::kErrorIoPending) return false;
      task.selector_pending = 0;
      if (task.device_id == 0u) {
        task.state = kSaveStateAskNoDevice;
      } else {
        // A plain device choice is complete here and needs no listing.
        task.state = task.mode == kSaveStorageChooseDevice ? kSaveStateFinish : kSaveStateEnumerate;
      }
      return false;
    case kSaveStateAskNoDevice:
      if (AskQuestion(task, NoDeviceQuestion(task), 1)) task.state = kSaveStateAwaitNoDevice;
      return false;
    case kSaveStateAwaitNoDevice:
      if (BoxListed()) return false;
      // Yes ends the run without a device, and No opens the selector again.
      task.state = FirstButtonChosen() ? kSaveStateFinish : kSaveStateChooseDevice;
      return false;
    case kSaveStateEnumerate:
      if (!signed_in) {
        NoticeNotSignedIn(task);
      } else if (BeginContentEnumeration(address, xam::kContentTypeSavedGame, 0) == 0u) {
        Notice(task, kSaveMessageDeviceGone, kSaveStateChooseDevice);
      } else {
        task.state = kSaveStateListing;
      }
      return false;
    case kSaveStateListing:
      if (ContinueContentEnumeration(address, GuestPtrTo(&task.content_file_name[0]).address()) == 0u) return false;
      // The id can drop to 0 during the listing, when RunSaveStorageTask notices that the device
      // is gone.
      if (task.device_id == 0u) {
        Notice(task, kSaveMessageDeviceGone, kSaveStateChooseDevice);
      } else {
        task.state = task.mode == kSaveStorageSave ? kSaveStateDecideSave : kSaveStateDecideLoad;
      }
      return false;
    case kSaveStateDecideSave:
      // The question is skipped when there is nothing to overwrite, or for an automatic save after
      // an earlier read or write succeeded and set confirmed.
      if (task.found_count == 0u || (task.auto_save != 0 && task.confirmed != 0)) {
        task.state = kSaveStatePrepareWrite;
      } else {
        task.state = kSaveStateAskOverwrite;
      }
      return false;
    case kSaveStateDecideLoad:
      if (task.found_count > 0u) {
        task.state = kSaveStatePrepareRead;
      } else if (task.create_offer == 0) {
        // The one device's selector picks it again at once, so going back
        // to it would show this notice for ever: the load ends here.
        Notice(task, kSaveMessageNoData, kNoNextState);
      } else {
        task.state = kSaveStateAskCreate;
      }
      return false;
    case kSaveStateAskOverwrite:
      if (AskQuestion(task, 731, 1)) task.state = kSaveStateAwaitOverwrite;
      return false;
    case kSaveStateAwaitOverwrite:
      if (BoxListed()) return false;
      task.state = FirstButtonChosen() ? kSaveStatePrepareWrite : kSaveStateFinish;
      return false;
    case kSaveStateAskCreate:
      if (AskQuestion(task, 734, 0)) task.state = kSaveStateAwaitCreate;
      return false;
    case kSaveStateAwaitCreate:
      if (BoxListed()) return false;
      if (FirstButtonChosen()) {
        // The load is about to write, so it takes on the behaviour of flag 0: the other panel
        // text, and a minimum time on screen before the finish.
        task.minimum_time_flag = 0;
        task.state = kSaveStatePrepareWrite;
      } else {
        task.state = kSaveStateChooseDevice;
      }
      return false;
    case kSaveStatePrepareRead:
    case kSaveStatePrepareWrite:
      if (task.device_id == 0u) {
        Notice(task, kSaveMessageDeviceGone, kSaveStateChooseDevice);
      } else {
        OpenSaveProgressPanel(address);
        // The condition reads the old state before the assignment replaces it, which lets the read
        // and write paths share this code.
        task.state = task.state == kSaveStatePrepareRead ? kSaveStateReadPanel : kSaveStateWritePanel;
      }
      return false;
    case kSaveStateReadPanel:
    case kSaveStateWritePanel:
      // The transfer begins once the panel is fully open, as opening the package holds up the
      // frame.
      if (ui::UiPanelIsOpen(panel) != 0u) {
        task.state = task.state == kSaveStateReadPanel ? kSaveStateRead : kSaveStateWrite;
      }
      return false;
    case kSaveStateRead:
      if (!signed_in) {
        NoticeNotSignedIn(task);
      } else {
        JudgeRead(task, ReadSaveContent(address, FoundAt(task, task.cursor), GuestPtrTo(&task.file_path[0]).address()));
      }
      return false;
    case kSaveStateFinishRead:
      // Sign-in is not checked here or in kSaveStateFinishWrite: a transfer under way has to be
      // finished so that its file, buffer and event are released.
      JudgeRead(task, FinishContentRead(address));
      return false;
    case kSaveStateWrite: {
      if (!signed_in) {
        NoticeNotSignedIn(task);
        return false;
      }
      uint32_t result = WriteSaveContent(address, TaskRecordOrNew(task));
      // Handled apart from JudgeWrite, since HandleFailure leaves next_state alone while the
      // device answers, and here the player should get to choose another device.
      if (result != kContentDone && result != kContentPending && task.message_code == kSaveMessageNoRoom) {
        task.next_state = kSaveStateChooseDevice;
        task.state = kSaveStateShowMessage;
      } else {
        JudgeWrite(task, result);
      }
      return false;
    }
    case kSaveStateFinishWrite:
      JudgeWrite(task, FinishContentWrite(address));
      return false;
    case kSaveStateExtraEnumerate:
      // Extra content is optional: if the listing cannot begin, the load still finishes as a
      // success.
      task.state = BeginContentEnumeration(address, xam::kContentTypeMarketplace, 1) != 0u ? kSaveStateExtraListing
                                                                                            : kSaveStateFinish;
      return false;
    case kSaveStateExtraListing:
      if (ContinueContentEnumeration(address, 0) != 0u) task.state = kSaveStateExtraPanel;
      return false;
    case kSaveStateExtraPanel:
      if (ui::UiPanelIsOpen(panel) == 0u) return false;
      // The shared read function hands its bytes to data_callback, so the extra content's own
      // callback has to be in place before the first read.
      task.data_callback = uint32_t{task.extra_content_callback};
      task.state = kSaveStateExtraRead;
      return true;
    case kSaveStateExtraRead:
      // Handles one package per frame. A package that is refused or cannot be opened is passed
      // over like one that was read, so it does not fail the load.
      if (task.found_count == 0u || task.cursor >= task.found_count) {
        task.state = kSaveStateFinish;
      } else if (ReadSaveContent(address, FoundAt(task, task.cursor), kExtraContentFilePath.address()) ==
                 kContentPending) {
        task.state = kSaveStateExtraFinishRead;
      } else {
        task.cursor = task.cursor + 1;
      }
      return false;
    case kSaveStateExtraFinishRead:
      if (FinishContentRead(address) == kContentStillPending) return false;
      task.cursor = task.cursor + 1;
      task.state = kSaveStateExtraPanel;
      return false;
    case kSaveStateShowMessage:
      if (BoxListed()) return false;
      if (task.message_code == kSaveMessageNone) {
        task.state = kSaveStateFinish;
      } else {
        // If the box cannot be set up the run finishes without a notice instead of waiting.
        task.state = RequestNotice(task) ? kSaveStateAwaitMessage : kSaveStateFinish;
      }
      return false;
    case kSaveStateAwaitMessage:
      if (BoxListed()) return false;
      ui::UiPanelClose(panel);
      // Undoes what a create offer or an opened panel left behind, so that next_state starts as a
      // fresh run would.
      task.minimum_time_flag = uint32_t{task.mode};
      task.panel_opened_at = 0;
      task.message_code = kSaveMessageNone;
      // Has to be read before the line below resets it.
      task.state = uint32_t{task.next_state};
      task.next_state = kNoNextState;
      return false;
    case kSaveStateFinish:
      // Unsigned subtraction stays right when the tick count wraps: opened at 0xFFFFFFF0 and now
      // at 0x10 gives 32 ms. With a nonzero flag the panel closes without this wait.
      if (task.minimum_time_flag == 0u && g_ticks() - task.panel_opened_at < kSaveNoticeMinimumMs) return false;
      ui::UiPanelClose(panel);
      task.panel_opened_at = 0;
      task.state = kSaveStateDone;
      return false;
    default:
      // A state that never occurs ends the run rather than hanging it.
      task.state = kSaveStateFinish;
      return false;
  }
}

}  // namespace

// Null puts the platform's clock back. Change it between runs, because panel_opened_at is compared
// with ticks of the same source.
void SetSaveStorageTickSource(SaveTickSource source) { g_ticks = source != nullptr ? source : &xapi::GetTickCount; }

void OpenSaveProgressPanel(uint32_t address) {
  SaveStorageTask& task = TaskAt(address);
  ui::UiPanelPtr panel = PanelOf(task);
  ui::UiPanelOpen(panel, 0, 0);
  ui::UiPanelSetValue(panel, static_cast<int32_t>(uint32_t{task.panel_depth}));
  ui::UiPanelSetFlagB(panel, 0);
  // Starts the minimum time that kSaveStateFinish waits out.
  task.panel_opened_at = g_ticks();
}

uint32_t RunSaveStorageTask(uint32_t address) {
  SaveStorageTask& task = TaskAt(address);
  ui::UiPanelPtr panel = PanelOf(task);
  ui::UiPanelUpdate(panel);
  // Clearing the id is the whole reaction; the states that test it then show the device notice.
  if (*gLastDispatchResult == kDevicesChangedResult && task.selector_pending == 0 && task.device_id != 0u &&
      xam::XContentGetDeviceState(task.device_id) != xapi::kErrorSuccess) {
    task.device_id = 0;
  }
  // A panel that is neither open nor idle is still moving, and the states wait for it. As this
  // comes before the end test, the task reports its end after the panel has come to rest.
  if (ui::UiPanelIsOpen(panel) == 0u && ui::UiPanelIsIdle(panel) == 0u) return 0;
  // Relies on the numbering of the states: a value above kSaveStateFinish means the run is over.
  if (task.state > kSaveStateFinish) return 1;
  // Repeats while a state asks for its successor in the same frame, as the selector and the extra
  // content panel do.
  while (RunState(address, task)) {
  }
  return 0;
}

void DrawSaveStorageTask(uint32_t address) {
  SaveStorageTask& task = TaskAt(address);
  ui::UiPanelPtr panel = PanelOf(task);
  ui::UiPanelRefresh(panel);
  // The layers are set around the panel's depth: at depth 10 the darkening lies at 9 and the text
  // at 11.
  draw::DrawItemAtScreen(kDarkening, static_cast<float>(uint32_t{task.panel_depth} - 1));
  if (ui::UiPanelIsOpen(panel) == 0u) return;
  const uint32_t text = Text(task.minimum_time_flag == 0u ? 308 : 307);
  // Room for two points of three floats. The first begins at index 0 and the second at index 3,
  // and the box uses the first two values of each.
  GuestStackScratch points(2 * 3 * sizeof(be_f32));
  be_f32* point = points.as<be_f32>();
  for (int i = 0; i < 6; ++i) point[i] = 0.0f;
  ui::UiPanelGetPoint(panel, GuestPtr<be_f32>(points.address()), kNoticeTopLeftPart.address());
  ui::UiPanelGetPoint(panel, GuestPtr<be_f32>(points.address() + 3 * sizeof(be_f32)), kNoticeBottomRightPart.address());
  GuestStackScratch box(sizeof(text::TextBoxRect));
  text::TextBoxRect& rect = *box.as<text::TextBoxRect>();
  rect.left = core::TruncateSaturating<int32_t>(point[0]);
  rect.top = core::TruncateSaturating<int32_t>(point[1]);
  rect.right = core::TruncateSaturating<int32_t>(point[3]);
  rect.bottom = core::TruncateSaturating<int32_t>(point[4]);
  text::DrawSelectFont(kNoticeFont);
  text::DrawSetLayerOnce(static_cast<float>(uint32_t{task.panel_depth} + 1));
  float height = 0.0f;
  text::MeasureWrappedText(GuestPtr<char>(text), &height, static_cast<float>(rect.right - rect.left));
  // A short text gets a lower box: top 100 and bottom 200 become 116 and 184. A height equal to
  // the limit still counts as one line.
  if (height <= float{*kNoticeOneLineHeight}) {
    rect.top = rect.top + kOneLineInset;
    rect.bottom = rect.bottom - kOneLineInset;
  }
  text::DrawSetTextBox(GuestPtr<text::TextBoxRect>(box.address()));
  // The text goes in as an argument and not as the format, so a percent sign in a translation is
  // drawn as it is.
  text::DrawTextFormat(kSaveTextMarker.address(), text::FormatArg::String(text));
}

}  // namespace korvend::services
