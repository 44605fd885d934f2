#pragma once
// The one save storage task: the service object through which a user's
// settings block is stored in a content package on a storage device and read
// back. The record, where it lies, its construction and its start and finish
// steps; the start operations are in save_storage_start.h, the update step
// and draw in save_storage_machine.h, the platform talks in
// save_content_ops.h, and the framed-block checker reads its load
// parameters from here.

#include "game/core/service_object.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "platform/xam/content_device.h"
#include "platform/xam/overlapped.h"

#include <cstdint>

namespace korvend::services {

inline constexpr uint32_t kContentRecordSize = 308;
inline constexpr uint32_t kEnumeratedContents = 10;
inline constexpr uint32_t kContentFileNameBytes = 42;
inline constexpr uint32_t kContentDisplayNameUnits = 128;
inline constexpr uint32_t kContentFilePathBytes = 17;

enum SaveStorageMode : uint32_t { kSaveStorageSave = 0, kSaveStorageLoad = 1, kSaveStorageChooseDevice = 2 };

using DeviceData = xam::XDeviceData;

struct SaveStorageTask {
  core::ServiceObject base;
  uint8_t active;
  uint8_t pad_4d[3];
  uint8_t resource_request[88];    // a LoadRequest of the task's resource archive
  uint8_t resource_directory[40];  // an ArchiveDirectory; entry 0 is the package's thumbnail
  be_u32 mode;                     // SaveStorageMode
  be_u32 state;
  be_u32 next_state;
  be_u32 message_code;
  be_u32 user;
  xam::XOverlapped content_overlapped;
  be_u64 needed_bytes;
  uint8_t selector_pending;
  uint8_t pad_109[3];
  be_u32 device_id;
  uint8_t confirmed;
  uint8_t pad_111[7];
  DeviceData device_data;
  be_u32 found_contents;  // 1,024 content records from OperatorNew
  be_u32 found_count;
  be_u32 cursor;
  be_u32 enumerator;
  uint8_t enumeration_buffer[kEnumeratedContents * kContentRecordSize];
  be_u32 event;
  be_u32 file;
  be_u32 transfer_buffer;  // heap 5
  be_u32 file_overlapped[5];
  uint8_t succeeded;
  uint8_t second_result;
  uint8_t pad_da2[2];
  be_u32 shortfall_kib;
  be_u32 completion_callback;     // (succeeded, second result)
  be_u32 data_callback;           // (buffer, size) -> accept
  be_u32 extra_content_callback;  // the same kind, for the extra-content pass of a load
  be_u32 file_size;               // payload size + 16
  char file_path[kContentFilePathBytes];
  uint8_t pad_dc9[3];
  be_u32 payload;       // a save's payload, a load's destination
  be_u32 payload_size;  // a save's size, a load's capacity (then the size loaded)
  be_u32 data_version;
  char content_file_name[kContentFileNameBytes];
  be_u16 display_name[kContentDisplayNameUnits];
  uint8_t auto_save;
  uint8_t create_offer;
  uint8_t progress_panel[36];  // a UiPanel
  be_u32 panel_opened_at;
  be_u32 minimum_time_flag;
  be_u32 panel_depth;
  uint8_t scene_members[0x14C];  // scene objects, member services and the label record
};
KORVEND_RECORD_SIZE(SaveStorageTask, 0x1080);
KORVEND_FIELD_AT(SaveStorageTask, active, 0x4C);
KORVEND_FIELD_AT(SaveStorageTask, resource_request, 0x50);
KORVEND_FIELD_AT(SaveStorageTask, resource_directory, 0xA8);
KORVEND_FIELD_AT(SaveStorageTask, mode, 0xD0);
KORVEND_FIELD_AT(SaveStorageTask, content_overlapped, 0xE4);
KORVEND_FIELD_AT(SaveStorageTask, needed_bytes, 0x100);
KORVEND_FIELD_AT(SaveStorageTask, device_data, 0x118);
KORVEND_FIELD_AT(SaveStorageTask, found_contents, 0x168);
KORVEND_FIELD_AT(SaveStorageTask, enumeration_buffer, 0x178);
KORVEND_FIELD_AT(SaveStorageTask, completion_callback, 0xDA8);
KORVEND_FIELD_AT(SaveStorageTask, extra_content_callback, 0xDB0);
KORVEND_FIELD_AT(SaveStorageTask, payload, 0xDCC);
KORVEND_FIELD_AT(SaveStorageTask, payload_size, 0xDD0);
KORVEND_FIELD_AT(SaveStorageTask, data_version, 0xDD4);
KORVEND_FIELD_AT(SaveStorageTask, progress_panel, 0xF04);
KORVEND_FIELD_AT(SaveStorageTask, scene_members, 0xF34);

inline constexpr uint32_t kFoundContentsCapacity = 1024;
inline constexpr uint32_t kSaveStoragePanelDepth = 17;
inline constexpr uint32_t kNoNextState = 31;

// The task's states (see save_storage_machine.cpp); 0, 1, 10 and 11 do not
// occur.
enum SaveStorageState : uint32_t {
  kSaveStateChooseDevice = 2,
  kSaveStateAwaitSelector = 3,
  kSaveStateAskNoDevice = 4,
  kSaveStateAwaitNoDevice = 5,
  kSaveStateEnumerate = 6,
  kSaveStateListing = 7,
  kSaveStateDecideSave = 8,
  kSaveStateDecideLoad = 9,
  kSaveStateAskOverwrite = 12,
  kSaveStateAwaitOverwrite = 13,
  kSaveStateAskCreate = 14,
  kSaveStateAwaitCreate = 15,
  kSaveStatePrepareRead = 16,
  kSaveStateReadPanel = 17,
  kSaveStateRead = 18,
  kSaveStateFinishRead = 19,
  kSaveStatePrepareWrite = 20,
  kSaveStateWritePanel = 21,
  kSaveStateWrite = 22,
  kSaveStateFinishWrite = 23,
  kSaveStateExtraEnumerate = 24,
  kSaveStateExtraListing = 25,
  kSaveStateExtraPanel = 26,
  kSaveStateExtraRead = 27,
  kSaveStateExtraFinishRead = 28,
  kSaveStateShowMessage = 29,
  kSaveStateAwaitMessage = 30,
  kSaveStateFinish = 31,
  kSaveStateDone = 32,
};

// The notices' message codes.
enum SaveStorageMessage : uint32_t {
  kSaveMessageNone = 0,
  kSaveMessageNotSignedIn = 1,
  kSaveMessageDeviceGone = 2,
  kSaveMessageNoData = 3,
  kSaveMessageDamaged = 4,
  kSaveMessageNoRoom = 7,
  kSaveMessageFailed = 8,
};

extern GuestGlobal<SaveStorageTask> gSaveStorageTask;  // 0x825B5EB8
extern GuestClassTable<core::kServiceClassSlotCount> kSaveStorageTaskClass;  // 0x82002670

// The initialiser row: builds the task and registers its exit stub.
void ConstructSaveStorageTask();  // 0x824FA778
void DestroySaveStorageTask();    // 0x825010C8, the exit stub
// The base, the resource request and directory; no panel objects, inactive,
// no found contents.
void ConstructSaveContentService(uint32_t task);  // 0x82153290
// The panel's objects, the resource directory and request, then the base.
void DestructSaveContentService(uint32_t task);  // 0x82150EA0
// Class slot 0: the destructor, freeing the object when bit 0 of `flags` is set.
void DeleteSaveStorageTask(uint32_t task, uint32_t flags);

// The start step: 0 while the resource archive loads; then the task is set
// up, the remembered device taken over (mode 0) or forgotten (mode 2), and
// the first state chosen; 1.
uint32_t BeginSaveStorageTask(uint32_t task);
// The finish step: frees the found contents and the resources, calls the
// completion callback once with (succeeded, second result), remembers the
// device for the user and resets the panel; 1.
uint32_t EndSaveStorageTask(uint32_t task);

}  // namespace korvend::services
