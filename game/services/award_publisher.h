#pragma once
// Award publication: each signed-in user's settings hold an award-bit word;
// a changed word is kept here until the settings' frame hands the pending
// words to the award publisher, a child service that turns them into three
// ordered lists (achievements, gamer pictures, items) and writes them one
// platform request at a time.

#include "game/core/service_object.h"
#include "game/data/growable_array.h"
#include "game/services/invite_queue.h"
#include "generated/default/be.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"
#include "platform/xam/overlapped.h"

#include <array>
#include <cstdint>

namespace korvend::services {

inline constexpr uint32_t kAwardAchievementBits = 12;  // bits 0..11: achievements 1..12
inline constexpr uint32_t kAwardPictureBit = 12;
inline constexpr uint32_t kAwardPictureId = 17;
inline constexpr uint32_t kAwardItemABit = 13;
inline constexpr uint32_t kAwardItemAId = 1;
inline constexpr uint32_t kAwardItemBBit = 14;
inline constexpr uint32_t kAwardItemBId = 3;
inline constexpr uint32_t kAwardIdle = 6;

struct AwardPublisher {
  core::ServiceObject base;
  be_u32 state;  // 0..6, kAwardIdle when idle
  be_u32 words[4];
  xam::XOverlapped request;
  data::GrowableArray achievements;  // {user, id} pairs
  OnlineList pictures;
  data::GrowableArray items;
};
KORVEND_RECORD_SIZE(AwardPublisher, 0xCC);
KORVEND_FIELD_AT(AwardPublisher, state, 0x4C);
KORVEND_FIELD_AT(AwardPublisher, words, 0x50);
KORVEND_FIELD_AT(AwardPublisher, request, 0x60);
KORVEND_FIELD_AT(AwardPublisher, achievements, 0x7C);
KORVEND_FIELD_AT(AwardPublisher, pictures, 0x94);
KORVEND_FIELD_AT(AwardPublisher, items, 0xB4);

extern GuestGlobal<AwardPublisher> gAwardPublisher;                         // 0x825B93C8
extern GuestClassTable<core::kServiceClassSlotCount> kAwardPublisherClass;  // 0x820026D0
extern GuestGlobal<std::array<be_u32, 4>> gAwardWords;
extern GuestGlobal<uint8_t> gAwardPending;

// Keeps the word of a signed-in user and marks it pending.
void PublishUserAwardBits(uint32_t user, uint32_t award_bits);
// Once per frame from the settings: hands the pending words to the
// publisher; cleared once it has started.
void PollSystemUiRequest();
// 0 while the service is listed; else copies the four words at `words` and
// starts it as a child service without parent.
uint32_t StartAwardPublish(uint32_t service, uint32_t words);

uint32_t CollectAwards(uint32_t service);
uint32_t WriteAwards(uint32_t service);
uint32_t ClearAwards(uint32_t service);

// The {user, id} pairs of a list.
uint32_t AwardCount(const data::GrowableArray& array);

void ConstructOnlineScreenService(uint32_t service);  // 0x82156410
void DestructOnlineScreenService(uint32_t service);   // 0x82155D60
// The initialiser row of the publisher and its exit stub.
void ConstructAwardPublisher();  // 0x824FA618
void DestroyAwardPublisher();    // 0x82501118

}  // namespace korvend::services
