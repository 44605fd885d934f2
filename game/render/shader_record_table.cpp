/*
 * Turns tables of group sources and an archive of compiled programs into a sorted table of shader
 * groups, and loads further programs queued on a pending list. Control runs from
 * BuildShaderRecordTable through BuildShaderGroups to groups, records and finally the vertex and
 * fragment stages, where GL programs are created. The archive directory is shared state:
 * BuildShaderGroups fills it before the walk and empties it after, and LoadProgramFromArchive
 * searches it by name in between. Tables are reserved, then appended to, and sorted last.
 */
#include "game/render/shader_record_table.h"

#include "game/data/archive_directory.h"
#include "game/data/load_request.h"
#include "game/memory/memory_api.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/shader_options.h"
#include "game/render/shader_record/image_constants_shader_sources.h"
#include "game/render/shader_record/shader_record_globals.h"
#include "game/render/shader_record/sorted_name_tables.h"
#include "generated/default/guest_string.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"
#include "platform/runtime/logging.h"

#include <cstring>

namespace korvend::render {
namespace {

constexpr uint32_t kProgramHeap = 5;

bool gRequestInitialised = false;

// The index counts big-endian words, not bytes: Word(a, 3) reads the four bytes at a + 12.
uint32_t Word(uint32_t array, uint32_t index) { return GuestRecord<be_u32>(array)[index]; }

uint32_t AllocProgramBuffer(uint32_t size) {
  return core::AllocFromHeap(kProgramHeap, size, kProgramBufferTag.address(), 0);
}

struct StagePrograms {
  uint32_t count;
  uint32_t names;
  uint32_t load;
  uint32_t vertex;
};

// Files the stage's programs of one record: ids generated in order for the
// set load bytes, each loaded from the archive.
void BuildStage(SortedNameTable& table, const StagePrograms& stage, uint32_t separator, uint32_t& loaded) {
  // Scratch room of four bytes per program, so 3 programs take 12 bytes and id 2 sits at offset 8.
  // A stage without programs may get 0 here without a warning.
  const uint32_t ids = AllocProgramBuffer(stage.count * 4);
  if (ids == 0 && stage.count != 0) {
    VELA_LOG("render", spdlog::level::warn, "shader record table: no room for {} program ids; none created",
             stage.count);
  }
  for (uint32_t j = 0; j < stage.count; ++j) {
    const uint32_t name = Word(stage.names, j);
    ProgramEntry entry{};
    // The key is an address inside the source name's own text, so that text has to stay in place
    // as long as the entry is used.
    entry.name = ProgramKeyOf(name, separator);
    // A clear load byte or a missing id buffer skips only the creation; the entry is still
    // appended, so the name can be found with its program left at the initial value.
    if (GuestRecord<uint8_t>(stage.load)[j] != 0 && ids != 0) {
      glGenProgramsARB(1, GuestPtr<be_u32>(ids + 4 * j));
      const uint32_t id = Word(ids, j);
      if (id == kNoProgram) {
        VELA_LOG("render", spdlog::level::warn, "shader record table: no program could be created for \"{}\"",
                 ReadGuestString(name));
      } else {
        LoadProgramFromArchive(id, name, stage.vertex);
        entry.program = id;
        ++loaded;
      }
    }
    AppendProgramEntry(table, entry);
  }
  SortProgramTable(table);
  // Only the scratch array goes back to the heap; the program ids live on in the entries.
  if (ids != 0) core::FreeToHeap(kProgramHeap, ids);
}

void BuildRecord(ShaderGroup& group, const ShaderRecordSource& source, uint32_t separator, uint32_t& loaded) {
  // This reference points into the group's growable array and is used through both stages, so no
  // other record may be appended to the group before this returns.
  ShaderRecord& record = *GuestRecord<ShaderRecord>(AppendShaderRecord(group));
  ReserveProgramTable(record.vertex_programs, source.vertex_count);
  ReserveProgramTable(record.fragment_programs, source.fragment_count);
  record.id = uint32_t{source.id};
  record.vertex_limits = uint32_t{source.vertex_limits};
  record.fragment_limits = uint32_t{source.fragment_limits};
  // The trailing 1 or 0 travels down to LoadProgramFromArchive, where it picks the vertex or the
  // fragment target.
  BuildStage(record.vertex_programs, {source.vertex_count, source.vertex_names, source.vertex_load, 1}, separator,
             loaded);
  BuildStage(record.fragment_programs, {source.fragment_count, source.fragment_names, source.fragment_load, 0},
             separator, loaded);
}

uint32_t FindSelector(uint32_t selectors, std::string_view name) {
  // Pairs of name address and value, 8 bytes each, ended by a zero name: the third pair is at
  // selectors + 16. The first match wins, and a table without its ending pair would be read past
  // its end.
  for (uint32_t pair = selectors; Word(pair, 0) != 0; pair += 8) {
    if (ReadGuestString(Word(pair, 0)) == name) return Word(pair, 1);
  }
  return 0;
}

void BuildGroup(const ShaderGroupSource& source, const ShaderBuildSources& sources) {
  SortedNameTable& table = *gShaderGroupTable;
  const uint32_t entry = AppendShaderGroupEntry(table, source.name);
  ShaderGroup& group = GuestRecord<ShaderGroupEntry>(entry)->group;
  // Room for all records is reserved before the first append, because BuildRecord holds a
  // reference into this array while it fills a record.
  data::ReserveGrowableArray(GuestPtrTo(&group.records).address(), sizeof(ShaderRecord), source.record_count);
  data::ReserveGrowableArray(GuestPtrTo(&group.param_slots).address(), 4, source.param_count);
  // Passed by reference through every record and stage, so the log line below gives the total for
  // the whole group.
  uint32_t loaded = 0;
  for (uint32_t r = 0; r < source.record_count; ++r) {
    BuildRecord(group, GuestRecord<ShaderRecordSource>(source.records)[r], sources.separator, loaded);
  }
  group.name = uint32_t{source.name};
  for (uint32_t i = 0; i < source.param_count; ++i) {
    const uint32_t slot = data::AppendGrowableArray(GuestPtrTo(&group.param_slots).address(), 4);
    *GuestRecord<be_u32>(slot) = Word(source.param_slots, i);
  }
  group.selector = FindSelector(sources.selectors, ReadGuestString(source.name));
  VELA_LOG("render", spdlog::level::info, "shader group \"{}\": {} records, {} programs loaded",
           ReadGuestString(source.name), uint32_t{source.record_count}, loaded);
}

}  // namespace

void ResetProgramBindings() {
  *gShaderBindingState = ShaderBindingState{};
  ClearPendingPrograms(gPendingProgramList.address());
}

ShaderBuildSources ImageShaderBuildSources() {
  return {kShaderGroupSources.address(), kShaderGroupCount, kShaderSelectorTable.address(),
          kProgramKeySeparator.address()};
}

void BuildShaderRecordTable() {
  const uint32_t request = gProgramDataRequest.address();
  // The request is initialised and its exit handler registered on the first call only; a later
  // call would submit the same request again.
  if (!gRequestInitialised) {
    gRequestInitialised = true;
    data::InitLoadRequest(request);
    crt::atexit(GuestAddressOf<&ExitProgramDataRequestGlobal>());
  }
  data::SubmitLoadRequest(request, kProgramDataName.address(), kProgramHeap);
  // Blocks until the load has ended; the data address and size are read only after that.
  data::WaitLoadRequest(request);
  const uint32_t block = data::GetLoadRequestData(request);
  if (block == 0) {
    VELA_LOG("render", spdlog::level::warn, "shader record table: \"{}\" did not load; no shader groups",
             kProgramDataName->data());
    return;
  }
  BuildShaderGroups(block, data::GetLoadRequestSize(request), ImageShaderBuildSources());
  // Comes after the build because the programs are read through a directory parsed from this
  // request's block.
  data::CancelLoadRequest(request, 1);
}

bool BuildShaderGroups(uint32_t block, uint32_t size, const ShaderBuildSources& sources) {
  const uint32_t directory = gProgramDataArchive.address();
  if (data::ParseArchiveHeader(directory, block, size) == 0) {
    VELA_LOG("render", spdlog::level::warn, "shader record table: the program data is no archive; no shader groups");
    data::ClearArchiveDirectory(directory);
    return false;
  }
  ReserveShaderGroupTable(*gShaderGroupTable, sources.group_count);
  // Entry 0 of the source table is skipped: with a count of 5 the loop reads entries 1 to 5, so
  // the table needs six elements.
  for (uint32_t e = 1; e <= sources.group_count; ++e) {
    BuildGroup(GuestRecord<ShaderGroupSource>(sources.groups)[e], sources);
  }
  SortShaderGroupTable(*gShaderGroupTable);
  data::ClearArchiveDirectory(directory);
  return true;
}

uint32_t ProgramKeyOf(uint32_t name, uint32_t separator) {
  const char* text = GuestRecord<char>(name);
  const char* found = std::strstr(text, GuestRecord<char>(separator));
  // Steps over one character of the separator, whatever its length: for "ab__cd" and "__" the
  // match is at offset 2, the result is name + 3, and the key reads "_cd".
  return found == nullptr ? name : name + static_cast<uint32_t>(found - text) + 1;
}

void LoadProgramFromArchive(uint32_t program, uint32_t name, uint32_t vertex) {
  const uint32_t directory = gProgramDataArchive.address();
  const int32_t index = data::FindArchiveEntry(directory, name);
  if (index < 0) return;
  // A length of 0 falls back to the stored size, so 0 and 480 give a 480-byte buffer. If both are
  // 0, nothing is allocated and the warning below reports 0 bytes.
  uint32_t size = data::GetArchiveEntryLength(directory, index);
  if (size == 0) size = data::GetArchiveEntryStoredSize(directory, index);
  const uint32_t buffer = size == 0 ? 0 : AllocProgramBuffer(size);
  if (buffer == 0) {
    VELA_LOG("render", spdlog::level::warn, "program \"{}\": no buffer of {} bytes; no code loaded",
             ReadGuestString(name), size);
    return;
  }
  if (data::ReadArchiveEntry(directory, buffer, index) == 0) {
    VELA_LOG("render", spdlog::level::warn, "program \"{}\": its entry could not be read; no code loaded",
             ReadGuestString(name));
  } else {
    const uint32_t target = vertex != 0 ? kGlVertexProgramArb : kGlFragmentProgramArb;
    // The load call takes a target and no program id, so the program must be bound to that target
    // first. Nothing here restores the earlier binding.
    glBindProgramARB(target, program);
    LoadProgramBinary(target, size, buffer);
  }
  // Reached after a good read and a failed one alike, so the buffer is released on both paths.
  core::FreeToHeap(kProgramHeap, buffer);
}

void LoadPendingPrograms() {
  const PendingProgramList& list = *gPendingProgramList;
  const uint32_t head = list.head;
  if (head == 0) return;
  // The list is circular and its head carries no program: the walk starts behind the head and ends
  // on returning to it, so a head linked to itself loads nothing. A head of 0 has already returned
  // above, without the clear.
  for (uint32_t node = GuestRecord<PendingProgram>(head)->next; node != head;
       node = GuestRecord<PendingProgram>(node)->next) {
    PendingProgram& pending = *GuestRecord<PendingProgram>(node);
    LoadProgramFromArchive(pending.program, data::StringObjectText(GuestPtrTo(&pending.entry_name).address()),
                           pending.vertex);
  }
  // Emptied only after the walk, which still needs each node's link.
  ClearPendingPrograms(gPendingProgramList.address());
}

}  // namespace korvend::render
