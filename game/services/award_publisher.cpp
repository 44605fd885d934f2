/*
 * Turns award bits recorded per user into system write requests, made one after another by a child
 * service. PublishUserAwardBits stores the bits, and PollSystemUiRequest hands them over once the
 * service isn't already running. The service works through its class table: CollectAwards sorts
 * the bits into two arrays and a queue, WriteAwards steps a state machine that writes them, and
 * ClearAwards cancels and empties. All writes share one overlapped request, so a new one starts
 * only after the last has finished.
 */
#include "game/services/award_publisher.h"

#include "game/core/service_manager.h"
#include "game/core/user_queries.h"
#include "game/memory/memory_api.h"
#include "game/services/image_constants_services.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_thread.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"
#include "platform/xam/system_screens.h"
#include "platform/xapi/last_error.h"

namespace korvend::services {

GuestGlobal<AwardPublisher> gAwardPublisher{"AwardPublisher", PinnedAt{0x825B93C8}};
// The position in the list decides which function answers which service call, so the order must
// not change.
GuestClassTable<core::kServiceClassSlotCount> kAwardPublisherClass{
    "AwardPublisherClass", PinnedAt{0x820026D0},
    {GuestSlot<&core::DestroyBaseObject>(), GuestSlot<&CollectAwards>(), GuestSlot<&WriteAwards>(),
     GuestSlot<&ClearAwards>(), GuestSlot<&core::ServiceDrawNothing>(), GuestSlot<&core::ServiceDrawNothing>()}};
GuestGlobal<std::array<be_u32, 4>> gAwardWords{"AwardWords"};
// Lets the poll return at once when nothing waits; it is cleared only after a start has succeeded.
GuestGlobal<uint8_t> gAwardPending{"AwardPending"};

namespace {

constexpr uint32_t kAwardPublisherStub = 0x82501118;

AwardPublisher& PublisherAt(uint32_t service) { return *GuestRecord<AwardPublisher>(service); }

uint32_t ArrayAddress(data::GrowableArray& array) { return GuestPtrTo(&array).address(); }

// The array grows by one record first, and the returned address is then filled in.
void Append(data::GrowableArray& array, uint32_t user, uint32_t id) {
  uint32_t element = data::AppendGrowableArray(ArrayAddress(array), sizeof(xam::AwardRecord));
  *GuestRecord<xam::AwardRecord>(element) = xam::AwardRecord{user, id};
}

void EmptyContainers(AwardPublisher& publisher) {
  data::ClearGrowableArray(ArrayAddress(publisher.achievements));
  data::ClearGrowableArray(ArrayAddress(publisher.items));
  PopAllInvites(GuestPtrTo(&publisher.pictures).address());
}

void Collect(AwardPublisher& publisher, uint32_t user, uint32_t word) {
  // Bits above kAwardItemBBit are ignored. Achievement ids are one more than their bit: word 0x5
  // gives ids 1 and 3, as long as both bits count as achievements.
  for (uint32_t bit = 0; bit <= kAwardItemBBit; ++bit) {
    if ((word >> bit & 1u) == 0) continue;
    if (bit < kAwardAchievementBits) {
      Append(publisher.achievements, user, bit + 1);
    } else if (bit == kAwardPictureBit) {
      GuestStackScratch record(sizeof(xam::AwardRecord));
      *record.as<xam::AwardRecord>() = xam::AwardRecord{user, kAwardPictureId};
      PushQueueElement(GuestPtrTo(&publisher.pictures).address(), record.address(), sizeof(xam::AwardRecord));
    } else {
      // Every remaining bit that isn't item A is taken as item B, so a new kind of award needs its
      // own branch before this one.
      Append(publisher.items, user, bit == kAwardItemABit ? kAwardItemAId : kAwardItemBId);
    }
  }
}

// The system keeps this field at the pending code until the request completes. A freshly reset
// request doesn't count as pending.
bool Pending(const AwardPublisher& publisher) { return publisher.request.internal_low == xapi::kErrorIoPending; }

// Writes a whole list: `sent` when accepted, kAwardIdle when refused,
// `empty` for an empty list.
template <typename Write>
uint32_t WriteList(AwardPublisher& publisher, const data::GrowableArray& list, uint32_t sent, uint32_t empty, Write write) {
  uint32_t count = AwardCount(list);
  if (count == 0) return empty;
  // Clears the result of the previous write, which would otherwise still stand in the shared
  // request.
  publisher.request = xam::XOverlapped{};
  // The call gets the array's own storage, not a copy. Anything but a pending result counts as a
  // refusal and goes to idle, which also skips the kinds of award still to come.
  return write(count, list.begin, GuestPtrTo(&publisher.request)) == xapi::kErrorIoPending ? sent : kAwardIdle;
}

uint32_t WriteNextPicture(AwardPublisher& publisher) {
  uint32_t queue = GuestPtrTo(&publisher.pictures).address();
  uint32_t front = FrontInvite(queue);
  // An empty queue moves on to state 4, the items.
  if (front == 0) return 4;
  // Copied out before PopFrontInvite removes the record it came from.
  xam::AwardRecord picture = *GuestRecord<xam::AwardRecord>(front);
  publisher.request = xam::XOverlapped{};
  PopFrontInvite(queue);
  return xam::XWriteGamerTile(picture.user_index, picture.award_id, 0, GuestPtrTo(&publisher.request)) ==
                 xapi::kErrorIoPending
             ? 3
             : kAwardIdle;
}

}  // namespace

// Divides the bytes between begin and end by the record size, so an empty array, whose ends are
// equal, gives 0.
uint32_t AwardCount(const data::GrowableArray& array) {
  return (uint32_t{array.end} - uint32_t{array.begin}) / sizeof(xam::AwardRecord);
}

void PublishUserAwardBits(uint32_t user, uint32_t award_bits) {
  // Bits for an unknown or signed-out user are dropped. For a valid one the new word replaces any
  // still waiting; the two are not combined.
  if (user >= core::kUserCount || !core::IsUserSignedIn(user)) return;
  (*gAwardWords)[user] = award_bits;
  *gAwardPending = 1;
  VELA_LOG("io", spdlog::level::info, "award bits 0x{:08X} of user {} pending publication", award_bits, user);
}

void PollSystemUiRequest() {
  if (*gAwardPending == 0) return;
  // On failure the words and the flag stay as they are, so a later poll tries again.
  if (StartAwardPublish(gAwardPublisher.address(), gAwardWords.address()) == 0) return;
  for (be_u32& word : *gAwardWords) word = 0;
  *gAwardPending = 0;
}

uint32_t StartAwardPublish(uint32_t service, uint32_t words) {
  // A listed service is still working with its own words, so it is refused here before they could
  // be overwritten.
  if (core::IsServiceListed(service)) return 0;
  AwardPublisher& publisher = PublisherAt(service);
  // The service takes its own copy, which is why the poll can clear the global words right after a
  // successful start.
  for (uint32_t i = 0; i < 4; ++i) publisher.words[i] = GuestRecord<be_u32>(words)[i];
  return core::StartChildService(service, 0, kAwardPublisherName.address()) ? 1u : 0u;
}

uint32_t CollectAwards(uint32_t service) {
  AwardPublisher& publisher = PublisherAt(service);
  EmptyContainers(publisher);
  for (uint32_t user = 0; user < core::kUserCount; ++user) {
    // Checked again because a user may have signed out between recording the bits and this point.
    if (core::IsUserSignedIn(user)) Collect(publisher, user, publisher.words[user]);
  }
  for (be_u32& word : publisher.words) word = 0;
  // State 0 is what sets WriteAwards going; the service otherwise rests in the idle state.
  publisher.state = 0;
  return 1;
}

// Each call takes at most one step and returns 0 while work remains, 1 once idle. Even states
// start a write and odd states wait for it. Two pictures, for example, take the states 2, 3, 2, 3,
// 2 and then 4.
uint32_t WriteAwards(uint32_t service) {
  AwardPublisher& publisher = PublisherAt(service);
  switch (uint32_t{publisher.state}) {
    case 0:
      publisher.state = WriteList(publisher, publisher.achievements, 1, 2, &xam::XamAppRequestB0008);
      break;
    case 1:
      // Only the end of the request is awaited; whether it succeeded makes no difference to the
      // next state.
      if (!Pending(publisher)) publisher.state = 2;
      break;
    case 2:
      publisher.state = WriteNextPicture(publisher);
      break;
    case 3:
      // Goes back to state 2 for the next picture, because pictures are written singly while the
      // two arrays are each written in one request.
      if (!Pending(publisher)) publisher.state = 2;
      break;
    case 4:
      publisher.state = WriteList(publisher, publisher.items, 5, kAwardIdle, &xam::XamAppRequestB0071);
      break;
    case 5:
      if (!Pending(publisher)) publisher.state = kAwardIdle;
      break;
    default:
      return 1;
  }
  return 0;
}

uint32_t ClearAwards(uint32_t service) {
  AwardPublisher& publisher = PublisherAt(service);
  // Cancelled before the containers are emptied, since a running write was given the arrays'
  // storage.
  if (Pending(publisher)) xam::XCancelOverlapped(GuestPtrTo(&publisher.request));
  EmptyContainers(publisher);
  return 1;
}

void ConstructOnlineScreenService(uint32_t service) {
  core::ConstructService(service);
  AwardPublisher& publisher = PublisherAt(service);
  // Set after the base constructor so that this class's table is the one that stays.
  publisher.base.class_table = kAwardPublisherClass.address();
  data::ConstructGrowableArray(ArrayAddress(publisher.achievements));
  ConstructQueue(GuestPtrTo(&publisher.pictures).address());
  data::ConstructGrowableArray(ArrayAddress(publisher.items));
  for (be_u32& word : publisher.words) word = 0;
  // Starts idle, so WriteAwards reports itself done until CollectAwards has run.
  publisher.state = kAwardIdle;
}

// Takes the members down in the reverse of their construction order, and the base object last.
void DestructOnlineScreenService(uint32_t service) {
  AwardPublisher& publisher = PublisherAt(service);
  data::DestroyGrowableArray(ArrayAddress(publisher.items));
  uint32_t pictures = GuestPtrTo(&publisher.pictures).address();
  ClearOnlineList(pictures);
  core::OperatorDelete(publisher.pictures.owner);
  // Cleared so the queue holds no address of the freed block.
  publisher.pictures.owner = 0;
  data::DestroyGrowableArray(ArrayAddress(publisher.achievements));
  core::DestructBaseObject(service);
}

void ConstructAwardPublisher() {
  ConstructOnlineScreenService(gAwardPublisher.address());
  // Registered only after construction, so the exit handler never meets a half-built service.
  crt::atexit(kAwardPublisherStub);
}

// The counterpart of ConstructAwardPublisher, for the one global instance.
void DestroyAwardPublisher() { DestructOnlineScreenService(gAwardPublisher.address()); }

}  // namespace korvend::services
