#pragma once
// Constants of the title image that a fresh save image is built from.

#include "game/core/save_image_check.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::settings {

// Block 2 of a save image with the checksum word in front of it, as
// CopySaveBlockB and StoreSaveBlockB move it.
struct SaveBlock2 {
  be_u32 crc;
  uint8_t table[core::kSaveBlock2Size];
};
KORVEND_RECORD_SIZE(SaveBlock2, 1604);

// A fresh save's ranking tables, every place filled; its checksum word is
// recomputed wherever it is copied.
extern ImageConstant<SaveBlock2> kSaveBlock2Default;

}  // namespace korvend::settings
