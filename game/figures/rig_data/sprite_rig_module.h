#pragma once
// The sprite rig module's global record: the figure drawing's palette, the
// three figure data files with their load requests, the pose-entry and
// player pools, and the attachment records.

#include "game/data/load_request.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::figures {

// The part of the module the figure data files and the pools share.
struct SpriteRigShared {
  be_u32 anim_file;     // the converted animation file, or 0
  be_i32 player_count;  // 48 once the pools exist
  be_u32 players;
  be_u32 desc_file;     // the converted description file, or 0
  be_u32 name_request;  // the name directory's own request, or 0
  be_i32 entry_count;   // 24 once the pools exist
  be_u32 entries;
  data::LoadRequest desc_request;
  data::LoadRequest anim_request;
};
KORVEND_RECORD_SIZE(SpriteRigShared, 204);
KORVEND_FIELD_AT(SpriteRigShared, desc_request, 28);
KORVEND_FIELD_AT(SpriteRigShared, anim_request, 116);

struct SpriteRigModule {
  be_f32 palette[4][16];
  be_u32 palette_ready;
  SpriteRigShared shared;
  be_u32 attachments;
};
KORVEND_RECORD_SIZE(SpriteRigModule, 468);
KORVEND_FIELD_AT(SpriteRigModule, shared, 260);
KORVEND_FIELD_AT(SpriteRigModule, attachments, 464);

inline constexpr uint32_t kSpriteRigModuleAddress = 0x84AE1958;
inline constexpr uint32_t kRigDescRequestAddress = 0x84AE1A78;
inline constexpr uint32_t kRigAnimRequestAddress = 0x84AE1AD0;

extern GuestGlobal<SpriteRigModule> gSpriteRigModule;

inline SpriteRigShared& RigShared() { return gSpriteRigModule->shared; }

}  // namespace korvend::figures
