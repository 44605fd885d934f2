/*
 * Finds the bank rectangle for a definition's image, keeping one flag per definition so that a
 * missing image does not fill the log every frame.
 */
#include "game/effects/emitter_images.h"

#include "game/draw/asset_slots.h"
#include "game/effects/effect_definitions.h"
#include "game/effects/particle_jobs.h"
#include "game/player/player_module_flags.h"
#include "platform/crt/random.h"
#include "platform/runtime/logging.h"

#include <array>

namespace korvend::effects {
namespace {

std::array<bool, kEffectDefinitionCount> gLoggedMissingImage{};

}  // namespace

void ReseedWhilePaused() {
  // The counter is read again at each paused call, so the restart follows its current value.
  if (player::PlayerModuleFirstFlag() != 0u) crt::srand(*gEffectSeedCounter);
}

bool ImageRectangleAt(uint32_t image_id, ImageRectangle& out) {
  const uint32_t entry = draw::GetImageBankEntry(*GuestRecord<be_u32>(image_id));
  // `out` keeps its old contents here, so test the result before reading it.
  if (entry == 0u) return false;
  const draw::ImageEntry& e = *GuestRecord<draw::ImageEntry>(entry);
  out = {e.values[0], e.values[1], e.values[2], e.values[3]};
  return true;
}

bool DefinitionImage(int32_t definition, uint32_t image_id, ImageRectangle& out) {
  if (ImageRectangleAt(image_id, out)) return true;
  // The range test guards the array index: definition -1 gets false without a log line.
  if (definition >= 0 && definition < kEffectDefinitionCount && !gLoggedMissingImage[definition]) {
    gLoggedMissingImage[definition] = true;
    VELA_LOG("effects", spdlog::level::warn, "definition {}: image {:#010x} has no bank entry; not drawn", definition,
             uint32_t{*GuestRecord<be_u32>(image_id)});
  }
  return false;
}

void ResetEmitterImageWarnings() { gLoggedMissingImage.fill(false); }

}  // namespace korvend::effects
