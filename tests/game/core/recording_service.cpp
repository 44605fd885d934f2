/*
 * Implements a service that logs its steps and draws, and a helper that builds and starts one in
 * the fixture's memory.
 */
#include "recording_service.h"

#include "generated/default/guest_string.h"

namespace korvend::core::test {

bool RecordingServiceInit(uint32_t /*service*/) { return true; }

bool RecordingServiceRun(uint32_t /*service*/) {
  Record("service step");
  return false;
}

bool RecordingServiceFinish(uint32_t service) {
  Record("service finish");
  // Counts down in the guest record: with finish_steps 2 the first call leaves 1 and goes on, the
  // second leaves 0 and reports done.
  return --GuestRecord<RecordingService>(service)->finish_steps <= 0;
}

void RecordingServiceDraw(uint32_t /*service*/) { Record("service draw"); }

void RecordingServicePostDraw(uint32_t /*service*/) { Record("service post-draw"); }

uint32_t StartRecordingService(AppFixture& fixture, int32_t finish_steps) {
  uint32_t service = fixture.GuestBlock(sizeof(RecordingService));
  ConstructService(service);
  // Comes after ConstructService, which sets the base class's own table.
  GuestRecord<RecordingService>(service)->base.class_table = fixture.ClassTable(kRecordingServiceSlots);
  GuestRecord<RecordingService>(service)->finish_steps = finish_steps;
  uint32_t name = fixture.GuestBlock(16);
  WriteGuestString(name, "Recorder", 16);
  EXPECT_TRUE(StartService(service, name));
  return service;
}

}  // namespace korvend::core::test
