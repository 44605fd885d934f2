/*
 * Sets up the player record's load requests and slot levels at start-up and releases the requests
 * at exit. InitialiseSoundPlayerRecord constructs the shared record and registers the stub that
 * later destroys it.
 */
#include "game/audio/sound_player_construction.h"

#include "game/audio/sound_player_record.h"
#include "game/data/load_request.h"
#include "generated/default/guest_pointer.h"
#include "platform/crt/exit_handlers.h"

namespace korvend::audio {
namespace {

uint32_t BankRequest(uint32_t player, uint32_t bank) {
  // The request is stored inside the bank's entry, so this address is valid only as long as the
  // player record.
  return GuestPtrTo(&GuestRecord<SoundPlayer>(player)->banks[bank].request[0]).address();
}

}  // namespace

void ConstructSoundPlayer(uint32_t player) {
  for (uint32_t bank = 0; bank < kSoundBankCount; ++bank) data::InitLoadRequest(BankRequest(player, bank));
  for (EffectSlot& slot : GuestRecord<SoundPlayer>(player)->slots) {
    for (be_f32& level : slot.levels) level = 0.0f;
  }
}

void DestroySoundPlayer(uint32_t player) {
  // Tests before it decrements, so four banks run 3, 2, 1, 0 and the unsigned index never wraps
  // inside the body.
  for (uint32_t bank = kSoundBankCount; bank-- > 0;) data::ReleaseLoadRequest(BankRequest(player, bank));
}

void InitialiseSoundPlayerRecord() {
  ConstructSoundPlayer(gSoundPlayer.address());
  // Registers the stub's guest address, not a host pointer, so the stub needs its row in the table
  // below.
  crt::atexit(kSoundPlayerExitStub);
}

void SoundPlayerExitStub() { DestroySoundPlayer(gSoundPlayer.address()); }

std::span<const GuestFunctionDef> SoundPlayerConstructionGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82232988, ConstructSoundPlayer),
      GUEST_FUNCTION_AT(0x822329F8, DestroySoundPlayer),
      GUEST_FUNCTION_AT(kSoundPlayerInitialiser, InitialiseSoundPlayerRecord),
      GUEST_FUNCTION_AT(kSoundPlayerExitStub, SoundPlayerExitStub),
  };
  return functions;
}

}  // namespace korvend::audio
