/*
 * Answers device queries from the file system that holds the user content folder. The data, state
 * and selector calls go through HardDriveSpace, which asks afresh each time, so the device can
 * come and go between calls. The selector does all its work before returning, yet reports pending
 * and leaves its outcome in the overlapped record.
 */
#include "platform/xam/content_device.h"

#include "platform/runtime/filesystem.h"
#include "platform/runtime/logging.h"
#include "platform/xam/notify.h"
#include "platform/xam/user_content.h"
#include "platform/xapi/event.h"
#include "platform/xapi/last_error.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace korvend::xam {
namespace {

constexpr std::string_view kHardDriveName = "Hard Drive";

// Rounds up to a multiple of 4096: 1 gives 4096, 4096 stays, 4097 gives 8192 and 0 stays 0.
uint64_t WholeBlocks(uint64_t bytes) { return (bytes + kContentBlockBytes - 1) / kContentBlockBytes * kContentBlockBytes; }

// The room of the content folder's file system, the folder being made when
// it is missing; nothing (logged) when the folder cannot serve as a device.
std::optional<std::filesystem::space_info> HardDriveSpace() {
  const std::filesystem::path& folder = UserContentFolder();
  if (folder.empty()) return std::nullopt;
  // The error-code overloads turn a file system failure into a missing device instead of an
  // exception.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    VELA_LOG("io", spdlog::level::warn, "content device: folder {} is not usable", vela::path_to_utf8(folder));
    return std::nullopt;
  }
  std::filesystem::space_info space = std::filesystem::space(folder, error);
  if (error) {
    VELA_LOG("io", spdlog::level::warn, "content device: room of {} unknown: {}", vela::path_to_utf8(folder),
             error.message());
    return std::nullopt;
  }
  return space;
}

}  // namespace

uint64_t XContentCalculateSize(uint64_t bytes, uint32_t directories) {
  // One byte in two directories takes 4096 + 8192 + 65536 = 77824. The directory count is widened
  // first so that the product cannot wrap at 32 bits.
  return WholeBlocks(bytes) + uint64_t{directories} * kContentBlockBytes + kContentPackageOverhead;
}

uint32_t XContentGetDeviceData(uint32_t device_id, GuestPtr<XDeviceData> data) {
  if (device_id != kHardDriveDevice) return xapi::kErrorDeviceNotConnected;
  std::optional<std::filesystem::space_info> space = HardDriveSpace();
  if (!space) return xapi::kErrorDeviceNotConnected;
  XDeviceData& out = *data;
  // Clearing the record supplies the name's terminator, as the loop below copies only the ten
  // characters.
  out = XDeviceData{};
  out.device_id = kHardDriveDevice;
  out.device_type = kHardDriveDeviceType;
  out.total_bytes = space->capacity;
  out.free_bytes = space->available;
  for (size_t i = 0; i < kHardDriveName.size(); ++i) out.friendly_name[i] = static_cast<uint16_t>(kHardDriveName[i]);
  return xapi::kErrorSuccess;
}

uint32_t XContentGetDeviceState(uint32_t device_id) {
  return device_id == kHardDriveDevice && HardDriveSpace() ? xapi::kErrorSuccess : xapi::kErrorDeviceNotConnected;
}

uint32_t XShowDeviceSelectorUI(uint32_t user_index, uint32_t /*content_type*/, uint32_t /*flags*/,
                               uint64_t needed_bytes, GuestPtr<be_u32> device_id, GuestPtr<XOverlapped> overlapped) {
  if (user_index > 3 || !device_id || !overlapped) return xapi::kErrorInvalidParameter;
  std::optional<std::filesystem::space_info> space = HardDriveSpace();
  // A missing device and a full one both end as device 0; only the full one is logged here.
  bool room = space && space->available >= needed_bytes;
  if (space && !room) {
    VELA_LOG("io", spdlog::level::warn, "content device: {} bytes needed, {} free; no device chosen", needed_bytes,
             uint64_t{space->available});
  }
  *device_id = room ? kHardDriveDevice : 0u;
  // The selector is a system screen, shown and gone at once.
  PostNotification(kNotifySystemUi, 1);
  PostNotification(kNotifySystemUi, 0);
  XOverlapped& request = *overlapped;
  // The record is filled before the event is set, so a waiter woken by it finds the result in
  // place.
  request.internal_high = 0;
  request.extended_error = 0;
  request.internal_low = xapi::kErrorSuccess;
  if (request.event != 0u) xapi::SetEvent(request.event);
  return xapi::kErrorIoPending;
}

}  // namespace korvend::xam
