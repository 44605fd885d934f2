// The program data file as the shader record table's build reads it: any
// bytes either build nothing (not an archive) or the five groups, sorted,
// with empty caches and the directory emptied again, every program filed
// with 0 or an id of the program table; entries and containers that do not
// hold up load no code. The device draws on the recorder.

#include "fuzz_guest_memory.h"
#include "game/core/system_state.h"
#include "game/data/archive_directory.h"
#include "game/memory/memory_hooks.h"
#include "game/render/gl/gl_device_setup.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/shader_record/shader_record_globals.h"
#include "game/render/shader_record/sorted_name_tables.h"
#include "game/render/shader_record_table.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"
#include "platform/d3d/device.h"
#include "platform/d3d/recorder.h"
#include "platform/d3d/storage.h"
#include "platform/runtime/logging.h"
#include "platform/xapi/performance_counter.h"
#include "platform/xapi/physical_memory.h"
#include "tests/support/shader_groups_reset.h"

#include <cstdlib>

using namespace korvend;
using namespace korvend::render;

namespace {

uint32_t PhysicalAlloc(uint32_t size, uint32_t /*attributes*/) { return xapi::XPhysicalAlloc(size, 0, 0, 0x20000404); }
void PhysicalFree(uint32_t block, uint32_t /*attributes*/) { xapi::XPhysicalFree(block); }

d3d::D3DRecorder& Recorder() {
  static d3d::D3DRecorder recorder;
  return recorder;
}

// The program count before any input: what an input adds is dropped again.
uint32_t SetUp() {
  static const uint32_t base = [] {
    for (const char* category : {"data", "render", "cpu", "d3d"}) {
      vela::SetLogLevel(vela::RegisterLogCategory(category), spdlog::level::off);
    }
    LoadTitleImage();
    static GuestThreadContext thread;
    core::gSystemState->ticks_per_microsecond = xapi::kPerformanceFrequency / 1'000'000;
    d3d::SetD3DAllocator({&PhysicalAlloc, &PhysicalFree});
    core::InitMemoryHooks();
    d3d::SetD3DBackend(&Recorder());
    if (InitGraphicsDevice() != 1) std::abort();
    InitShaderGroupTableGlobal();
    InitProgramDataArchiveGlobal();
    InitPendingProgramListGlobal();
    glGenProgramsARB(1, GuestPtr<be_u32>(fuzz::OutputBuffer(4)));  // id 0 is the built-ins'
    return ProgramState().program_count.get();
  }();
  return base;
}

void CheckProgramTable(SortedNameTable& table, uint32_t count) {
  if (table.cache_count != 0u || table.cache_next != 0u) std::abort();
  std::string_view previous;
  for (uint32_t at = table.records.begin; at < table.records.end; at += sizeof(ProgramEntry)) {
    const ProgramEntry& entry = *GuestRecord<ProgramEntry>(at);
    const std::string_view key = ReadGuestString(entry.name);
    if (at != table.records.begin && key < previous) std::abort();
    if (entry.program != 0u && entry.program >= count) std::abort();
    previous = key;
  }
}

void CheckGroups(uint32_t count) {
  SortedNameTable& table = *gShaderGroupTable;
  if ((table.records.end - table.records.begin) / sizeof(ShaderGroupEntry) != 5) std::abort();
  if (table.cache_count != 0u) std::abort();
  std::string_view previous;
  for (uint32_t at = table.records.begin; at < table.records.end; at += sizeof(ShaderGroupEntry)) {
    const ShaderGroupEntry& entry = *GuestRecord<ShaderGroupEntry>(at);
    const std::string_view name = ReadGuestString(entry.name);
    if (name <= previous) std::abort();
    previous = name;
    for (uint32_t r = 0; r < ShaderRecordCount(entry.group); ++r) {
      CheckProgramTable(ShaderRecordAt(entry.group, r).vertex_programs, count);
      CheckProgramTable(ShaderRecordAt(entry.group, r).fragment_programs, count);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > fuzz::kRegionSize) return 0;
  const uint32_t base = SetUp();
  const uint32_t block = fuzz::PlaceInput(data, size);
  const bool built = BuildShaderGroups(block, static_cast<uint32_t>(size), ImageShaderBuildSources());
  if (gProgramDataArchive->base != 0u) std::abort();
  if (built) {
    CheckGroups(ProgramState().program_count);
  } else if (gShaderGroupTable->records.begin != gShaderGroupTable->records.end) {
    std::abort();
  }
  test::DropShaderGroups(base);
  Recorder().Clear();
  return 0;
}
