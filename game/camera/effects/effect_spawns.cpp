/*
 * Creates effect objects of two families, bursts and groups, and runs the burst objects. Both
 * spawns check their arguments, allocate a default effect object, fill the fields the start
 * routine reads, and call that routine; a zero result clears the live flag and the spawn returns
 * 0. A group object then carries its row's routines directly. A burst object instead carries
 * UpdateBurstObject and DrawBurstObject, which look up the row of the record's kind at each call.
 */
#include "game/camera/effects/effect_spawns.h"

#include "game/camera/effects/burst_records.h"
#include "game/camera/effects/image_constants_bursts.h"
#include "game/camera/effects/image_constants_effect_groups.h"
#include "game/camera/effects/spawn_objects.h"
#include "game/effects/effect_instances.h"
#include "game/effects/effect_object_access.h"
#include "game/math/image_constants_math.h"
#include "game/player/player_module_flags.h"
#include "game/settings/option_predicates.h"
#include "generated/default/function_table.h"
#include "generated/default/guest_call.h"
#include "platform/runtime/logging.h"

#include <cstring>
#include <set>

namespace korvend::camera {
namespace {

inline constexpr int32_t kAlwaysAdmittedGroup = 18;

uint32_t StartByte(uint32_t routine, uint32_t object) {
  // Only the low byte is the result, so a returned 0x100 counts as a failure.
  return CallGuest<uint32_t>(routine, object) & 0xFFu;
}

void CopyOrZero(be_f32* out, uint32_t source) {
  // A source address of 0 means the vector was not given and yields zeros.
  for (int a = 0; a < 3; ++a) out[a] = source != 0u ? float{GuestRecord<be_f32>(source)[a]} : float{*math::kZero};
}

// The kind's row, or null (logged once per kind) when the kind lies
// outside the table or its family has no init yet.
const RoutineRow* GroupRow(int32_t kind) {
  // Settles the range before the table is indexed; the log text below reuses it to tell the two
  // causes apart.
  const bool inside = kind >= 0 && kind < kEffectGroupKindCount;
  if (inside && (*EffectGroupRoutines)[kind].start != 0u) return &(*EffectGroupRoutines)[kind];
  static std::set<int32_t> logged;
  if (logged.insert(kind).second) {
    VELA_LOG("camera", spdlog::level::warn, "effect group kind {}: {}: not spawned", kind,
             inside ? "its family has no init routine" : "outside the group table");
  }
  return nullptr;
}

// Group 18 is admitted whatever the option says; the others need the option byte to be 0.
bool GroupAdmitted(int32_t kind) { return kind == kAlwaysAdmittedGroup || settings::OptionByteTenFromTwo() == 0u; }

uint32_t StartGroup(uint32_t object, const RoutineRow& row) {
  if (StartByte(row.start, object) == 0u) {
    effects::ClearObjectLiveFlag(object);
    return 0;
  }
  SpawnFrame& f = ObjectAs<SpawnFrame>(object);
  // Installed after the start has succeeded, so a failed object never receives the row's routines.
  f.update_routine = row.update;
  f.draw_routine = row.draw;
  f.release_routine = row.release;
  return object;
}

const RoutineRow* BurstRowOf(const BurstRecord& r) {
  if (r.burst_kind < 0 || r.burst_kind >= kBurstKindCount) return nullptr;
  return &(*BurstKindRoutines)[r.burst_kind];
}

}  // namespace

uint32_t SpawnEffectByDescriptor(int32_t kind, int32_t kind_param, uint32_t descriptor) {
  // Refusals up to here cost nothing, as no object has been allocated yet.
  if (descriptor == 0u || kind < 0 || kind >= kBurstKindCount) return 0;
  // -1 is accepted and means no kind transform: the claim and the draw both skip theirs for a
  // negative value.
  if (kind_param < -1 || kind_param >= effects::kEffectKindCount) return 0;
  if (player::PlayerModuleFirstFlag() != 0u) return 0;
  const uint32_t object = effects::AllocDefaultEffectObject();
  if (object == 0u) return 0;
  BurstObject& o = ObjectAs<BurstObject>(object);
  o.frame.kind = kind;
  o.frame.kind_param = kind_param;
  // Marks the object as having no record until the claim stores a slot number; lookups with -1
  // give null.
  o.frame.record_index = -1;
  const BurstDescriptor& d = *GuestRecord<BurstDescriptor>(descriptor);
  o.scale = d.scale != 0u ? float{*GuestRecord<be_f32>(d.scale)} : float{*math::kOne};
  CopyOrZero(o.frame.position, d.position);
  // Kind, kind_param, scale and position must be in place by now, because the claim copies them
  // into the record or scatters from them.
  if (StartByte((*BurstKindRoutines)[kind].start, object) == 0u) {
    effects::ClearObjectLiveFlag(object);
    return 0;
  }
  o.frame.type = kBurstObjectType;
  o.frame.run_state = 0;
  o.frame.update_routine = GuestAddressOf<&UpdateBurstObject>();
  o.frame.draw_routine = GuestAddressOf<&DrawBurstObject>();
  return object;
}

void UpdateBurstObject(uint32_t object) {
  const int32_t index = ObjectAs<SpawnFrame>(object).record_index;
  const BurstRecord* r = BurstRecordAt(index);
  // Mode 0 pauses the burst without freeing its record, and a released record has mode 0 too. The
  // row's routine receives the record index, not the object.
  if (r == nullptr || r->mode == 0u || r->active == 0u) return;
  if (const RoutineRow* row = BurstRowOf(*r); row != nullptr && row->update != 0u) {
    CallGuest<void>(row->update.get(), index);
  }
}

void DrawBurstObject(uint32_t object) {
  const int32_t index = ObjectAs<SpawnFrame>(object).record_index;
  const BurstRecord* r = BurstRecordAt(index);
  // A burst cut to no particles is still updated but no longer drawn.
  if (r == nullptr || r->mode == 0u || r->particle_count <= 0) return;
  if (const RoutineRow* row = BurstRowOf(*r); row != nullptr && row->draw != 0u) {
    CallGuest<void>(row->draw.get(), index);
  }
}

uint32_t SpawnEffectGroup(int32_t kind, uint32_t position, uint32_t direction, int32_t param) {
  // The option and the row are checked before allocating, so a refused kind uses up no object.
  if (!GroupAdmitted(kind)) return 0;
  const RoutineRow* row = GroupRow(kind);
  if (row == nullptr) return 0;
  const uint32_t object = effects::AllocDefaultEffectObject();
  if (object == 0u) return 0;
  GroupObject& o = ObjectAs<GroupObject>(object);
  CopyOrZero(o.frame.position, position);
  CopyOrZero(o.direction, direction);
  // Group objects use the frame differently from bursts: kind_param holds the group kind and
  // record_index the caller's parameter, so the burst routines must not be run on them.
  o.frame.kind_param = kind;
  o.frame.record_index = param;
  return StartGroup(object, *row);
}

uint32_t SpawnEffectGroupDefault(int32_t kind, uint32_t position, uint32_t direction) {
  // -1 stands for no parameter.
  return SpawnEffectGroup(kind, position, direction, -1);
}

uint32_t SpawnEffectGroupWithMatrix(int32_t kind, uint32_t position, uint32_t direction, uint32_t matrix,
                                    int32_t param) {
  if (!GroupAdmitted(kind)) return 0;
  const RoutineRow* row = GroupRow(kind);
  if (row == nullptr) return 0;
  const uint32_t object = effects::AllocDefaultEffectObject();
  if (object == 0u) return 0;
  GroupObject& o = ObjectAs<GroupObject>(object);
  CopyOrZero(o.frame.position, position);
  CopyOrZero(o.direction, direction);
  if (matrix != 0u) {
    std::memcpy(o.matrix, GuestRecord<uint8_t>(matrix), sizeof(o.matrix));
    // The flag is added to the bits already in kind, so the given matrix can be told from the
    // identity stored below.
    o.frame.kind = static_cast<int32_t>(static_cast<uint32_t>(o.frame.kind.get()) | kGroupMatrixGiven);
  } else {
    std::memcpy(o.matrix, math::IdentityMatrix->data(), sizeof(o.matrix));
  }
  o.frame.record_index = param;
  o.frame.kind_param = kind;
  // Called last, since the start routine may read any of the fields filled above.
  return StartGroup(object, *row);
}

uint32_t SpawnEffectGroupWithMatrixDefault(int32_t kind, uint32_t position, uint32_t direction, uint32_t matrix) {
  return SpawnEffectGroupWithMatrix(kind, position, direction, matrix, -1);
}

void EmptyRoutineA() {}
void EmptyRoutineB() {}

}  // namespace korvend::camera
