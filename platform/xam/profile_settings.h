#pragma once
// The local profile's settings as the profile-settings read returns them:
// a results block {count, address of the records} followed by one 40-byte
// record per setting asked (id at +16, type byte at +24, 32-bit value at
// +32; type 1 is a 32-bit integer). The local profile answers the values
// that tests may set (by default 1, 1, 3, 0 for the first four ids asked).

#include "generated/default/be.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/record_layout.h"
#include "platform/xam/overlapped.h"

#include <array>
#include <cstdint>

namespace korvend::xam {

inline constexpr uint32_t kErrorInsufficientBuffer = 122;
inline constexpr uint8_t kSettingTypeInt32 = 1;
inline constexpr uint32_t kProfileValueCount = 4;

struct ProfileSettingRecord {
  be_u32 source;
  be_u32 user_index;
  be_u64 xuid;
  be_u32 setting_id;
  uint8_t pad_14[4];
  uint8_t type;
  uint8_t pad_19[7];
  be_u32 value;
  uint8_t pad_24[4];
};
KORVEND_RECORD_SIZE(ProfileSettingRecord, 40);
KORVEND_FIELD_AT(ProfileSettingRecord, setting_id, 16);
KORVEND_FIELD_AT(ProfileSettingRecord, type, 24);
KORVEND_FIELD_AT(ProfileSettingRecord, value, 32);

struct ProfileSettingsResults {
  be_u32 count;
  be_u32 records;  // guest address of `count` records
};
KORVEND_RECORD_SIZE(ProfileSettingsResults, 8);

// With no results block (or a size below the need) stores the size needed
// and answers kErrorInsufficientBuffer. Otherwise fills the block (records
// right behind the header) and answers 0, or kErrorIoPending with the
// overlapped completed. kErrorNoSuchUser for a user who is not signed in.
uint32_t XUserReadProfileSettings(uint32_t title_id, uint32_t user_index, uint32_t count, uint32_t setting_ids,
                                  GuestPtr<be_u32> size, uint32_t results, GuestPtr<XOverlapped> overlapped);

struct ProfileValue {
  uint8_t type;
  uint32_t value;
};
// The values of the i-th id asked, for tests.
void SetProfileValues(const std::array<ProfileValue, kProfileValueCount>& values);
void RestoreProfileValues();

}  // namespace korvend::xam
