/*
 * Sets up a service as not started and supplies the defaults that derived classes can fall back
 * on. Names pass through a bounded copy: the length is measured within the field's capacity, then
 * the text is cut and terminated. Destruction puts the root class's table in place before any
 * memory is freed.
 */
#include "game/core/service_object.h"

#include "game/core/image_constants_service.h"
#include "game/memory/memory_api.h"

#include <algorithm>
#include <cstring>

namespace korvend::core {
namespace {

// Length of the zero-terminated text at `source`, or -1 when no terminator
// lies within the first `limit` bytes; nothing past them is read.
int32_t BoundedLength(uint32_t source, uint32_t limit) {
  const char* text = GuestRecord<const char>(source);
  const void* end = std::memchr(text, 0, limit);
  return end ? static_cast<int32_t>(static_cast<const char*>(end) - text) : -1;
}

}  // namespace

void ConstructService(uint32_t service) {
  ServiceObject& svc = *GuestRecord<ServiceObject>(service);
  svc.class_table = kServiceObjectClass.address();
  svc.name[0] = 0;
  svc.parent = 0;
  svc.phase = kServiceNotStarted;
  svc.tier = kServiceTierDefault;
  svc.state = kServiceInactive;
  svc.requested_state = kServiceRequestNone;
  svc.pending_phase = kServiceNotStarted;
  svc.pending_state = kServiceInactive;
  svc.restart = 0;
  svc.step_mode = 0;
  SetServiceName(service, kDefaultServiceName.address());
}

void DestructBaseObject(uint32_t object) { *GuestRecord<be_u32>(object) = kBaseObjectClass.address(); }

void DestroyBaseObject(uint32_t object, uint32_t flags) {
  DestructBaseObject(object);
  if (flags & 1) OperatorDelete(object);
}

// A service that keeps all three base steps runs through init, run and finish in a single
// StepService call.
bool ServiceStepDone(uint32_t /*service*/) { return true; }

void ServiceDrawNothing(uint32_t /*service*/) {}

void CopyBoundedString(uint32_t destination, uint32_t source, uint32_t capacity, int32_t length) {
  // The capacity must be at least 1, since 0 would wrap. With capacity 32, a length of 5 copies 5
  // bytes and ends at out[5], while -1 copies 31.
  uint32_t count = capacity - 1;
  if (length >= 0) count = std::min(count, static_cast<uint32_t>(length));
  char* out = GuestRecord<char>(destination);
  std::memmove(out, GuestRecord<const char>(source), count);
  out[count] = 0;
}

void SetServiceName(uint32_t service, uint32_t name) {
  uint32_t field = service + offsetof(ServiceObject, name);
  CopyBoundedString(field, name, kServiceNameCapacity, BoundedLength(name, kServiceNameCapacity));
}

}  // namespace korvend::core
