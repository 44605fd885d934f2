/*
 * Draws one model instance at the current matrix top. The asked mode is first resolved to a node
 * list, then a camera-facing matrix is pushed if that list needs one, the override table is reset,
 * and per-type work either draws the model itself or chooses how DrawModelPartList is called. The
 * instance's override table is the shared state: the reset has to come before the per-type work,
 * which writes this frame's node angles into it. Position, angles and pose values are read from
 * the instance as they stand.
 */
#include "game/scene/model_instance_render.h"

#include "game/math/angles.h"
#include "game/math/image_constants_math.h"
#include "game/math/matrix_queries.h"
#include "game/math/matrix_stack.h"
#include "game/views/view_position.h"
#include "game/scene/model_instance.h"
#include "game/scene/model_instance_beam.h"
#include "game/scene/model_instance_types.h"
#include "game/scene/model_part_list.h"
#include "game/scene/model_pose_routines.h"
#include "game/scene/model_view_level.h"
#include "game/scene/spinning_model.h"
#include "game/sprites/sprite_draw_entries.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

#include <bit>
#include <cstring>

namespace korvend::scene {
namespace {

// Modes 0..3 name a list word of the sprite model; 4 names its fifth word.
constexpr int32_t kLastListMode = 4;

// The stored mode, where a stored 6 means mode 0.
int32_t StoredMode(const ModelInstance& instance) {
  const int32_t stored = instance.draw_mode;
  return stored == kModelDrawModeStored ? 0 : stored;
}

// Resolves in two passes, so a view level answer of 6 would still go on to the stored mode. A
// stored 5 is not asked again: mode 6 with a stored 5 gives 5, which is past the last list mode,
// so it is logged and drawn in mode 0.
int32_t ResolveMode(const ModelInstance& instance, int32_t mode) {
  if (mode == kModelDrawModeByViewLevel) {
    GuestStackScratch level(sizeof(be_i32));
    // The first parameter words hold the position copied in by the instance's update, kept as raw
    // words, hence the view of them as floats.
    ComputeModelViewLevel(instance.type, GuestPtr<be_f32>(GuestPtrTo(&instance.params[0]).address()), 0,
                          GuestPtr<be_i32>(level.address()), *math::kOne);
    mode = *level.as<be_i32>();
  }
  if (mode == kModelDrawModeStored) mode = StoredMode(instance);
  // Past the list words the sprite model holds sizes, not lists.
  if (mode < 0 || mode > kLastListMode) {
    VELA_LOG("scene", spdlog::level::warn, "Model instance of type {} asked for draw mode {}: drawn in mode 0",
             int32_t{instance.type}, mode);
    mode = 0;
  }
  return mode;
}

// Both the flag and a non-zero list 3 are required; when either is missing the caller falls back
// to mode 2.
bool HasCameraFacingList(const ModelInstance& instance) {
  if (!(uint32_t{instance.flags} & kModelCameraFacing)) return false;
  const SpriteModel* model = instance.model.get();
  return model && model->lists[kModelDrawModeCameraFacing] != 0;
}

// Lives in guest stack memory because the matrix and view calls take guest pointers.
struct FacingScratch {
  be_f32 translation[3];
  be_f32 scale[3];
  be_f32 view[3];
  be_f32 direction[3];
  be_f32 angles[2];
};

// Keeps the top's position and scale and turns its face to the view. A
// direction too short for angles turns by zero angles.
void PushCameraFacing(const ModelInstance& instance) {
  GuestStackScratch scratch(sizeof(FacingScratch));
  FacingScratch& s = *scratch.as<FacingScratch>();
  std::memset(static_cast<void*>(&s), 0, sizeof(s));
  math::MatrixPush();
  // Translation and axis lengths are read before the rotation is cleared, since the scale sits in
  // the same axes and has to be put back afterwards.
  math::MatrixGetTranslation(GuestPtrTo(&s.translation[0]));
  math::GetTopMatrixAxisLengths(GuestPtrTo(&s.scale[0]), math::MatrixPtr());
  views::GetViewPosition(GuestPtrTo(&s.view[0]));
  // Points from the view to the model: a model at x 10 seen from x 4 gives +6.
  for (int i = 0; i < 3; ++i) s.direction[i] = s.translation[i] - s.view[i];
  math::VectorToAngles(GuestPtrTo(&s.direction[0]), GuestPtrTo(&s.angles[0]));
  math::MatrixClearRotation();
  math::MatrixRotateY(s.angles[1]);
  math::MatrixRotateX(s.angles[0]);
  // The sixth parameter word holds a float.
  math::MatrixRotateZ(std::bit_cast<float>(uint32_t{instance.params[5]}));
  math::MatrixScaleVec(GuestPtrTo(&s.scale[0]));
}

// Without the owner flag the table is rebuilt for each draw, so it is zeroed to keep last frame's
// angles out. With the flag set, the entries the owner supplied are kept.
void ResetOverrides(ModelInstance& instance) {
  if (!(uint32_t{instance.flags} & kModelOwnerOverrides)) {
    std::memset(static_cast<void*>(instance.overrides), 0, sizeof(instance.overrides));
  }
  // Node 2's level follows the pose input whoever owns the table.
  NodeOverride& node2 = instance.overrides[2];
  // The bit is added to the flags already there, so an owner's translation or angle bits on node 2
  // stay in force.
  node2.flags = uint32_t{node2.flags} | kNodeOverrideLevel;
  node2.level = instance.pose[kPoseNodeLevel];
}

// Turns nodes 3 and 4 by equal and opposite angles: 10 gives 10 and -10.
void SetPairAngles(ModelInstance& instance, void (*set)(ModelInstance&, int32_t, float), float angle) {
  set(instance, 3, angle);
  set(instance, 4, -angle);
}

// Each sprite is drawn under its own stored matrix, and each pop brings the model's matrix back
// for the part list that is drawn next.
void DrawType24Sprites(ModelInstance& instance) {
  ModelType24Area& area = TypeArea<ModelType24Area>(instance);
  math::MatrixPushLoad(GuestPtrTo(&area.facing_matrix[0]));
  math::MatrixSubmitTop();
  sprites::DrawSpriteByIdAlt(ModelSpriteId(0x1D), 1, area.mount_level);
  math::MatrixPop();
  math::MatrixPushLoad(GuestPtrTo(&area.mount_matrix[0]));
  math::MatrixSubmitTop();
  sprites::DrawSpriteByIdAlt(ModelSpriteId(0x1E), 1, area.facing_level);
  math::MatrixPop();
}

// How the per-type work hands the table and picks the list.
enum class TableUse { kAlways, kOwnerOnly, kNever };
// kMode draws the resolved mode's list; kPlain replaces it with list 0 when the model's flags are
// 0.
enum class ListUse { kMode, kPlain };

struct TypeDraw {
  TableUse table;
  ListUse list;
};

// The per-type work before drawing; false when the type's routine drew the
// model itself.
bool PrepareType(ModelInstance& instance, int32_t mode, TypeDraw* draw) {
  const bool owner = (uint32_t{instance.flags} & kModelOwnerOverrides) != 0;
  const float pivot = instance.pose[kPosePivot];
  const float turn = instance.pose[kPoseTurn];
  *draw = {TableUse::kAlways, ListUse::kMode};
  switch (int32_t{instance.type}) {
    case 1:
    case 40:
      DrawPosedModelA(instance, mode);
      // False stops DrawResolved here; going on would draw the part list a second time.
      return false;
    case 2:
    case 41:
      DrawPosedModelB(instance, mode);
      return false;
    case 3:
    case 42:
      // Here and in the cases below, computed angles are written only when the owner does not
      // supply the table, so its entries are not overwritten.
      if (!owner) {
        BuildPoseOverridesC(instance, instance.type_entry);
        if (instance.index == 2) SetPairAngles(instance, SetNodeAngleZ, pivot);
      }
      return true;
    case 12:
      if (!owner) {
        SetNodeAngleY(instance, 29, turn);
        SetNodeAngleX(instance, 30, turn);
      }
      return true;
    case 14:
      if (!owner) {
        SetNodeAngleY(instance, 29, turn);
        SetNodeAngleY(instance, 30, -turn);
      }
      return true;
    case 15:
      if (!owner) SetPairAngles(instance, SetNodeAngleZ, pivot);
      return true;
    case 16:
      if (!owner) SetPairAngles(instance, SetNodeAngleY, pivot);
      return true;
    case 24:
      DrawType24Sprites(instance);
      *draw = {TableUse::kOwnerOnly, ListUse::kMode};
      return true;
    case 27:
      DrawModelInstanceBeam(instance);
      *draw = {TableUse::kOwnerOnly, ListUse::kMode};
      return true;
    // These types have no pose of their own. Without the owner flag they get a null table, so the
    // node 2 level set by ResetOverrides does not reach the draw either.
    case 10:
    case 11:
    case 17:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 25:
    case 26:
    case 28:
    case 29:
    case 30:
    case 37:
    case 38:
      *draw = {TableUse::kOwnerOnly, ListUse::kMode};
      return true;
    case 33:
      DrawSpinningModel(GuestPtrTo(&instance));
      *draw = {TableUse::kNever, ListUse::kPlain};
      return true;
    // Drawn without a table even when the owner flag is set.
    default:
      *draw = {TableUse::kNever, ListUse::kPlain};
      return true;
  }
}

void DrawResolved(ModelInstance& instance, int32_t mode) {
  TypeDraw draw;
  if (!PrepareType(instance, mode, &draw)) return;
  const bool owner = (uint32_t{instance.flags} & kModelOwnerOverrides) != 0;
  const bool with_table = draw.table == TableUse::kAlways || (draw.table == TableUse::kOwnerOnly && owner);
  int32_t list_mode = mode;
  if (draw.list == ListUse::kPlain) {
    const SpriteModel* model = instance.model.get();
    // Type 33 asked for mode 2 with model flags 0 draws list 0; with any flag bit set it draws
    // list 2.
    if (model && model->flags == 0) list_mode = 0;
  }
  DrawModelPartList(GuestPtr<SpriteModelNode>(ModelNodeList(instance, list_mode)),
                    with_table ? GuestPtrTo(&instance.overrides[0]) : GuestPtr<NodeOverride>(), instance.level);
}

}  // namespace

void RenderModelInstanceByType(GuestPtr<ModelInstance> instance_ptr, int32_t mode) {
  if (!instance_ptr) return;
  ModelInstance& instance = *instance_ptr;
  // Written as a negated test so that a NaN level also draws nothing.
  if (!(float{instance.level} > *math::kZero)) return;
  int32_t m = ResolveMode(instance, mode);
  bool facing = false;
  if (m == kModelDrawModeCameraFacing) {
    if (HasCameraFacingList(instance)) {
      facing = true;
    } else {
      m = 2;
    }
  }
  if (facing) PushCameraFacing(instance);
  ResetOverrides(instance);
  DrawResolved(instance, m);
  // Matches the push in PushCameraFacing. It is reached as well when the type's routine drew the
  // model itself, because DrawResolved simply returns.
  if (facing) math::MatrixPop();
}

}  // namespace korvend::scene
