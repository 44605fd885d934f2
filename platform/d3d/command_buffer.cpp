/*
 * Records a device's calls into guest memory and plays them back. Begin links the device and the
 * buffer to each other; while the device's open_command_buffer is set, DeviceBackend returns the
 * encoder instead of the installed backend, and End removes both links. A run walks the recorded
 * bytes and sends the calls to whatever backend the playing device uses at that moment, so a run
 * during a recording is itself recorded. The selection set by D3DSetPredication lives in the
 * device and is reset at both ends of a recording.
 */
#include "platform/d3d/command_buffer.h"

#include "generated/default/guest_pointer.h"
#include "platform/d3d/backend.h"
#include "platform/d3d/command_encoding.h"
#include "platform/d3d/device.h"
#include "platform/runtime/logging.h"

#include <algorithm>
#include <cstring>

namespace korvend::d3d {
namespace {

D3DCommandBuffer* CheckCommandBuffer(uint32_t handle, const char* call) {
  return CheckRecord<D3DCommandBuffer>(handle, ResourceKind::kCommandBuffer, call);
}

D3DBackend* EncoderForDevice(D3DDevice& /*device*/) { return &CommandBufferEncoder(); }

// A constant block handed out last belongs to the stream it was handed out
// in: it is sent before the recording starts or ends.
void SendPendingConstantBlock(D3DDevice& device) {
  // DeviceBackend is called only for its side effects: it delivers the pending block to the
  // backend in use now and adds one to call_count. Callers must therefore do this before they
  // change open_command_buffer.
  if (device.pending_block_address.get() != 0) DeviceBackend(device);
}

uint32_t CreateCommandBufferRecord(uint32_t storage_size, uint32_t flags, const char* call) {
  uint32_t handle = CreateResourceRecord(ResourceKind::kCommandBuffer, sizeof(D3DCommandBuffer), call);
  if (handle == 0) return 0;
  // The record is discarded when storage is refused, so a nonzero handle stands for a buffer with
  // storage attached.
  if (!AttachResourceStorage(handle, storage_size, call)) {
    DiscardResourceRecord(handle);
    return 0;
  }
  GuestRecord<D3DCommandBuffer>(handle)->creation_flags = flags;
  ResourceBackend().ResourceCreated(static_cast<uint32_t>(ResourceKind::kCommandBuffer), handle);
  return handle;
}

}  // namespace

uint32_t D3DCreateCommandBuffer(uint32_t size, uint32_t flags) {
  if (size == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DCreateCommandBuffer: size 0 refused");
    return 0;
  }
  return CreateCommandBufferRecord(size, flags, "D3DCreateCommandBuffer");
}

void D3DBeginCommandBuffer(uint32_t device_handle, uint32_t buffer_handle, uint32_t flags, uint32_t /*state_masks*/,
                           uint32_t /*reserved*/, uint32_t tile_rects, uint32_t tile_count) {
  D3DDevice* device = CheckDevice(device_handle, "D3DBeginCommandBuffer");
  D3DCommandBuffer* buffer = CheckCommandBuffer(buffer_handle, "D3DBeginCommandBuffer");
  if (device == nullptr || buffer == nullptr) return;
  // A device records into one buffer at a time, and the next test keeps a buffer to one recording
  // device. Both refusals come before any field is changed, so a recording in progress is not
  // disturbed.
  if (device->open_command_buffer.get() != 0) {
    VELA_LOG("d3d", spdlog::level::warn,
             "D3DBeginCommandBuffer: device 0x{:08X} already records into 0x{:08X}; 0x{:08X} refused", device_handle,
             device->open_command_buffer.get(), buffer_handle);
    return;
  }
  if (buffer->recording_device.get() != 0) {
    VELA_LOG("d3d", spdlog::level::warn,
             "D3DBeginCommandBuffer: 0x{:08X} is being recorded by device 0x{:08X}; refused", buffer_handle,
             buffer->recording_device.get());
    return;
  }
  // The device has no open buffer yet, so a pending block goes to the installed backend and stays
  // out of the new recording.
  SendPendingConstantBlock(*device);
  // Setting `used` to 0 is what empties the buffer; the old bytes stay in storage but lie past the
  // end that a run or a clone reads. Clearing the status also lets a later malformed entry be
  // logged again.
  buffer->used = 0;
  buffer->status = 0;
  buffer->begin_flags = flags;
  // A count without rectangles is stored as 0.
  buffer->tile_count = tile_rects != 0 ? tile_count : 0;
  buffer->recording_device = device_handle;
  // A selection set before the recording does not carry into it: calls start untagged until
  // D3DSetPredication is called again.
  device->predication_selection = 0;
  // Must be set before the buffer is bound, because DeviceBackend calls through this pointer as
  // soon as open_command_buffer is nonzero.
  gCommandBufferBackend = &EncoderForDevice;
  ReplaceBinding(device->open_command_buffer, buffer_handle);
}

void D3DEndCommandBuffer(uint32_t device_handle) {
  D3DDevice* device = CheckDevice(device_handle, "D3DEndCommandBuffer");
  if (device == nullptr) return;
  uint32_t buffer_handle = device->open_command_buffer.get();
  if (buffer_handle == 0) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DEndCommandBuffer: device 0x{:08X} records no command buffer; ignored",
             device_handle);
    return;
  }
  // The buffer is still open here, so a block handed out during the recording is encoded as its
  // last call.
  SendPendingConstantBlock(*device);
  GuestRecord<D3DCommandBuffer>(buffer_handle)->recording_device = 0;
  device->predication_selection = 0;
  ReplaceBinding(device->open_command_buffer, 0);
}

