#pragma once
// The host's stream file device over a sound file source: open binds the
// source to the request's file (the request word as registry node, 0 for a
// plain path), seek stores the offset, read reads the gather elements one
// after another on the worker the path selects, status maps the source's
// state (reading 1, done 2, failed 5, idle 0), close cancels and returns
// the source to idle, service steps the element reads, release destroys
// the source and frees the device.

#include "generated/default/be.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>
#include <span>

namespace korvend::soundengine {

struct StreamFileDevice {
  be_u32 operations;
  be_u32 allocator;
  be_u32 source;    // SourceRecord, 0 when none could be made
  be_u32 elements;  // gather elements of the read in progress
  be_i32 element_count;
  be_i32 next_element;  // the element whose read comes next
  be_u64 offset;        // file position of the next element
  be_u32 opened;        // 1 from a bound open until the first read or close
  be_u32 failed;        // 1 when an open or a read start failed
};
KORVEND_RECORD_SIZE(StreamFileDevice, 40);

// The factory hook: device or 0 (reported).
uint32_t CreateStreamFileDevice(uint32_t allocator_record, uint32_t context);
uint32_t ReleaseStreamFileDevice(uint32_t device);
uint32_t OpenStreamFileDevice(uint32_t device, uint32_t request_word, uint32_t path);
uint32_t CloseStreamFileDevice(uint32_t device);
uint32_t ReadStreamFileDevice(uint32_t device, uint32_t elements, int32_t count);
uint32_t SeekStreamFileDevice(uint32_t device, uint64_t offset);
uint32_t ServiceStreamFileDevice(uint32_t device);
int32_t GetStreamFileDeviceStatus(uint32_t device);

// Makes the engine's device factory hook this device's creator.
void InstallStreamFileDevice();

uint32_t StreamFileDeviceTable();

std::span<const GuestFunctionDef> StreamFileDeviceGuestFunctions();

}  // namespace korvend::soundengine
