#pragma once
// The records of a scene package (the file of a scene data bank). The file
// is little-endian with every reference an offset from the package start;
// after the one in-place conversion every word below is big-endian and every
// reference a guest address (0 still means none).

#include "generated/default/be.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::data {

// Key curve: no value for count 0, one constant for 1, otherwise count key
// times followed by count {value, tangent} pairs.
struct AnimCurve {
  be_u32 count;
  be_u32 values;
};
KORVEND_RECORD_SIZE(AnimCurve, 8);
KORVEND_FIELD_AT(AnimCurve, values, 4);

constexpr uint32_t kModelCurveCount = 13;

struct SceneModel {
  be_u32 head_data;  // relocated; what it points at is not converted
  be_f32 start_time;
  be_f32 end_time;
  be_f32 object_value;
  uint8_t stored[4];
  be_i32 width;
  be_i32 height;
  be_u32 curve_set;  // kModelCurveCount AnimCurves
  be_i32 group_count;
  be_u32 groups;  // ModelGroup table; the last one is the root
  be_i32 mesh_count;
  be_u32 meshes;  // ModelMesh table
  be_u32 param;
  be_u32 tail_data;  // relocated; what it points at is not converted
};
KORVEND_RECORD_SIZE(SceneModel, 56);
KORVEND_FIELD_AT(SceneModel, start_time, 4);
KORVEND_FIELD_AT(SceneModel, object_value, 12);
KORVEND_FIELD_AT(SceneModel, stored, 16);
KORVEND_FIELD_AT(SceneModel, width, 20);
KORVEND_FIELD_AT(SceneModel, curve_set, 28);
KORVEND_FIELD_AT(SceneModel, group_count, 32);
KORVEND_FIELD_AT(SceneModel, groups, 36);
KORVEND_FIELD_AT(SceneModel, mesh_count, 40);
KORVEND_FIELD_AT(SceneModel, meshes, 44);
KORVEND_FIELD_AT(SceneModel, param, 48);
KORVEND_FIELD_AT(SceneModel, tail_data, 52);

// A node list: node_count consecutive ModelNodeDescs.
struct ModelGroup {
  be_i32 node_count;
  be_u32 nodes;
};
KORVEND_RECORD_SIZE(ModelGroup, 8);

constexpr uint8_t kModelNodeMesh = 1;
constexpr uint8_t kModelNodeGroup = 3;

struct ModelNodeDesc {
  be_u32 name;
  be_f32 start_time;
  be_f32 end_time;
  be_f32 value_12;
  be_f32 value_16;
  be_u16 flags;
  uint8_t stored;
  uint8_t kind;
  be_u32 child;  // kind 3: a ModelGroup of the table; kind 1: a ModelMesh or 0
  be_u32 link;   // the node whose transform precedes this one, or 0
  be_i32 label_count;
  be_u32 labels;  // AnimationLabels
  be_u32 anim;    // NodeAnimRecord or 0
  be_u32 anim4;   // NodeCurve4Record or 0
};
KORVEND_RECORD_SIZE(ModelNodeDesc, 48);
KORVEND_FIELD_AT(ModelNodeDesc, value_16, 16);
KORVEND_FIELD_AT(ModelNodeDesc, flags, 20);
KORVEND_FIELD_AT(ModelNodeDesc, stored, 22);
KORVEND_FIELD_AT(ModelNodeDesc, kind, 23);
KORVEND_FIELD_AT(ModelNodeDesc, child, 24);
KORVEND_FIELD_AT(ModelNodeDesc, link, 28);
KORVEND_FIELD_AT(ModelNodeDesc, label_count, 32);
KORVEND_FIELD_AT(ModelNodeDesc, labels, 36);
KORVEND_FIELD_AT(ModelNodeDesc, anim, 40);
KORVEND_FIELD_AT(ModelNodeDesc, anim4, 44);

struct AnimationLabel {
  be_f32 time;
  be_u32 name;
};
KORVEND_RECORD_SIZE(AnimationLabel, 8);

struct NodeAnim3DRecord {
  AnimCurve curves[8];
};
KORVEND_RECORD_SIZE(NodeAnim3DRecord, 64);

struct NodeAnimRecord {
  uint8_t stored[4];
  AnimCurve curves[8];
  be_u32 anim3d;  // NodeAnim3DRecord or 0
};
KORVEND_RECORD_SIZE(NodeAnimRecord, 72);
KORVEND_FIELD_AT(NodeAnimRecord, curves, 4);
KORVEND_FIELD_AT(NodeAnimRecord, anim3d, 68);

struct NodeCurve4Record {
  AnimCurve curves[4];
};
KORVEND_RECORD_SIZE(NodeCurve4Record, 32);

// An image name and the index the name directory gives it.
struct ModelFrame {
  be_u32 name;
  be_i32 index;
};
KORVEND_RECORD_SIZE(ModelFrame, 8);

struct ModelMesh {
  uint8_t colour[4];
  be_u16 value_4;
  be_u16 value_6;
  be_f32 rate;
  be_i32 frame_count;
  be_u32 frames;  // ModelFrames
};
KORVEND_RECORD_SIZE(ModelMesh, 20);
KORVEND_FIELD_AT(ModelMesh, value_4, 4);
KORVEND_FIELD_AT(ModelMesh, value_6, 6);
KORVEND_FIELD_AT(ModelMesh, rate, 8);
KORVEND_FIELD_AT(ModelMesh, frame_count, 12);
KORVEND_FIELD_AT(ModelMesh, frames, 16);

}  // namespace korvend::data
