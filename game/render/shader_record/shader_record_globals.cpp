/*
 * Defines the table's globals at fixed guest addresses and pairs their construction with teardown.
 * Each Init function constructs its object and only then registers the matching Exit function. The
 * pending list is a ring around a head node that carries no program, and its teardown empties the
 * ring before it frees the head.
 */
#include "game/render/shader_record/shader_record_globals.h"

#include "game/memory/memory_api.h"
#include "game/render/shader_record/sorted_name_tables.h"
#include "generated/default/function_table.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::render {

GuestGlobal<data::ArchiveDirectory> gProgramDataArchive{"ProgramDataArchive", PinnedAt{0x84AE3638}};
GuestGlobal<SortedNameTable> gShaderGroupTable{"ShaderGroupTable", PinnedAt{0x84AE3660}};
GuestGlobal<PendingProgramList> gPendingProgramList{"PendingProgramList", PinnedAt{0x84AE3864}};
GuestGlobal<data::LoadRequest> gProgramDataRequest{"ProgramDataRequest", PinnedAt{0x84AE3880}};

void ConstructPendingProgramList(uint32_t list) {
  PendingProgramList& pending = *GuestRecord<PendingProgramList>(list);
  // The owner block is one word that points back at the list.
  const uint32_t owner = core::OperatorNew(4);
  if (owner != 0) *GuestRecord<be_u32>(owner) = list;
  pending.owner = owner;
  const uint32_t head = core::OperatorNew(sizeof(PendingProgram));
  if (head != 0) {
    // A head linked to itself is the empty ring, on which the walk in ClearPendingPrograms ends at
    // once. Its entry_name is not constructed here, so that walk must not treat the head as a node
    // to destroy.
    GuestRecord<PendingProgram>(head)->next = head;
    GuestRecord<PendingProgram>(head)->previous = head;
  }
  pending.head = head;
  pending.size = 0;
}

void ClearPendingPrograms(uint32_t list) {
  PendingProgramList& pending = *GuestRecord<PendingProgramList>(list);
  const uint32_t head = pending.head;
  if (head == 0) return;
  uint32_t node = GuestRecord<PendingProgram>(head)->next;
  while (node != head) {
    PendingProgram& program = *GuestRecord<PendingProgram>(node);
    // The link is read before the node is freed, and the string is destroyed before the memory
    // that contains it.
    const uint32_t next = program.next;
    data::DestroyStringObject(GuestPtrTo(&program.entry_name).address());
    core::OperatorDelete(node);
    node = next;
  }
  GuestRecord<PendingProgram>(head)->next = head;
  GuestRecord<PendingProgram>(head)->previous = head;
  pending.size = 0;
}

void InitShaderGroupTableGlobal() {
  scene::ConstructScenePartTable(GuestPtr<SortedNameTable>(gShaderGroupTable.address()));
  crt::atexit(GuestAddressOf<&ExitShaderGroupTableGlobal>());
}

void ExitShaderGroupTableGlobal() {
  SortedNameTable& table = *gShaderGroupTable;
  // The entries' contents go first, since they are reached through the array that is freed after
  // them.
  if (table.records.begin != 0u) {
    // +8: the array's allocator word.
    DestroyShaderGroupRange(table.records.begin, table.records.end, gShaderGroupTable.address() + 8);
    core::OperatorDelete(table.records.begin);
  }
  table.records.begin = 0;
  table.records.end = 0;
  table.records.capacity = 0;
  core::OperatorDelete(table.records.owner);
}

void InitProgramDataArchiveGlobal() {
  data::ConstructArchiveDirectory(gProgramDataArchive.address());
  crt::atexit(GuestAddressOf<&ExitProgramDataArchiveGlobal>());
}

void ExitProgramDataArchiveGlobal() { data::DestroyArchiveDirectory(gProgramDataArchive.address()); }

void InitPendingProgramListGlobal() {
  ConstructPendingProgramList(gPendingProgramList.address());
  crt::atexit(GuestAddressOf<&ExitPendingProgramListGlobal>());
}

void ExitPendingProgramListGlobal() {
  ClearPendingPrograms(gPendingProgramList.address());
  // Clearing keeps the head allocated, so it is freed here, after the last walk that needs it.
  core::OperatorDelete(gPendingProgramList->head);
  gPendingProgramList->head = 0;
  core::OperatorDelete(gPendingProgramList->owner);
}

void ExitProgramDataRequestGlobal() { data::ReleaseLoadRequest(gProgramDataRequest.address()); }

}  // namespace korvend::render
