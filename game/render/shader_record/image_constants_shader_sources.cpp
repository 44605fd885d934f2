/*
 * Expands the shader group descriptions into the group source table and the selector table during
 * static initialisation. Each description first becomes a host-side spec, with its parameter
 * arrays cut to the used length and its program names spelled out. The blob builders then lay the
 * specs out as guest bytes. The separator and suffix texts come from the same constants as the
 * names, so they match the keys inside the table.
 */
#include "game/render/shader_record/image_constants_shader_sources.h"

#include "game/render/shader_options.h"
#include "game/render/shader_record/shader_group_descriptions.h"
#include "game/render/shader_record/shader_source_blobs.h"
#include "generated/default/guest_class.h"

namespace korvend::render {
namespace {

using core::MakeImageText;

// Every program of a description is loaded.
void AddStage(const ShaderGroupDescription& group, const ShaderRecordDescription& record, bool vertex,
              std::vector<std::string>& names, std::vector<uint8_t>& load) {
  // For std's vertex stage, limits 1 and 1 give the names std@00vsh, std@01vsh, std@10vsh and
  // std@11vsh. Each name is pushed together with its load byte, which keeps the two lists the same
  // length.
  for (const std::string& key : ProgramKeys(group, record, vertex)) {
    names.push_back(ProgramName(group, key));
    load.push_back(1);
  }
}

ImageBlobBuilder BuildImageGroupSources() {
  std::vector<GroupSourceSpec> groups;
  for (const ShaderGroupDescription& description : kShaderGroupDescriptions) {
    // Only the first param_count entries count: cube_env holds {11, 6, 0} with a count of 2, and
    // copying the trailing 0 would add slot 0 as a third parameter.
    GroupSourceSpec group{std::string(description.name),
                          {description.param_slots.begin(), description.param_slots.begin() + description.param_count},
                          {}};
    for (uint32_t r = 0; r < description.record_count; ++r) {
      const ShaderRecordDescription& source = description.records[r];
      RecordSourceSpec record;
      record.id = source.id;
      record.vertex_limits.assign(source.vertex_limits.begin(), source.vertex_limits.begin() + description.param_count);
      record.fragment_limits.assign(source.fragment_limits.begin(),
                                    source.fragment_limits.begin() + description.param_count);
      AddStage(description, source, true, record.vertex_names, record.vertex_load);
      AddStage(description, source, false, record.fragment_names, record.fragment_load);
      group.records.push_back(std::move(record));
    }
    groups.push_back(std::move(group));
  }
  return BuildGroupSourceBlob(groups);
}

ImageBlobBuilder BuildImageSelectors() {
  std::vector<SelectorSpec> selectors;
  for (const ShaderGroupDescription& group : kShaderGroupDescriptions) {
    // A kNone group gets no pair, so with the present descriptions the table names cube_env and
    // layered, in that order.
    if (group.selector == ShaderSelectorKind::kSlots10And8) {
      selectors.push_back({std::string(group.name), GuestSlot<&SelectRecordBySlots10And8>()});
    } else if (group.selector == ShaderSelectorKind::kSlot11) {
      selectors.push_back({std::string(group.name), GuestSlot<&SelectRecordBySlot11>()});
    }
  }
  return BuildSelectorBlob(selectors);
}

}  // namespace

ImageBlob kShaderGroupSources{"kShaderGroupSources", BuildImageGroupSources()};
ImageBlob kShaderSelectorTable{"kShaderSelectorTable", BuildImageSelectors()};

ImageConstant<core::ImageText<32>> kProgramDataName{"kProgramDataName", MakeImageText<32>(kProgramDataNameText)};
ImageConstant<core::ImageText<4>> kProgramKeySeparator{"kProgramKeySeparator",
                                                      MakeImageText<4>(kProgramKeySeparatorText)};
ImageConstant<core::ImageText<4>> kVertexKeySuffix{"kVertexKeySuffix", MakeImageText<4>(kVertexKeySuffixText)};
ImageConstant<core::ImageText<4>> kFragmentKeySuffix{"kFragmentKeySuffix", MakeImageText<4>(kFragmentKeySuffixText)};
ImageConstant<core::ImageText<16>> kProgramBufferTag{"kProgramBufferTag", MakeImageText<16>("ShaderProgram")};

}  // namespace korvend::render
