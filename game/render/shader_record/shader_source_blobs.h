#pragma once
// Lays out group source tables and selector tables as the build reads them,
// from host descriptions: the title image's own tables, and the small ones
// tests build.

#include "game/render/shader_record/image_blob.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace korvend::render {

struct RecordSourceSpec {
  uint32_t id = 0;
  std::vector<int32_t> vertex_limits;
  std::vector<int32_t> fragment_limits;
  std::vector<std::string> vertex_names;
  std::vector<std::string> fragment_names;
  std::vector<uint8_t> vertex_load;  // one per name
  std::vector<uint8_t> fragment_load;
};

struct GroupSourceSpec {
  std::string name;
  std::vector<uint32_t> param_slots;
  std::vector<RecordSourceSpec> records;
};

struct SelectorSpec {
  std::string name;
  PPCFunc* selector = nullptr;
};

// Entry 0 empty, then one ShaderGroupSource per group and what they point at.
ImageBlobBuilder BuildGroupSourceBlob(std::span<const GroupSourceSpec> groups);
// The pairs, then the ending null pair.
ImageBlobBuilder BuildSelectorBlob(std::span<const SelectorSpec> selectors);

}  // namespace korvend::render