uint32_t D3DCloneCommandBuffer(uint32_t buffer_handle, uint32_t flags, uint32_t /*reserved*/) {
  D3DCommandBuffer* source = CheckCommandBuffer(buffer_handle, "D3DCloneCommandBuffer");
  if (source == nullptr) return 0;
  // Limits the copy to the source's storage even if the `used` word in guest memory holds more.
  uint32_t used = std::min(source->used.get(), source->header.storage_size.get());
  // An empty recording still gets storage: every buffer has some.
  uint32_t handle = CreateCommandBufferRecord(std::max(used, kCommandEntryHeaderBytes), flags, "D3DCloneCommandBuffer");
  if (handle == 0) return 0;
  auto* copy = GuestRecord<D3DCommandBuffer>(handle);
  std::memcpy(GuestRecord<uint8_t>(copy->header.storage_address.get()),
              GuestRecord<uint8_t>(source->header.storage_address.get()), used);
  copy->used = used;
  // The copy inherits the overflow and malformed bits, so a malformed entry already logged for the
  // source is not logged again for the clone.
  copy->status = source->status.get();
  copy->begin_flags = source->begin_flags.get();
  copy->tile_count = source->tile_count.get();
  return handle;
}

void D3DRunCommandBuffer(uint32_t device_handle, uint32_t buffer_handle, uint32_t selection, uint32_t /*flags*/) {
  D3DDevice* device = CheckDevice(device_handle, "D3DRunCommandBuffer");
  D3DCommandBuffer* buffer = CheckCommandBuffer(buffer_handle, "D3DRunCommandBuffer");
  if (device == nullptr || buffer == nullptr) return;
  // The end is taken now: a device that records into this very buffer
  // appends behind it, and the run never reaches what it appends.
  uint32_t used = std::min(buffer->used.get(), buffer->header.storage_size.get());
  // Chosen once for the whole run. The call also delivers a pending constant block, so that block
  // lands before the first replayed call.
  D3DBackend& backend = DeviceBackend(*device);
  // A run inside a run (a buffer recorded while playing another) names the
  // inner buffer only while it plays.
  uint32_t outer = device->running_command_buffer.get();
  device->running_command_buffer = buffer_handle;
  ReplayStop stop =
      ReplayCommands(*device, GuestRecord<be_u32>(buffer->header.storage_address.get()), used, selection, backend);
  // Puts back the previous value rather than 0: when buffer A's run starts B, the field goes from
  // A to B and back to A.
  device->running_command_buffer = outer;
  // Only the first run that meets the bad entry goes on to log it; later runs find the bit set and
  // return quietly.
  if (!stop.malformed || (buffer->status.get() & kCommandBufferMalformed) != 0) return;
  // The bit is added to the others, so an overflowed buffer (0x1) ends up with 0x3.
  buffer->status = buffer->status.get() | kCommandBufferMalformed;
  VELA_LOG("d3d", spdlog::level::warn,
           "D3DRunCommandBuffer: 0x{:08X} has a malformed call at byte {} of {} (header 0x{:08X}); runs stop there",
           buffer_handle, stop.offset, used, stop.header);
}

void D3DSetPredication(uint32_t device_handle, uint32_t /*reserved*/, uint32_t selection) {
  D3DDevice* device = CheckDevice(device_handle, "D3DSetPredication");
  if (device == nullptr) return;
  // Selection 8 has a bit outside the mask 0x7 and is refused, which leaves the previous selection
  // in force.
  if ((selection & ~kPredicationSelectionMask) != 0) {
    VELA_LOG("d3d", spdlog::level::warn, "D3DSetPredication: selection 0x{:X} refused (1, 2, 4 or 0)", selection);
    return;
  }
  device->predication_selection = selection;
}

}  // namespace korvend::d3d
