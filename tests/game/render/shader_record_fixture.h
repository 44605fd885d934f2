#pragma once
// What the shader record tests share: a device on the recorder, the table's
// globals constructed afresh for each test, guest copies of source tables
// and archives, and small program containers.

#include "game/data/archive_directory.h"
#include "game/render/gl/gl_device_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/shader_options.h"
#include "game/render/shader_record/shader_record_globals.h"
#include "game/render/shader_record/shader_source_blobs.h"
#include "game/render/shader_record/sorted_name_tables.h"
#include "game/render/shader_record_table.h"
#include "generated/default/guest_class.h"
#include "generated/default/guest_string.h"
#include "platform/shader_compiler/shader_microcode.h"
#include "tests/game/render/gl/gl_program_fixture.h"
#include "tests/support/log_recorder.h"
#include "tools/archive_writer.h"

#include <string>
#include <vector>

namespace korvend::render::test {

// A container of `stage` holding no more than SPIR-V's module header.
inline std::vector<uint8_t> SmallContainer(shader_compiler::ShaderStage stage) {
  const uint32_t words[] = {shader_compiler::kSpirvMagic, 0x00010000, 0, 1, 0};
  return shader_compiler::PackMicrocode(stage, words);
}

class ShaderRecordFixture : public GlProgramFixture {
 protected:
  void SetUp() override {
    GlProgramFixture::SetUp();
    scene::ConstructScenePartTable(GuestPtr<SortedNameTable>(gShaderGroupTable.address()));
    data::ConstructArchiveDirectory(gProgramDataArchive.address());
    ConstructPendingProgramList(gPendingProgramList.address());
    ResetProgramBindings();
    // Id 0 stands for no program; in the running program the built-ins have it.
    if (block().program_count == 0) Gen(1);
  }
  void TearDown() override {
    ExitShaderGroupTableGlobal();
    ExitProgramDataArchiveGlobal();
    ExitPendingProgramListGlobal();
    GlProgramFixture::TearDown();
  }

  static uint32_t GuestBytes(const std::vector<uint8_t>& bytes) {
    const uint32_t address = Guest(static_cast<uint32_t>(bytes.size()) + 4);
    std::memcpy(GuestRecord<uint8_t>(address), bytes.data(), bytes.size());
    return address;
  }

  static uint32_t GuestBlob(const ImageBlobBuilder& blob) {
    const uint32_t address = Guest(blob.size() + 4);
    blob.WriteAt(GuestRecord<uint8_t>(address), address);
    return address;
  }

  static ShaderBuildSources Sources(const std::vector<GroupSourceSpec>& groups,
                                    const std::vector<SelectorSpec>& selectors = {}, const char* separator = "@") {
    return {GuestBlob(BuildGroupSourceBlob(groups)), static_cast<uint32_t>(groups.size()),
            GuestBlob(BuildSelectorBlob(selectors)), GuestText(separator)};
  }

  static bool Build(const std::vector<tools::ArchiveFile>& files, const ShaderBuildSources& sources) {
    const tools::BuiltArchive archive = tools::BuildArchive(tools::ArchiveKind::kCompressed, files);
    EXPECT_EQ(archive.error, "");
    return BuildShaderGroups(GuestBytes(archive.bytes), static_cast<uint32_t>(archive.bytes.size()), sources);
  }

  // The group named `name`; fails the test when there is none.
  static ShaderGroup& Group(std::string_view name) {
    const uint32_t position = FindShaderGroupEntry(*gShaderGroupTable, name);
    EXPECT_NE(position, TableEnd(*gShaderGroupTable)) << name;
    return GuestRecord<ShaderGroupEntry>(position)->group;
  }
  static uint32_t GroupAddress(std::string_view name) { return GuestPtrTo(&Group(name)).address(); }

  // The program filed under `key`, or -1 when the key is absent.
  static int64_t ProgramOf(SortedNameTable& table, std::string_view key) {
    const uint32_t position = FindProgramEntry(table, key);
    if (position == TableEnd(table)) return -1;
    return GuestRecord<ProgramEntry>(position)->program;
  }

  static GlRenderState& render_state() { return RenderState(); }

  korvend::test::LogRecorder log_;
};

}  // namespace korvend::render::test
