/*
 * Presents the host Engine to the guest as objects whose first word points at a table of callable
 * slots. XAudio2Create builds the single engine and its guest object; the engine's create slots
 * make a host voice and publish the guest object of the same index. Later voice calls arrive with
 * an object's address, which VoiceIndexOf turns back into that index for the Engine method. The
 * last EngineRelease detaches the output, frees the engine and clears the objects, after which
 * calls are refused or do nothing until another engine is created.
 */
#include "platform/audio_engine/xaudio2.h"

#include "generated/default/guest_class.h"
#include "platform/runtime/guest_memory.h"
#include "platform/runtime/logging.h"

#include <array>
#include <atomic>

namespace korvend::audio_engine {
namespace {

constexpr size_t kEngineSlotCount = 11;
constexpr size_t kVoiceSlotCount = 19;
constexpr size_t kSourceSlotCount = 27;

// The object the guest holds a pointer to. A zero class table marks a voice slot as free, which is
// how VoiceIndexOf tells live objects from stale ones.
struct GuestObject {
  be_u32 class_table;
  be_u32 index;  // voice index; the engine's reference count
};
KORVEND_RECORD_SIZE(GuestObject, 8);

// Two 32-bit words put the 64-bit count at offset 8, so the record is 16 bytes without padding.
struct GuestVoiceState {
  be_u32 current_context;
  be_u32 buffers_queued;
  be_u64 samples_played;
};
KORVEND_RECORD_SIZE(GuestVoiceState, 16);

struct GuestVoiceDetails {
  be_u32 creation_flags;
  be_u32 channels;
  be_u32 sample_rate;
};
KORVEND_RECORD_SIZE(GuestVoiceDetails, 12);

GuestGlobal<GuestObject> gEngineObject{"AudioEngineObject"};
GuestGlobal<std::array<GuestObject, kMaxVoices>> gVoiceObjects{"AudioEngineVoiceObjects"};

// A plain pointer, never destroyed at exit: the audio stream thread may still
// pull the mix while the process ends, so only a release frees the engine.
Engine* gEngine = nullptr;
std::atomic<bool> gCreationRefused{false};

uint32_t EngineAddRef(uint32_t self);
uint32_t EngineRelease(uint32_t self);
int32_t EngineCreateSourceVoice(uint32_t self, GuestPtr<be_u32> voice, uint32_t format, uint32_t flags,
                                float max_ratio, uint32_t callback, uint32_t sends, uint32_t effects);
int32_t EngineCreateMasteringVoice(uint32_t self, GuestPtr<be_u32> voice, uint32_t channels, uint32_t sample_rate,
                                   uint32_t flags, uint32_t device, uint32_t effects);
void VoiceGetVoiceDetails(uint32_t self, GuestPtr<GuestVoiceDetails> details);
int32_t VoiceSetVolume(uint32_t self, float volume, uint32_t operation_set);
void VoiceGetVolume(uint32_t self, GuestPtr<be_f32> volume);
int32_t VoiceSetChannelVolumes(uint32_t self, uint32_t channels, uint32_t levels, uint32_t operation_set);
int32_t VoiceSetOutputMatrix(uint32_t self, uint32_t destination, uint32_t source_channels,
                             uint32_t destination_channels, uint32_t levels, uint32_t operation_set);
void VoiceDestroyVoice(uint32_t self);
int32_t SourceStart(uint32_t self, uint32_t flags, uint32_t operation_set);
int32_t SourceStop(uint32_t self, uint32_t flags, uint32_t operation_set);
int32_t SourceSubmitSourceBuffer(uint32_t self, uint32_t buffer, uint32_t wma_buffer);
int32_t SourceFlushSourceBuffers(uint32_t self);
void SourceGetState(uint32_t self, GuestPtr<GuestVoiceState> state);
int32_t SourceSetFrequencyRatio(uint32_t self, float ratio, uint32_t operation_set);

// The guest calls by position: slots 1 and 2 count references, 8 creates a source voice and 10 a
// mastering voice. The rest are null, and moving an entry would redirect guest calls.
GuestClassTable<kEngineSlotCount> kEngineClass{
    "AudioEngineClass",
    {nullptr, GuestSlot<&EngineAddRef>(), GuestSlot<&EngineRelease>(), nullptr, nullptr, nullptr, nullptr, nullptr,
     GuestSlot<&EngineCreateSourceVoice>(), nullptr, GuestSlot<&EngineCreateMasteringVoice>()}};

// Fills the slots both voice kinds share and leaves the others null. The shared functions sit at
// the same positions in the 19-slot and 27-slot tables, so they must work for either kind of
// object.
template <size_t N>
constexpr std::array<PPCFunc*, N> VoiceSlots() {
  std::array<PPCFunc*, N> slots{};
  slots[kVoiceSlotGetVoiceDetails] = GuestSlot<&VoiceGetVoiceDetails>();
  slots[kVoiceSlotSetVolume] = GuestSlot<&VoiceSetVolume>();
  slots[kVoiceSlotGetVolume] = GuestSlot<&VoiceGetVolume>();
  slots[kVoiceSlotSetChannelVolumes] = GuestSlot<&VoiceSetChannelVolumes>();
  slots[kVoiceSlotSetOutputMatrix] = GuestSlot<&VoiceSetOutputMatrix>();
  slots[kVoiceSlotDestroyVoice] = GuestSlot<&VoiceDestroyVoice>();
  return slots;
}

constexpr std::array<PPCFunc*, kSourceSlotCount> SourceSlots() {
  std::array<PPCFunc*, kSourceSlotCount> slots = VoiceSlots<kSourceSlotCount>();
  slots[kSourceSlotStart] = GuestSlot<&SourceStart>();
  slots[kSourceSlotStop] = GuestSlot<&SourceStop>();
  slots[kSourceSlotSubmitSourceBuffer] = GuestSlot<&SourceSubmitSourceBuffer>();
  slots[kSourceSlotFlushSourceBuffers] = GuestSlot<&SourceFlushSourceBuffers>();
  slots[kSourceSlotGetState] = GuestSlot<&SourceGetState>();
  slots[kSourceSlotSetFrequencyRatio] = GuestSlot<&SourceSetFrequencyRatio>();
  return slots;
}

// The address of this table also identifies a mastering voice: VoiceSetOutputMatrix compares a
// destination's class table with it.
GuestClassTable<kVoiceSlotCount> kMasteringVoiceClass{"AudioMasteringVoiceClass", VoiceSlots<kVoiceSlotCount>()};
GuestClassTable<kSourceSlotCount> kSourceVoiceClass{"AudioSourceVoiceClass", SourceSlots()};

uint32_t EngineObjectAddress() { return GuestPtrTo(&*gEngineObject).address(); }

// The engine, when `self` is the live engine object.
Engine* EngineOf(uint32_t self) {
  return gEngine && self == EngineObjectAddress() ? gEngine : nullptr;
}

uint32_t VoiceObjectAddress(uint32_t index) { return GuestPtrTo(&(*gVoiceObjects)[index]).address(); }

// Binds a slot to a voice the engine has just created. The class table marks the slot live, so the
// address is handed out only after both words are set.
int32_t PublishVoice(uint32_t index, uint32_t class_table, GuestPtr<be_u32> out) {
  GuestObject& object = (*gVoiceObjects)[index];
  object.class_table = class_table;
  object.index = index;
  *out = VoiceObjectAddress(index);
  return kResultOk;
}

// Returns the new count, which is 2 after the first call on a fresh engine; an address other than
// the live engine's gives 0.
uint32_t EngineAddRef(uint32_t self) {
  if (EngineOf(self) == nullptr) return 0;
  gEngineObject->index = gEngineObject->index + 1;
  return gEngineObject->index;
}

uint32_t EngineRelease(uint32_t self) {
  if (EngineOf(self) == nullptr) return 0;
  const uint32_t left = gEngineObject->index - 1;
  gEngineObject->index = left;
  if (left != 0) return left;
  // Detach has to precede the delete: once it returns no pull reaches the engine, whereas a pull
  // still running could otherwise use freed memory.
  gEngine->Detach();
  delete gEngine;
  gEngine = nullptr;
  *gEngineObject = GuestObject{};
  // Voices the guest did not destroy go with the engine. Clearing their class tables makes
  // VoiceIndexOf reject the old addresses until a slot is published again.
  for (GuestObject& voice : *gVoiceObjects) voice = GuestObject{};
  return 0;
}

// Unsupported options and bad formats are refused before the engine is asked for a voice, so such
// a refusal leaves none behind. `voice` is written only on success, by PublishVoice.
int32_t EngineCreateSourceVoice(uint32_t self, GuestPtr<be_u32> voice, uint32_t format, uint32_t flags,
                                float max_ratio, uint32_t callback, uint32_t sends, uint32_t effects) {
  Engine* engine = EngineOf(self);
  if (engine == nullptr || !voice) return kResultInvalidCall;
  if (flags != 0u || callback != 0u || sends != 0u || effects != 0u) {
    VELA_LOG("audio", spdlog::level::warn,
             "Audio engine: source voice refused: flags 0x{:X}, callback 0x{:08X}, sends 0x{:08X} and effects "
             "0x{:08X} are not supported",
             flags, callback, sends, effects);
    return kResultInvalidArgument;
  }
  FormatResult read = ReadWaveFormat(format);
  if (!read.ok) {
    VELA_LOG("audio", spdlog::level::warn, "Audio engine: source voice refused: {}", read.error);
    return kResultInvalidArgument;
  }
  uint32_t index = kNoVoice;
  const int32_t result = engine->CreateSourceVoice(read.format, max_ratio, &index);
  if (result < 0) return result;
  return PublishVoice(index, GuestPtrTo(&*kSourceVoiceClass).address(), voice);
}

int32_t EngineCreateMasteringVoice(uint32_t self, GuestPtr<be_u32> voice, uint32_t channels, uint32_t sample_rate,
                                   uint32_t flags, uint32_t device, uint32_t effects) {
  Engine* engine = EngineOf(self);
  if (engine == nullptr || !voice) return kResultInvalidCall;
  if (flags != 0u || device != 0u || effects != 0u) {
    VELA_LOG("audio", spdlog::level::warn,
             "Audio engine: mastering voice refused: flags 0x{:X}, device {} and effects 0x{:08X} are not supported",
             flags, device, effects);
    return kResultInvalidArgument;
  }
  uint32_t index = kNoVoice;
  const int32_t result = engine->CreateMasteringVoice(channels, sample_rate, &index);
  if (result < 0) return result;
  return PublishVoice(index, GuestPtrTo(&*kMasteringVoiceClass).address(), voice);
}

// With no engine, a null pointer or a failed lookup the guest's record keeps its earlier contents,
// since a void call has no result to report the failure.
void VoiceGetVoiceDetails(uint32_t self, GuestPtr<GuestVoiceDetails> details) {
  VoiceDetails host;
  if (!details || !gEngine || gEngine->GetDetails(VoiceIndexOf(self), &host) < 0) return;
  details->creation_flags = host.creation_flags;
  details->channels = host.channels;
  details->sample_rate = host.sample_rate;
}

// The operation set is ignored here and in the other setters, so a change goes to the engine at
// once instead of waiting for a commit. An address that is no live voice is passed on as kNoVoice.
int32_t VoiceSetVolume(uint32_t self, float volume, uint32_t /*operation_set*/) {
  return gEngine ? gEngine->SetVolume(VoiceIndexOf(self), volume) : kResultInvalidCall;
}

void VoiceGetVolume(uint32_t self, GuestPtr<be_f32> volume) {
  float host = 0.0f;
  if (volume && gEngine && gEngine->GetVolume(VoiceIndexOf(self), &host) >= 0) *volume = host;
}

// `count` big-endian floats at guest `address`, checked to lie in committed
// memory; false when they do not or there are more than the matrix holds.
bool ReadLevels(uint32_t address, uint32_t count, float* out) {
  // The limit of 64 matches the callers' stack arrays, so it must hold before the copy loop. A
  // full 8 x 8 matrix needs 64 x 4 = 256 committed bytes; zero levels are refused too.
  if (count == 0 || count > kMaxChannels * kMaxChannels || address == 0u ||
      !vela::GuestMemory::IsCommitted(address, static_cast<uint64_t>(count) * 4)) {
    VELA_LOG("audio", spdlog::level::warn, "Audio engine: {} levels at 0x{:08X} refused", count, address);
    return false;
  }
  const auto* levels = reinterpret_cast<const be_f32*>(vela::GuestMemory::HostAddress(address));
  // Each assignment converts a big-endian value to a host float, which a plain memory copy would
  // not do.
  for (uint32_t i = 0; i < count; ++i) out[i] = levels[i];
  return true;
}

int32_t VoiceSetChannelVolumes(uint32_t self, uint32_t channels, uint32_t levels, uint32_t /*operation_set*/) {
  float host[kMaxChannels * kMaxChannels];
  if (!gEngine) return kResultInvalidCall;
  if (channels > kMaxChannels || !ReadLevels(levels, channels, host)) return kResultInvalidArgument;
  return gEngine->SetChannelVolumes(VoiceIndexOf(self), channels, host);
}

int32_t VoiceSetOutputMatrix(uint32_t self, uint32_t destination, uint32_t source_channels,
                             uint32_t destination_channels, uint32_t levels, uint32_t /*operation_set*/) {
  if (!gEngine) return kResultInvalidCall;
  const uint32_t target = VoiceIndexOf(destination);
  // kNoVoice is tested before the array is indexed, as it lies far outside the 64 objects. A null
  // destination skips the check; any other must be a live mastering voice.
  if (destination != 0u && (target == kNoVoice || (*gVoiceObjects)[target].class_table !=
                                                      GuestPtrTo(&*kMasteringVoiceClass).address())) {
    VELA_LOG("audio", spdlog::level::warn, "Audio engine: output matrix to 0x{:08X} refused: not the mastering voice",
             destination);
    return kResultInvalidArgument;
  }
  // Both counts are bounded before they are multiplied: 0x80000001 x 2 would wrap to 2 in 32 bits
  // and pass ReadLevels as two levels.
  if (source_channels > kMaxChannels || destination_channels > kMaxChannels) return kResultInvalidArgument;
  float host[kMaxChannels * kMaxChannels];
  if (!ReadLevels(levels, source_channels * destination_channels, host)) return kResultInvalidArgument;
  return gEngine->SetOutputMatrix(VoiceIndexOf(self), source_channels, destination_channels, host);
}

void VoiceDestroyVoice(uint32_t self) {
  const uint32_t index = VoiceIndexOf(self);
  // The guest object is cleared only once the engine has given the voice up, so a refused call
  // leaves it as it was.
  if (!gEngine || gEngine->DestroyVoice(index) < 0) return;
  (*gVoiceObjects)[index] = GuestObject{};
}

int32_t SourceStart(uint32_t self, uint32_t /*flags*/, uint32_t /*operation_set*/) {
  return gEngine ? gEngine->Start(VoiceIndexOf(self)) : kResultInvalidCall;
}

int32_t SourceStop(uint32_t self, uint32_t /*flags*/, uint32_t /*operation_set*/) {
  return gEngine ? gEngine->Stop(VoiceIndexOf(self)) : kResultInvalidCall;
}

int32_t SourceSubmitSourceBuffer(uint32_t self, uint32_t buffer, uint32_t wma_buffer) {
  if (!gEngine) return kResultInvalidCall;
  // A second record is refused before the engine sees either; `buffer` is passed on as a guest
  // address, not a host pointer.
  if (wma_buffer != 0u) return kResultInvalidArgument;
  return gEngine->SubmitSourceBuffer(VoiceIndexOf(self), buffer);
}

int32_t SourceFlushSourceBuffers(uint32_t self) {
  return gEngine ? gEngine->FlushSourceBuffers(VoiceIndexOf(self)) : kResultInvalidCall;
}

void SourceGetState(uint32_t self, GuestPtr<GuestVoiceState> state) {
  VoiceState host;
  if (!state || !gEngine || gEngine->GetState(VoiceIndexOf(self), &host) < 0) return;
  state->current_context = host.current_context;
  state->buffers_queued = host.buffers_queued;
  state->samples_played = host.samples_played;
}

int32_t SourceSetFrequencyRatio(uint32_t self, float ratio, uint32_t /*operation_set*/) {
  return gEngine ? gEngine->SetFrequencyRatio(VoiceIndexOf(self), ratio) : kResultInvalidCall;
}

}  // namespace

int32_t XAudio2Create(GuestPtr<be_u32> engine, uint32_t flags, uint32_t processor) {
  if (!engine) return kResultInvalidArgument;
  if (gCreationRefused.load()) {
    VELA_LOG("audio", spdlog::level::warn, "Audio engine: creation refused (test switch)");
    return kResultFailed;
  }
  // There is one engine object and one voice array, so a second engine would overwrite the state
  // of the first. The guest must release the first down to zero before creating again.
  if (gEngine) {
    VELA_LOG("audio", spdlog::level::warn, "Audio engine: a second engine refused while one lives");
    return kResultInvalidCall;
  }
  // The engine exists before its guest object is filled in and its address given out, so the first
  // guest call already passes EngineOf. The count starts at 1 for the caller, whose single release
  // then destroys the engine.
  gEngine = new Engine();
  gEngineObject->class_table = GuestPtrTo(&*kEngineClass).address();
  gEngineObject->index = 1;
  *engine = EngineObjectAddress();
  VELA_LOG("audio", spdlog::level::debug, "Audio engine created (flags 0x{:X}, processor 0x{:X}) for {} channels",
           flags, processor, gEngine->device_channels());
  return kResultOk;
}

void SetEngineCreationRefused(bool refused) { gCreationRefused.store(refused); }

// The pointer is borrowed: the guest's last release deletes the engine, so it must not be kept
// beyond that. Null when no engine lives.
Engine* LiveEngine() { return gEngine; }

// Finds the index by position alone. The 64 objects of 8 bytes span 512 bytes: base + 24 gives 3,
// base + 20 leaves a remainder of 4 and is refused, and base + 512 is past the end.
uint32_t VoiceIndexOf(uint32_t voice_object) {
  const uint32_t base = VoiceObjectAddress(0);
  if (voice_object < base || voice_object >= base + kMaxVoices * sizeof(GuestObject)) return kNoVoice;
  if ((voice_object - base) % sizeof(GuestObject) != 0) return kNoVoice;
  const uint32_t index = (voice_object - base) / sizeof(GuestObject);
  // An aligned address in range may still belong to a voice that was destroyed or never created;
  // its zero class table gives it away.
  return (*gVoiceObjects)[index].class_table != 0u ? index : kNoVoice;
}

int32_t SetSourceVoiceRefill(uint32_t voice_object, RefillHook hook, uint32_t context) {
  return gEngine ? gEngine->SetRefillHook(VoiceIndexOf(voice_object), hook, context) : kResultInvalidCall;
}

int32_t SubmitPulledBlock(uint32_t voice_object, const uint8_t* data, uint32_t bytes) {
  return gEngine ? gEngine->SubmitPulledBlock(VoiceIndexOf(voice_object), data, bytes) : kResultInvalidCall;
}

// The array is static because the span only refers to it; a local one would be gone before the
// caller reads it.
std::span<const GuestFunctionDef> AudioEngineGuestFunctions() {
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION(EngineAddRef),           GUEST_FUNCTION(EngineRelease),
      GUEST_FUNCTION(EngineCreateSourceVoice), GUEST_FUNCTION(EngineCreateMasteringVoice),
      GUEST_FUNCTION(VoiceGetVoiceDetails),   GUEST_FUNCTION(VoiceSetVolume),
      GUEST_FUNCTION(VoiceGetVolume),         GUEST_FUNCTION(VoiceSetChannelVolumes),
      GUEST_FUNCTION(VoiceSetOutputMatrix),   GUEST_FUNCTION(VoiceDestroyVoice),
      GUEST_FUNCTION(SourceStart),            GUEST_FUNCTION(SourceStop),
      GUEST_FUNCTION(SourceSubmitSourceBuffer), GUEST_FUNCTION(SourceFlushSourceBuffers),
      GUEST_FUNCTION(SourceGetState),         GUEST_FUNCTION(SourceSetFrequencyRatio),
  };
  return functions;
}

// Lists both object globals and all three class tables declared above; a new guest global here
// needs an entry as well.
std::span<GuestGlobalBase* const> AudioEngineGuestGlobals() {
  static GuestGlobalBase* const globals[] = {&gEngineObject, &gVoiceObjects, &kEngineClass, &kMasteringVoiceClass,
                                             &kSourceVoiceClass};
  return globals;
}

}  // namespace korvend::audio_engine
