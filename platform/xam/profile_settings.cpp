/*
 * Answers a title's read of profile settings within the call: it checks the user and arguments,
 * compares the caller's buffer with the size needed, then writes a header and one record per id
 * into guest memory. A value is chosen by the position of its id in the request, not by the id
 * itself. The values sit in one table behind a mutex, which the read copies and SetProfileValues
 * replaces as a whole.
 */
#include "platform/xam/profile_settings.h"

#include "platform/xam/user.h"
#include "platform/xapi/event.h"
#include "platform/xapi/last_error.h"

#include <cstring>
#include <mutex>

namespace korvend::xam {
namespace {

constexpr std::array<ProfileValue, kProfileValueCount> kDefaultValues = {
    {{kSettingTypeInt32, 1}, {kSettingTypeInt32, 1}, {kSettingTypeInt32, 3}, {kSettingTypeInt32, 0}}};

struct Values {
  std::mutex lock;
  std::array<ProfileValue, kProfileValueCount> values = kDefaultValues;
};

Values& CurrentValues() {
  static Values values;
  return values;
}

// An 8-byte header plus 40 bytes per record: 4 ids need 8 + 4 * 40 = 168 bytes.
uint32_t NeededSize(uint32_t count) { return sizeof(ProfileSettingsResults) + count * sizeof(ProfileSettingRecord); }

}  // namespace

uint32_t XUserReadProfileSettings(uint32_t /*title_id*/, uint32_t user_index, uint32_t count, uint32_t setting_ids,
                                  GuestPtr<be_u32> size, uint32_t results, GuestPtr<XOverlapped> overlapped) {
  if (XUserGetSigninState(user_index) == kNotSignedIn) return kErrorNoSuchUser;
  if (!size || count == 0 || setting_ids == 0) return xapi::kErrorInvalidParameter;
  uint32_t needed = NeededSize(count);
  if (results == 0 || *size < needed) {
    *size = needed;
    return kErrorInsufficientBuffer;
  }
  // Copied under the lock, so one read never mixes old and new values and guest memory is written
  // with the lock released.
  std::array<ProfileValue, kProfileValueCount> values;
  {
    Values& current = CurrentValues();
    std::lock_guard guard(current.lock);
    values = current.values;
  }
  ProfileSettingsResults& header = *GuestRecord<ProfileSettingsResults>(results);
  header.count = count;
  header.records = results + sizeof(ProfileSettingsResults);
  ProfileSettingRecord* records = GuestRecord<ProfileSettingRecord>(header.records);
  for (uint32_t i = 0; i < count; ++i) {
    records[i] = ProfileSettingRecord{};
    records[i].user_index = user_index;
    records[i].setting_id = GuestRecord<be_u32>(setting_ids)[i];
    // The table has four entries; a fifth or later id gets type 0 and value 0.
    ProfileValue value = i < kProfileValueCount ? values[i] : ProfileValue{0, 0};
    records[i].type = value.type;
    records[i].value = value.value;
  }
  if (!overlapped) return xapi::kErrorSuccess;
  XOverlapped& request = *overlapped;
  request.internal_high = 0;
  request.extended_error = 0;
  // Stored before the event is signalled, so a thread woken by it finds the request finished.
  request.internal_low = xapi::kErrorSuccess;
  if (request.event != 0u) xapi::SetEvent(request.event);
  return xapi::kErrorIoPending;
}

void SetProfileValues(const std::array<ProfileValue, kProfileValueCount>& values) {
  Values& current = CurrentValues();
  std::lock_guard guard(current.lock);
  current.values = values;
}

void RestoreProfileValues() { SetProfileValues(kDefaultValues); }

}  // namespace korvend::xam
