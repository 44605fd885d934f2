/*
 * Loads the sound player's cue banks and its sound data file, and reports when they are ready.
 * LoadSoundBank creates a bank, queues its file and marks the entry pending; OnSoundBankLoaded
 * later attaches the data and clears the mark. The data file has a request of its own, which
 * FindSoundDataCue reads to find cues by name. IsSoundPlayerLoading combines the pending marks
 * with the state of that request.
 */
#include "game/audio/sound_banks.h"

#include "game/audio/image_constants_sound_banks.h"
#include "game/audio/sound_glue.h"
#include "game/audio/sound_player_record.h"
#include "game/data/file_load_request.h"
#include "game/data/load_request.h"
#include "game/data/name_directory.h"
#include "game/data/resource_loader.h"
#include "game/data/text_format.h"
#include "game/memory/memory_api.h"
#include "game/scene/image_constants_scene_banks.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_pointer.h"
#include "generated/default/guest_string.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <cstddef>
#include <string>

namespace korvend::audio {
namespace {

constexpr uint32_t kBankPathSize = 512;
constexpr uint32_t kBankLoadHeap = 5;

// The load request is embedded in the bank entry, so the entry's guest address is enough to find
// both.
uint32_t RequestOf(uint32_t entry) { return entry + static_cast<uint32_t>(offsetof(SoundBankEntry, request)); }

// Matches the row's bank field, not its position. LoadSoundBank indexes the player's banks only
// after a match, so an index without a name never touches them.
const SoundBankNameRow* FindBankName(int32_t bank) {
  for (const SoundBankNameRow& row : *kSoundBankNames) {
    if (row.bank == bank) return &row;
  }
  return nullptr;
}

}  // namespace

uint32_t LoadSoundBank(uint32_t player, int32_t bank) {
  const SoundBankNameRow* row = FindBankName(bank);
  if (row == nullptr) return 0;
  SoundBankEntry& entry = GuestRecord<SoundPlayer>(player)->banks[bank];
  // Comes before the file is looked for, so a missing or refused file still leaves a created bank
  // in the entry. Those failures return before pending is set, and so do not mark the bank as
  // loading.
  entry.bank = CreateSoundBank();
  entry.created = 1;
  GuestStackScratch path(kBankPathSize);
  data::FormatToBuffer(path.address(), kBankPathSize, scene::kSceneBankFileFormat.address(),
                       data::FormatArg::String(row->name));
  const std::string missing = data::FindRequestFile(path.address());
  if (!missing.empty()) {
    VELA_LOG("audio", spdlog::level::err, "sound bank {} not loaded: {}; its cues stay silent", bank, missing);
    return 0;
  }
  const uint32_t address = GuestPtrTo(&entry).address();
  if (!data::SubmitLoadRequest(RequestOf(address), path.address(), kBankLoadHeap)) {
    VELA_LOG("audio", spdlog::level::err, "sound bank {} not loaded: the loader refused \"{}\"", bank,
             ReadGuestString(path.address()));
    return 0;
  }
  // The entry's address goes along as the callback's argument and comes back as `entry` in
  // OnSoundBankLoaded.
  data::SetLoadRequestCallback(RequestOf(address), data::kLoadCallbackCompletion,
                               GuestAddressOf<&OnSoundBankLoaded>(), address);
  entry.pending = 1;
  return 1;
}

uint32_t OnSoundBankLoaded(uint32_t data, uint32_t entry) {
  SoundBankEntry& bank = *GuestRecord<SoundBankEntry>(entry);
  const uint32_t path = data::LoadRequestAt(RequestOf(entry)).path;
  // The bank receives the loaded block, its size from the request and the path as its name, which
  // is empty if the request has none.
  AttachSoundBankFile(bank.bank, data, data::GetLoadRequestSize(RequestOf(entry)),
                      path != 0u ? ReadGuestString(path) : std::string_view());
  bank.pending = 0;
  return 0;
}

uint32_t RequestSoundDataFile() {
  const uint32_t name = kSoundDataFileName.address();
  const std::string missing = data::FindRequestFile(name);
  if (missing.empty()) return data::CreateFileLoadRequest(name);
  VELA_LOG("audio", spdlog::level::err, "sound data file not loaded: {}; no cue is found by name", missing);
  // Hands back an initialised request that was never submitted instead of 0, because
  // IsSoundPlayerLoading takes 0 to mean still loading and would go on answering 1.
  const uint32_t request = core::OperatorNew(sizeof(data::LoadRequest));
  data::InitLoadRequest(request);
  return request;
}

uint32_t IsSoundPlayerLoading() {
  const SoundPlayer& player = *gSoundPlayer;
  if (player.banks[1].pending != 0 || player.banks[0].pending != 0) return 1;
  const uint32_t request = player.data_file_request;
  // No request yet counts as loading, so the player is not reported ready before the data file has
  // been asked for.
  if (request == 0) return 1;
  return data::LoadRequestStatusForward(request) ? 1u : 0u;
}

int32_t FindSoundDataCue(uint32_t name) {
  const uint32_t request = gSoundPlayer->data_file_request;
  // Without a request the lookup gets block 0; -1 is passed along as the answer for a name that is
  // not found.
  const uint32_t block = request != 0 ? data::LoadRequestDataForward(request) : 0u;
  return data::LookupNameDirectory(block, name, -1);
}

std::span<const GuestFunctionDef> SoundBankGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82231938, LoadSoundBank),
      GUEST_FUNCTION_AT(0x822318E0, OnSoundBankLoaded),
  };
  return functions;
}

}  // namespace korvend::audio
