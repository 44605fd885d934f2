#pragma once
// A stream file device driven by a script: its status answers come from a
// list (the last one repeats), a read may fill the gathered buffers, and
// every slot call is recorded. One device per test program run at a time.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "soundengine/stream/file_stream_feeder.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace korvend::soundengine::test {

struct DeviceCall {
  uint32_t slot;
  uint32_t a, b;
  uint64_t offset;
};

struct DeviceScript {
  uint32_t device = 0;            // the device record the factory answers
  uint32_t factory_allocator = 0;  // the allocator the factory was handed
  std::deque<int32_t> statuses{kDeviceIdle};
  // What the status answers from a close on, as a device settles.
  std::deque<int32_t> after_close{kDeviceIdle};
  std::vector<DeviceCall> calls;

  int32_t NextStatus() {
    const int32_t status = statuses.front();
    if (statuses.size() > 1) statuses.pop_front();
    return status;
  }
  const DeviceCall* Last(uint32_t slot) const {
    for (auto call = calls.rbegin(); call != calls.rend(); ++call) {
      if (call->slot == slot) return &*call;
    }
    return nullptr;
  }
  size_t Count(uint32_t slot) const {
    size_t n = 0;
    for (const DeviceCall& call : calls) n += call.slot == slot ? 1 : 0;
    return n;
  }
};

inline DeviceScript gDeviceScript;

inline uint32_t ScriptedRelease(uint32_t /*device*/) {
  gDeviceScript.calls.push_back({kDeviceSlotRelease, 0, 0, 0});
  return 0;
}
inline uint32_t ScriptedOpen(uint32_t /*device*/, uint32_t word, uint32_t path) {
  gDeviceScript.calls.push_back({kDeviceSlotOpen, word, path, 0});
  return 0;
}
inline uint32_t ScriptedClose(uint32_t /*device*/) {
  gDeviceScript.calls.push_back({kDeviceSlotClose, 0, 0, 0});
  gDeviceScript.statuses = gDeviceScript.after_close;
  return 0;
}
inline uint32_t ScriptedRead(uint32_t /*device*/, uint32_t elements, int32_t count) {
  gDeviceScript.calls.push_back({kDeviceSlotRead, elements, static_cast<uint32_t>(count), 0});
  return 0;
}
inline uint32_t ScriptedSeek(uint32_t /*device*/, uint64_t offset) {
  gDeviceScript.calls.push_back({kDeviceSlotSeek, 0, 0, offset});
  return 0;
}
inline uint32_t ScriptedService(uint32_t /*device*/) {
  gDeviceScript.calls.push_back({kDeviceSlotService, 0, 0, 0});
  return 0;
}
inline int32_t ScriptedStatus(uint32_t /*device*/) {
  gDeviceScript.calls.push_back({kDeviceSlotStatus, 0, 0, 0});
  return gDeviceScript.NextStatus();
}
inline uint32_t ScriptedFactory(uint32_t allocator_record, uint32_t /*context*/) {
  gDeviceScript.factory_allocator = *GuestRecord<be_u32>(allocator_record);
  return gDeviceScript.device;
}

inline constexpr GuestFunctionDef kScriptedDeviceFunctions[] = {
    GUEST_FUNCTION(ScriptedRelease), GUEST_FUNCTION(ScriptedOpen),    GUEST_FUNCTION(ScriptedClose),
    GUEST_FUNCTION(ScriptedRead),    GUEST_FUNCTION(ScriptedSeek),    GUEST_FUNCTION(ScriptedService),
    GUEST_FUNCTION(ScriptedStatus),  GUEST_FUNCTION(ScriptedFactory),
};

// Writes the device's table and record into `memory` (40 bytes) and makes
// it what the factory answers.
inline uint32_t PlaceScriptedDevice(uint32_t memory) {
  const uint32_t table = memory + 8;
  const uint32_t slots[kStreamDeviceSlots] = {
      GuestAddressOf<&ScriptedRelease>(), GuestAddressOf<&ScriptedOpen>(),    GuestAddressOf<&ScriptedClose>(),
      GuestAddressOf<&ScriptedRead>(),    GuestAddressOf<&ScriptedSeek>(),    GuestAddressOf<&ScriptedService>(),
      GuestAddressOf<&ScriptedStatus>()};
  for (uint32_t i = 0; i < kStreamDeviceSlots; ++i) GuestRecord<be_u32>(table)[i] = slots[i];
  *GuestRecord<be_u32>(memory) = table;
  gDeviceScript = DeviceScript{};
  gDeviceScript.device = memory;
  *gStreamDeviceFactory = StreamDeviceFactory{GuestAddressOf<&ScriptedFactory>(), 0u};
  return memory;
}

}  // namespace korvend::soundengine::test
