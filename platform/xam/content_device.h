#pragma once
// The storage devices that content packages live on. There is one device,
// the hard drive (id 1): the user content folder. Its size and free room
// come from the host file system holding that folder.

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "platform/xam/overlapped.h"

#include <cstdint>

namespace korvend::xam {

inline constexpr uint32_t kHardDriveDevice = 1;
inline constexpr uint32_t kHardDriveDeviceType = 1;
inline constexpr uint32_t kDeviceNameUnits = 28;  // 27 characters and the terminator
// Room a package takes beside its files' blocks: its header and tables.
inline constexpr uint64_t kContentPackageOverhead = 0x10000;
inline constexpr uint64_t kContentBlockBytes = 4096;

struct XDeviceData {
  be_u32 device_id;
  be_u32 device_type;
  be_u64 total_bytes;
  be_u64 free_bytes;
  be_u16 friendly_name[kDeviceNameUnits];
};
KORVEND_RECORD_SIZE(XDeviceData, 80);

// The room a package of `bytes` of files in `directories` folders takes on
// a device: every file and folder rounded up to whole blocks, plus the
// package's own overhead.
uint64_t XContentCalculateSize(uint64_t bytes, uint32_t directories);

// Fills `data` for a usable device: kErrorSuccess; kErrorDeviceNotConnected
// for any other id or while the content folder is unusable (not set, not a
// folder, or its file system not answering).
uint32_t XContentGetDeviceData(uint32_t device_id, GuestPtr<XDeviceData> data);
// kErrorSuccess while the device is usable, else kErrorDeviceNotConnected.
uint32_t XContentGetDeviceState(uint32_t device_id);

// The device selector. With one device there is nothing to ask: the call
// answers kErrorIoPending and completes at once, writing device 1 to
// `device_id` when it is usable and has `needed_bytes` free, else 0.
// kErrorInvalidParameter (nothing written) for a user outside 0..3 or no
// device word or overlapped record.
uint32_t XShowDeviceSelectorUI(uint32_t user_index, uint32_t content_type, uint32_t flags, uint64_t needed_bytes,
                               GuestPtr<be_u32> device_id, GuestPtr<XOverlapped> overlapped);

}  // namespace korvend::xam
