#pragma once
// Building, sealing and checking the game's save image. Play changes the
// work copy; finalising seals it and copies it into settings block A, which
// is what a save writes. A load brings block A's image back into the work
// copy and replaces it with a fresh one when it fails the checks.

#include "game/core/save_image_check.h"
#include "game/settings/save_work_area.h"
#include "generated/default/guest_pointer.h"

#include <cstdint>

namespace korvend::settings {

// A fresh, valid image in place. 1 for a null image, else 0.
uint32_t InitSaveImage(GuestPtr<core::SaveImage> image);
// A fresh short image in place. 1 for a null image, else 0.
uint32_t InitShortImage(GuestPtr<ShortImage> image);

// Takes the live sub-record into the work copy, seals it and copies it into
// block A; clears the dirty flag.
void FinalizeSaveImage();
// Each frame: finalises a dirty work copy, and seals and copies a dirty short
// image.
void FlushSaveImages();
// At boot and after every load of block A.
void LoadOrResetSaveImage();

// Block 2 with its checksum word, out of and into the work copy. A null
// pointer moves nothing; the store marks the image dirty in every case and
// trusts the caller's checksum word. Both return 0.
uint32_t CopySaveBlockB(uint32_t dst);
uint32_t StoreSaveBlockB(uint32_t src);

}  // namespace korvend::settings
