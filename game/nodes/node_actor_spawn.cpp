/*
 * Builds an actor spawn record in guest scratch memory and hands it to the actor pool.
 * SpawnNodeActor turns refused launches away first, then lets the pool's initialiser fill the
 * defaults, SetLaunchMode lay the mode's values over them and SetActorKind add the kind's flags
 * and cue. The steps depend on that order, because the kind step reads the phase the mode step
 * stored and may turn the direction vector before it is copied. A cue started on the way belongs
 * to the record until an actor takes it.
 */
#include "game/nodes/node_actor_spawn.h"

#include "game/actors/actor_accessors.h"
#include "game/actors/actor_records.h"
#include "game/actors/actor_spawn.h"
#include "game/audio/counted_sounds.h"
#include "game/audio/object_sounds.h"
#include "game/flow/game_state.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/math/random_numbers.h"
#include "game/nodes/image_constants_node_launches.h"
#include "game/nodes/image_constants_node_presentation.h"
#include "game/nodes/node_cues.h"
#include "game/stage_events/stage_event_accessors.h"
#include "generated/default/guest_thread.h"

namespace korvend::nodes {
namespace {

constexpr uint32_t kSoundsMuted = 0x2;
constexpr uint32_t kNodeLaunchFlags = 0x60000000;
constexpr uint32_t kKind4Flag = 0x00800000;
constexpr uint32_t kKind12Cleared = 0x40000000;
constexpr uint32_t kChaserFlags = 0x18;  // kinds 3 to 5
constexpr uint32_t kShotFlags = 0x14;    // kinds 6 to 12
constexpr int32_t kNodeLaunchClass = 4;
constexpr int32_t kNodeLink = -2;

constexpr uint32_t kCueKind6Launched = 0x10000;
constexpr int32_t kCueHeld = 0x10002;
constexpr int32_t kCueKind11 = 0x10006;
constexpr uint32_t kCueKind10 = 0x1001F;
constexpr uint32_t kCueKind12 = 0x100AC;

// Launch values A and B and the launch phase of modes 1 to 5; the others
// launch as mode 4 (A the cue weight).
struct LaunchModeValues {
  // Held as pointers and dereferenced at each launch, so the table itself contains no constant's
  // value.
  const ImageConstant<be_f32>* a;
  const ImageConstant<be_f32>* b;
  int32_t phase;
};
const LaunchModeValues kLaunchModes[5] = {
    {&kNodeLaunchValueA1, &kNodeLaunchValueB1, 1}, {&kNodeLaunchValueA2, &kNodeLaunchValueB1, 1},
    {&kNodeLaunchValueA2, &kNodeLaunchValueB2, 0}, {&kNodeAttenuation, &kNodeLaunchValueB2, 0},
    {&kNodeLaunchValueA5, &math::kZero, 2},
};
constexpr int32_t kScaledMode = 5;

void SetLaunchMode(actors::ActorSpawnRecord& r, int32_t mode) {
  // An out-of-range mode is folded before indexing: mode 0 or 9 becomes 4 and reads row 3 of the
  // table.
  if (mode < 1 || mode > 5) mode = 4;
  const LaunchModeValues& v = kLaunchModes[mode - 1];
  r.aim_weight = **v.a;
  r.kind_values[0] = **v.b;
  r.variant_row = v.phase;
  // Only mode 5 overrides the two follow factors; the other modes keep what the initialiser put
  // there.
  if (mode != kScaledMode) return;
  r.follow_factor = *math::kZero;
  r.follow_factor_alt = *kNodeLaunchScaleG5;
}

// A one-shot cue the actor carries; none while sounds are muted.
uint32_t PlainCue(uint32_t cue) { return flow::TestGameMaskWord(kSoundsMuted) != 0u ? 0u : audio::PlaySoundPlain(cue); }

// Actor kind 12's start vector turned about y by a random angle.
void TurnVector(GuestPtr<be_f32> vector) {
  const float angle = math::RandomFloatRange(*kNodeLaunchTurnLower, *kNodeLaunchTurnUpper);
  // Translating by the vector after the rotation leaves the turned vector in the matrix's
  // translation, which is read back over the input. The push and pop keep the caller's matrix out
  // of it.
  math::MatrixPush();
  math::MatrixRotateY(angle);
  math::MatrixTranslateVec(vector);
  math::MatrixGetTranslation(vector);
  math::MatrixPop();
}

// The kind's flags, values and cue; false for a kind no node launches.
bool SetActorKind(actors::ActorSpawnRecord& r, int32_t kind, GuestPtr<be_f32> vector, float c, float d) {
  // The first entry of kind_values belongs to the launch mode; kinds 10 and 11 fill only the
  // second and third, from the caller's values and from constants respectively.
  switch (kind) {
    case 3:
    case 5:
      r.kind_mask = r.kind_mask | kChaserFlags;
      r.spread = *kNodeDistanceScale;
      return true;
    case 4:
      r.kind_mask = r.kind_mask | kChaserFlags;
      r.spawn_flags = r.spawn_flags | kKind4Flag;
      r.spread = *kNodeLaunchValueE4;
      return true;
    case 6:
    case 7:
      r.kind_mask = r.kind_mask | kShotFlags;
      // The phase comes from SetLaunchMode: modes 1, 2 and 5 store 1, 1 and 2 and get the one-shot
      // cue, while modes 3 and 4 store 0 and get the held one.
      r.sound_handle = r.variant_row != 0 ? PlainCue(kCueKind6Launched) : StartNodeLoopCue(kCueHeld, *kNodeAttenuation);
      return true;
    case 8:
    case 9:
      r.kind_mask = r.kind_mask | kShotFlags;
      r.sound_handle = StartNodeLoopCue(kCueHeld, *kNodeAttenuation);
      return true;
    case 10:
      r.kind_mask = r.kind_mask | kShotFlags;
      r.kind_values[1] = c;
      r.kind_values[2] = d;
      r.sound_handle = PlainCue(kCueKind10);
      return true;
    case 11:
      r.kind_mask = r.kind_mask | kShotFlags;
      r.kind_values[1] = *kNodeLaunchValueC11;
      r.kind_values[2] = *kNodeLaunchValueD11;
      r.sound_handle = StartNodeLoopCue(kCueKind11, *kNodeLaunchCueVolume11);
      return true;
    case 12:
      r.kind_mask = r.kind_mask | kShotFlags;
      // Takes one of the two launch bits away again: 0x60000000 without 0x40000000 leaves
      // 0x20000000.
      r.spawn_flags = r.spawn_flags & ~kKind12Cleared;
      TurnVector(vector);
      r.sound_handle = PlainCue(kCueKind12);
      return true;
    // No cue has been started on this path, so the caller can return without releasing anything.
    default:
      return false;
  }
}

}  // namespace

uint32_t SpawnNodeActor(int32_t actor_kind, int32_t launch_mode, int32_t owner_kind, GuestPtr<be_f32> position,
                        GuestPtr<be_f32> vector, uint8_t descriptor_flag, float value_c, float value_d) {
  // Both refusals come before the record is built and before a cue starts, so they leave nothing
  // to undo.
  if (stage_events::IsStageEventTransitionRunning() != 0u) return 0u;
  if (IsActorKindBlocked(actor_kind) != 0u) return 0u;
  GuestStackScratch scratch(sizeof(actors::ActorSpawnRecord));
  // Has to run first: the later steps OR bits into spawn_flags and kind_mask and leave several
  // fields at their defaults.
  actors::InitActorNode(scratch.address());
  actors::ActorSpawnRecord& r = *scratch.as<actors::ActorSpawnRecord>();
  r.spawn_flags = r.spawn_flags | kNodeLaunchFlags;
  // Gives attach mode 4, or 5 when the descriptor flag is non-zero.
  r.requested_attach_mode = kNodeLaunchClass + (descriptor_flag != 0u ? 1 : 0);
  r.target_node_id = owner_kind;
  SetLaunchMode(r, launch_mode);
  if (!SetActorKind(r, actor_kind, vector, value_c, value_d)) return 0u;
  // Copied only after SetActorKind, so that a kind 12 actor starts along the turned vector.
  for (uint32_t i = 0; i < 3; ++i) {
    r.spawn_position[i] = position[i];
    r.spawn_direction[i] = vector[i];
  }
  r.kind_index = actor_kind;
  // The same link value goes into each record built here; the launching node's number travels in
  // target_node_id instead.
  r.owner_id = kNodeLink;
  if (actors::SpawnActor(scratch.address()) != 0u) return 1u;
  // No actor took the record: its cue would play on with nothing to end it.
  if (r.sound_handle != 0u) audio::ReleaseObjectSound(GuestPtrTo(&r.sound_handle).address());
  return 0u;
}

}  // namespace korvend::nodes
