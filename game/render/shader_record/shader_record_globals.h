#pragma once
// The shader record table's globals and the initialisers that construct them
// before the title's main, each registering its exit stub last: the group
// table, the program data file's archive directory and the pending program
// list. The build's load request is set up on the build's first run.

#include "game/data/archive_directory.h"
#include "game/data/load_request.h"
#include "game/data/string_object.h"
#include "game/render/shader_record/shader_record_types.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

// A node of the pending program list: a program and the archive entry to
// load into it.
struct PendingProgram {
  be_u32 next;
  be_u32 previous;
  be_u32 program;
  data::StringObject entry_name;
  be_u32 vertex;  // non-zero: the vertex target
};
KORVEND_RECORD_SIZE(PendingProgram, 44);

struct PendingProgramList {
  be_u32 owner;
  uint8_t unused_4[16];
  be_u32 head;  // a PendingProgram whose links close the ring
  be_u32 size;
};
KORVEND_RECORD_SIZE(PendingProgramList, 28);
KORVEND_FIELD_AT(PendingProgramList, head, 0x14);
KORVEND_FIELD_AT(PendingProgramList, size, 0x18);

extern GuestGlobal<data::ArchiveDirectory> gProgramDataArchive;
extern GuestGlobal<SortedNameTable> gShaderGroupTable;
extern GuestGlobal<PendingProgramList> gPendingProgramList;
extern GuestGlobal<data::LoadRequest> gProgramDataRequest;

void ConstructPendingProgramList(uint32_t list);
// Destroys every node but the head; the list is empty afterwards.
void ClearPendingPrograms(uint32_t list);

// Initialisers of the three rows and their exit stubs.
void InitShaderGroupTableGlobal();
void ExitShaderGroupTableGlobal();
void InitProgramDataArchiveGlobal();
void ExitProgramDataArchiveGlobal();
void InitPendingProgramListGlobal();
void ExitPendingProgramListGlobal();
// The build's stub for its load request.
void ExitProgramDataRequestGlobal();

}  // namespace korvend::render
