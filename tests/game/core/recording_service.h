#pragma once
// A service that records its steps and draws into Events(): init is done at
// once, run never ends by itself, finish takes `finish_steps` steps.

#include "app_test_support.h"

namespace korvend::core::test {

struct RecordingService {
  ServiceObject base;
  be_i32 finish_steps;
};

bool RecordingServiceInit(uint32_t service);
bool RecordingServiceRun(uint32_t service);
bool RecordingServiceFinish(uint32_t service);
void RecordingServiceDraw(uint32_t service);
void RecordingServicePostDraw(uint32_t service);

inline constexpr GuestFunctionDef kRecordingServiceFunctions[] = {
    GUEST_FUNCTION(RecordingServiceInit),   GUEST_FUNCTION(RecordingServiceRun),
    GUEST_FUNCTION(RecordingServiceFinish), GUEST_FUNCTION(RecordingServiceDraw),
    GUEST_FUNCTION(RecordingServicePostDraw),
};

inline constexpr std::array<PPCFunc*, kServiceClassSlotCount> kRecordingServiceSlots = {
    nullptr,
    GuestSlot<&RecordingServiceInit>(),
    GuestSlot<&RecordingServiceRun>(),
    GuestSlot<&RecordingServiceFinish>(),
    GuestSlot<&RecordingServiceDraw>(),
    GuestSlot<&RecordingServicePostDraw>(),
};

// Makes a recording service in the fixture's memory and starts it.
uint32_t StartRecordingService(AppFixture& fixture, int32_t finish_steps);

}  // namespace korvend::core::test
