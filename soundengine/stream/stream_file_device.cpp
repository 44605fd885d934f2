/*
 * Reads a list of gather elements one after another through a single source record. A read call
 * stores the list and starts its first element; each later service call starts one more once the
 * source is done. The status call folds the source's state, the elements left and the opened and
 * failed flags into one device status. Errors reach the owner there, as open, read, seek and
 * service return 0 whatever happens.
 */
#include "soundengine/stream/stream_file_device.h"

#include "generated/default/guest_thread.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/files/source_record.h"
#include "soundengine/stream/feeder_texts.h"
#include "soundengine/stream/file_stream_feeder.h"

namespace korvend::soundengine {
namespace {

constexpr int32_t kDeviceAllocKind = 2;
constexpr uint32_t kDeviceAlignment = 4;
constexpr int32_t kSourcePoolSelector = 0;

StreamFileDevice& Device(uint32_t device) { return *GuestRecord<StreamFileDevice>(device); }

// GetSourceState answers through a guest address, so the word needs guest stack space, not a host
// local.
uint32_t SourceStateOf(uint32_t source) {
  GuestStackScratch state(sizeof(be_u32));
  GetSourceState(source, state.address());
  return *GuestRecord<be_u32>(state.address());
}

// Starts the read of the next gather element at the device's offset.
void ReadNextElement(StreamFileDevice& d) {
  const GatherElement& element = GuestRecord<GatherElement>(d.elements)[int32_t{d.next_element}];
  const int64_t count = static_cast<int64_t>(uint64_t{element.count});
  // The index and the offset move on even when the start is refused; the failed flag then keeps
  // the service call from starting another element.
  d.next_element = d.next_element + 1;
  const int32_t result =
      ReadSourceRecord(d.source, static_cast<int64_t>(uint64_t{d.offset}), count, element.data, count);
  // Advances by the requested count. From offset 4096, elements of 1000 and 500 bytes read at 4096
  // and 5096 and leave the offset at 5596.
  d.offset = d.offset + static_cast<uint64_t>(count);
  if (result != 0) d.failed = 1u;
}

bool ElementsLeft(const StreamFileDevice& d) { return d.next_element < d.element_count; }

}  // namespace

uint32_t CreateStreamFileDevice(uint32_t allocator_record, uint32_t /*context*/) {
  const uint32_t allocator = *GuestRecord<be_u32>(allocator_record);
  const uint32_t device = AllocTaggedBlock(sizeof(StreamFileDevice), allocator, kDeviceAllocKind,
                                           kTagStreamFileDevice.address(), kDeviceAlignment);
  if (device == 0u) {
    ReportEngineErrorByCode(kReportError, kTextDeviceNoMemory.address(), kEngineErrorMemory);
    return 0;
  }
  GuestStackScratch source(sizeof(be_u32));
  if (CreateSourceRecord(source.address(), kSourcePoolSelector) != 0) {
    ReportEngineError(kReportError, kTextDeviceNoSource.address());
    // The block goes back here, so a device handed to the engine has had its source made.
    FreeTaggedBlock(device, sizeof(StreamFileDevice));
    return 0;
  }
  StreamFileDevice& d = Device(device);
  d.operations = StreamFileDeviceTable();
  d.allocator = allocator;
  d.source = *GuestRecord<be_u32>(source.address());
  return device;
}

uint32_t ReleaseStreamFileDevice(uint32_t device) {
  DestroySourceRecord(Device(device).source);
  FreeTaggedBlock(device, sizeof(StreamFileDevice));
  return 0;
}

uint32_t OpenStreamFileDevice(uint32_t device, uint32_t request_word, uint32_t path) {
  StreamFileDevice& d = Device(device);
  d.element_count = 0;
  d.next_element = 0;
  // A result of 0 means bound, and exactly one of the two flags is set. The offset is left as it
  // was, so position the device with a seek.
  const bool bound = OpenSourceRecord(d.source, request_word, path, -1, 0u) == 0;
  d.opened = bound ? 1u : 0u;
  d.failed = bound ? 0u : 1u;
  return 0;
}

uint32_t CloseStreamFileDevice(uint32_t device) {
  StreamFileDevice& d = Device(device);
  CancelSourceRecord(d.source);
  // With this flag down an idle source reports kDeviceIdle instead of kDeviceComplete.
  d.opened = 0u;
  d.failed = 0u;
  d.element_count = 0;
  d.next_element = 0;
  return 0;
}

uint32_t ReadStreamFileDevice(uint32_t device, uint32_t elements, int32_t count) {
  StreamFileDevice& d = Device(device);
  // From the first read on, the source's state has to speak for itself, so the finished open is
  // forgotten even if the arguments are refused.
  d.opened = 0u;
  if (elements == 0u || count <= 0) {
    ReportEngineErrorWithValue(kReportError, kTextDeviceBadElements.address(), static_cast<uint32_t>(count));
    d.failed = 1u;
    return 0;
  }
  // Keeps the list's address, not a copy: the list must stay valid until its last element has
  // started. An earlier failure is not cleared here; that takes a bound open or a close.
  d.elements = elements;
  d.element_count = count;
  d.next_element = 0;
  ReadNextElement(d);
  return 0;
}

uint32_t SeekStreamFileDevice(uint32_t device, uint64_t offset) {
  Device(device).offset = offset;
  return 0;
}

uint32_t ServiceStreamFileDevice(uint32_t device) {
  StreamFileDevice& d = Device(device);
  // At most one element starts per call. A read of three elements needs two service calls that
  // find the source done, after the read call has started the first.
  if (d.failed == 0u && ElementsLeft(d) && SourceStateOf(d.source) == kSourceDone) ReadNextElement(d);
  return 0;
}

int32_t GetStreamFileDeviceStatus(uint32_t device) {
  const StreamFileDevice& d = Device(device);
  // Comes first because a refused start need not show in the source's own state.
  if (d.failed != 0u) return kDeviceFailed;
  switch (SourceStateOf(d.source)) {
    case kSourceReading: return kDeviceBusy;
    // Between elements the source is done but the device is not. With two elements, next_element
    // is 1 after the first read (busy) and 2 after the second (complete).
    case kSourceDone: return ElementsLeft(d) ? kDeviceBusy : kDeviceComplete;
    case kSourceFailed: return kDeviceFailed;
    // An open has no read to wait for, so a bound device with an idle source counts as complete
    // until the first read or close.
    default: return d.opened != 0u ? kDeviceComplete : kDeviceIdle;
  }
}

void InstallStreamFileDevice() {
  *gStreamDeviceFactory = StreamDeviceFactory{GuestAddressOf<&CreateStreamFileDevice>(), 0u};
}

std::span<const GuestFunctionDef> StreamFileDeviceGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(CreateStreamFileDevice),  GUEST_FUNCTION(ReleaseStreamFileDevice),
      GUEST_FUNCTION(OpenStreamFileDevice),    GUEST_FUNCTION(CloseStreamFileDevice),
      GUEST_FUNCTION(ReadStreamFileDevice),    GUEST_FUNCTION(SeekStreamFileDevice),
      GUEST_FUNCTION(ServiceStreamFileDevice), GUEST_FUNCTION(GetStreamFileDeviceStatus),
  };
  return functions;
}

}  // namespace korvend::soundengine
