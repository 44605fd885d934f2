#pragma once
// The shader record table's constants of the title image: the group source
// tables that the build walks, the selector table, and the texts of the
// program data file's name, the key separator and suffixes and the owner tag.

#include "game/core/image_text.h"
#include "game/render/shader_record/image_blob.h"
#include "generated/default/be.h"
#include "generated/default/guest_global.h"
#include "generated/default/record_layout.h"

#include <cstdint>

namespace korvend::render {

inline constexpr uint32_t kShaderGroupCount = 5;

struct ShaderGroupSource {
  be_u32 name;
  be_u32 unused_4;
  be_u32 record_count;
  be_u32 records;  // ShaderRecordSource[record_count]
  be_u32 param_count;
  be_u32 param_slots;  // be_u32[param_count]
};
KORVEND_RECORD_SIZE(ShaderGroupSource, 24);

struct ShaderRecordSource {
  be_u32 id;
  be_u32 vertex_limits;    // be_i32[param_count]
  be_u32 fragment_limits;
  be_u32 vertex_count;
  be_u32 fragment_count;
  be_u32 vertex_names;     // text addresses [vertex_count]
  be_u32 fragment_names;
  be_u32 vertex_load;      // bytes [vertex_count]; non-zero: create and load
  be_u32 fragment_load;
};
KORVEND_RECORD_SIZE(ShaderRecordSource, 36);

// Entries 0..5; the build reads 1..5, entry 0 is empty.
extern ImageBlob kShaderGroupSources;
// (group name, selector) pairs ended by a null name.
extern ImageBlob kShaderSelectorTable;

extern ImageConstant<core::ImageText<32>> kProgramDataName;
extern ImageConstant<core::ImageText<4>> kProgramKeySeparator;
extern ImageConstant<core::ImageText<4>> kVertexKeySuffix;
extern ImageConstant<core::ImageText<4>> kFragmentKeySuffix;
extern ImageConstant<core::ImageText<16>> kProgramBufferTag;

}  // namespace korvend::render
