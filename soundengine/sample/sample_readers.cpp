/*
 * Creates and deletes sample readers and supplies the class tables through which they are called.
 * Creation runs through NewSampleReader, which allocates, clears and fills the common fields for a
 * reader of a given size and table. Deletion goes from DeleteReaderIfPresent through the reader's
 * own delete slot to DeleteReaderOfSize, so the size freed matches the size allocated.
 */
#include "soundengine/sample/sample_readers.h"

#include "generated/default/guest_class.h"
#include "soundengine/core/allocator.h"
#include "soundengine/core/engine_report.h"
#include "soundengine/sample/memory_reader.h"
#include "soundengine/sample/sample_constants.h"

#include <cstring>

namespace korvend::soundengine {
namespace {

constexpr int32_t kReaderKind = 2;
constexpr uint32_t kReaderAlignment = 4;
// A reader without a stream of its own has nothing buffered.
constexpr float kNoBufferedTime = 0.0f;

GuestClassTable<5> kSampleReaderTable{
    "kSampleReaderTable",
    {GuestSlot<&DeleteReaderIfPresent>(), GuestSlot<&IgnoreReaderCall>(), GuestSlot<&GetSampleReaderBufferedTime>(),
     GuestSlot<&IgnoreReaderCall>(), GuestSlot<&DeleteSampleReader>()}};

// Differs from the base table in two slots: slot 3 does the update that the base ignores, and the
// last slot frees the larger record.
GuestClassTable<5> kMemorySampleReaderTable{
    "kMemorySampleReaderTable",
    {GuestSlot<&DeleteReaderIfPresent>(), GuestSlot<&IgnoreReaderCall>(), GuestSlot<&GetSampleReaderBufferedTime>(),
     GuestSlot<&UpdateMemorySampleReader>(), GuestSlot<&DeleteMemorySampleReader>()}};

uint32_t DeleteReaderOfSize(uint32_t reader, uint32_t flags, uint32_t size) {
  // Puts the base table back for a memory reader too, so a virtual call from here on reaches the
  // base functions.
  GuestRecord<SampleReader>(reader)->table = kSampleReaderTable.address();
  if ((flags & 1u) != 0u) FreeTaggedBlock(reader, size);
  return reader;
}

}  // namespace

// The size must cover at least a SampleReader, since the common fields are written through that
// type. The caller picks the text for a failed allocation, which is reported before 0 is returned.
uint32_t NewSampleReader(uint32_t allocator, uint32_t ring, uint32_t size, uint32_t table, const GuestGlobalBase& tag,
                         const GuestGlobalBase& noMemory) {
  const uint32_t reader = AllocTaggedBlock(size, allocator, kReaderKind, tag.address(), kReaderAlignment);
  if (reader == 0u) {
    ReportEngineErrorByCode(kReportError, noMemory.address(), kEngineErrorMemory);
    return 0;
  }
  // Has to precede the three stores below, which it would otherwise wipe out. It clears the full
  // size, so the fields a larger reader adds start at 0 as well.
  std::memset(GuestRecord<uint8_t>(reader), 0, size);
  SampleReader& r = *GuestRecord<SampleReader>(reader);
  r.table = table;
  r.ring = ring;
  r.allocator = allocator;
  return reader;
}

uint32_t DeleteSampleReader(uint32_t reader, uint32_t flags) {
  return DeleteReaderOfSize(reader, flags, sizeof(SampleReader));
}

float GetSampleReaderBufferedTime(uint32_t /*reader*/) { return kNoBufferedTime; }

// The flag 1 asks the delete slot to free the block, so the address it returns is no longer a
// usable record.
uint32_t DeleteReaderIfPresent(uint32_t reader) {
  if (reader == 0u) return 0;
  return CallVirtual<uint32_t>(reader, kReaderSlotDelete, 1u);
}

void IgnoreReaderCall(uint32_t /*reader*/) {}

// Only the table, ring and allocator are set here; the data address and size are still 0 and have
// to be filled in before the update can find any regions.
uint32_t CreateMemorySampleReader(uint32_t allocator, uint32_t ring) {
  return NewSampleReader(allocator, ring, sizeof(MemorySampleReader), kMemorySampleReaderTable.address(),
                         kTagMemorySampleReader, kTextMemoryReaderNoMemory);
}

uint32_t DeleteMemorySampleReader(uint32_t reader, uint32_t flags) {
  return DeleteReaderOfSize(reader, flags, sizeof(MemorySampleReader));
}

// Gives code outside this file the address of the table, which is itself local to it.
uint32_t MemorySampleReaderTable() { return kMemorySampleReaderTable.address(); }

std::span<const GuestFunctionDef> SampleReaderGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(DeleteSampleReader),       GUEST_FUNCTION(GetSampleReaderBufferedTime),
      GUEST_FUNCTION(DeleteReaderIfPresent),    GUEST_FUNCTION(IgnoreReaderCall),
      GUEST_FUNCTION(CreateMemorySampleReader), GUEST_FUNCTION(DeleteMemorySampleReader),
  };
  return functions;
}

std::span<GuestGlobalBase* const> SampleReaderGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&kSampleReaderTable, &kMemorySampleReaderTable};
  return globals;
}

}  // namespace korvend::soundengine
