// Display lists: names, compiling into the recording buffer, replay by the
// colour write mask, and deletions deferred across swaps.

#include "game/render/gl/gl_display_lists.h"

#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_framebuffer_surfaces.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_render_state.h"
#include "game/render/gl/gl_swap.h"
#include "platform/d3d/command_buffer.h"
#include "platform/d3d/render_state.h"
#include "platform/kernel/video_interrupt.h"
#include "tests/game/render/gl/gl_flush_fixture.h"
#include "tests/support/log_recorder.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

namespace korvend::render::test {
namespace {

using korvend::test::LogRecorder;
using Lines = std::vector<std::string>;

// Drives display lists from name to release and judges them by the recorded device calls, by what
// a finished command buffer replays and by the list table. A list is named, compiled on the
// secondary device while the drawing device is set aside, played by glCallList and deleted. Each
// call stamps the list with the current frame_counter, and that stamp decides whether a deletion
// happens at once or waits in the pending queue for a later swap. Compiling and playing also
// disturb the tracked render state and the applied programs, so several tests check what is
// restored or sent again.
constexpr uint32_t kColorRgb = 0x7;
constexpr uint32_t kColorAlpha = 0x8;
constexpr uint32_t kColorRgba = 0xF;
// The colour-mask variants recorded at the start of every list.
const std::string kRgbVariant = "WriteColorMask(mask=7)";
const std::string kAlphaVariant = "WriteColorMask(mask=8)";
const std::string kRgbaVariant = "WriteColorMask(mask=15)";
// Each recording sends this depth function ahead of the body. Its value differs from the one the
// default body sends, so the two can be told apart in a replay.
const std::string kRecordedZFunc = "SetZFunc(func=1)";
// What a list body below records.
constexpr uint32_t kBodyDepthFunc = kGlAlways;
const std::string kBodyCall = "SetZFunc(func=7)";

class GlDisplayListTest : public GlFlushFixture {
 protected:
  void SetUp() override {
    GlFlushFixture::SetUp();
    // Counters 0 and 1 read as a call in the current or previous frame even
    // for lists never called; the game is well past them when it deletes.
    state().frame_counter = 100;
    // Drops what the fixture's set-up recorded, so that a test's first take holds only its own
    // calls.
    TakeTexts();
  }

  static GlDisplayListState& state() { return DisplayListState(); }
  // Names start at 1 and the table at 0. Name 0 would wrap to a huge index, so only names from 1
  // up to the table size may be passed.
  static GlDisplayList& entry(uint32_t name) { return state().entries[name - 1]; }
  static uint32_t MainDevice() { return DeviceGlobals().current_device.get(); }
  // The device that lists are compiled on; recorder_, by contrast, is the log of calls.
  static uint32_t Recorder() { return DeviceGlobals().secondary_device.get(); }
  // Flags and stamp share one word, so the mask has to come off before the shift.
  static uint32_t Stamp(uint32_t name) {
    return (entry(name).flags_and_stamp.get() & kDisplayListStampMask) >> kDisplayListStampShift;
  }

  static uint32_t Compile(uint32_t mode = kGlCompile, const std::function<void()>& body = [] {
    glDepthFunc(kBodyDepthFunc);
  }) {
    uint32_t name = glGenLists(1);
    // An EXPECT, because the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_NE(name, 0u);
    glNewList(name, mode);
    body();
    glEndList();
    return name;
  }

  // What the list's command buffer plays under `selection`.
  Lines Replay(uint32_t name, uint32_t selection) {
    TakeTexts();
    // Plays the buffer directly rather than through glCallList, so the colour mask has no say and
    // the list is not stamped. Selection bits 1, 2 and 4 pick the RGB, alpha and RGBA variants; 7
    // plays all three.
    d3d::D3DRunCommandBuffer(CurrentDevice(), entry(name).command_buffer.get(), selection, 1);
    return TakeTexts();
  }

  // The device calls since the last take, which forgets every call.
  Lines TakeDeviceCalls() {
    Lines texts;
    for (const d3d::RecordedCall& call : recorder_.Calls()) {
      // Calls recorded without a device are left out here but cleared with the rest, so a test
      // that needs them must use TakeTexts instead.
      if (call.device != 0) texts.push_back(call.text);
    }
    recorder_.Clear();
    return texts;
  }

  void Swap() {
    kernel::SystemVblankSource().StepVblank();
    SwapBuffers();
  }

  static bool Destroyed(const Lines& texts, uint32_t resource) {
    // The closing bracket is part of the suffix so that resource 0x12 is not found in a text about
    // 0x120. The resource kind in between is not compared.
    std::string suffix = fmt::format("resource=0x{:X})", resource);
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
      return text.starts_with("ResourceDestroyed(") && text.ends_with(suffix);
    });
  }
};

TEST_F(GlDisplayListTest, NamesAreHandedOutAsTheFirstFreeRun) {
  EXPECT_EQ(glGenLists(3), 1u);
  EXPECT_EQ(glGenLists(2), 4u);
  // Opens a gap of one name between 1 and 3, which the next request for one name fills. Names 1 to
  // 5 are then taken, so the request for two starts at 6.
  glDeleteLists(2, 1);
  EXPECT_EQ(glGenLists(1), 2u);
  EXPECT_EQ(glGenLists(2), 6u);
  for (int32_t range : {0, -1, 4097}) EXPECT_EQ(glGenLists(range), 0u) << range;
  // With 7 of 4096 names taken, 4089 are free. Asking for 4090 fails and takes nothing, so asking
  // for 4089 still succeeds, starts at 8 and leaves no name.
  EXPECT_EQ(glGenLists(4096 - 7 + 1), 0u) << "names 1..7 are taken";
  EXPECT_EQ(glGenLists(4096 - 7), 8u);
  EXPECT_EQ(glGenLists(1), 0u);
}

TEST_F(GlDisplayListTest, IsListAnswersForAllocatedAndCompiledNamesOnly) {
  uint32_t compiled = Compile();
  uint32_t allocated = glGenLists(1);
  glNewList(5, kGlCompile);  // never generated: refused
  glEndList();
  EXPECT_EQ(glIsList(compiled), 1u);
  EXPECT_EQ(glIsList(allocated), 0u);
  EXPECT_EQ(glIsList(5), 0u);
  // The refused glNewList must not mark the entry, and the glEndList after it has no recording to
  // end.
  EXPECT_EQ(entry(5).flags_and_stamp.get(), 0u);
  // The values just outside both ends of the range 1 to 4096, and the largest one, must be turned
  // away before they are used as an index.
  for (uint32_t name : {0u, 4097u, 0xFFFFFFFFu}) EXPECT_EQ(glIsList(name), 0u) << name;
}

TEST_F(GlDisplayListTest, SetUpCreatesTheRecordingBuffer) {
  uint32_t buffer = state().recording_buffer.get();
  ASSERT_NE(buffer, 0u);
  EXPECT_EQ(GuestRecord<d3d::D3DCommandBuffer>(buffer)->header.storage_size.get(), kRecordingBufferBytes);
}

TEST_F(GlDisplayListTest, CompilingRecordsTheVariantsAndTheBodyOnTheRecordingDevice) {
  const uint32_t main = MainDevice();
  uint32_t name = glGenLists(1);
  // Any values other than kNoProgram will do: they make the reset done by glNewList visible. The
  // same goes for the two change marks set below.
  ProgramState().applied_vertex_program = 3u;
  ProgramState().applied_fragment_program = 4u;
  DeviceState().matrix_stacks[kGlFirstTextureStack + 3].changed = 1;
  DeviceState().matrix_stacks[kGlFirstTextureStack + 3].changed_aux = 1;

  glNewList(name, kGlCompile);
  EXPECT_EQ(CurrentDevice(), Recorder());
  // The drawing device is kept here for the length of the recording; glEndList makes it current
  // again and clears the field.
  EXPECT_EQ(state().saved_device.get(), main);
  EXPECT_EQ(IsCompilingDisplayList(), 1u);
  EXPECT_EQ(ProgramState().applied_vertex_program.get(), kNoProgram);
  EXPECT_EQ(ProgramState().applied_fragment_program.get(), kNoProgram);
  EXPECT_EQ(DeviceState().matrix_stacks[kGlFirstTextureStack + 3].changed, 0);
  EXPECT_EQ(DeviceState().matrix_stacks[kGlFirstTextureStack + 3].changed_aux, 0);
  auto& recorder = *GuestRecord<d3d::D3DDevice>(Recorder());
  // The bit is clear while a list records and set again after glEndList, as checked further down.
  EXPECT_EQ(recorder.flags.get() & d3d::kDeviceFlagRecordingBit, 0u);
  glDepthFunc(kBodyDepthFunc);
  glEndList();

  EXPECT_EQ(TakeDeviceCalls(), Lines{}) << "nothing reaches the device while compiling";
  EXPECT_EQ(CurrentDevice(), main);
  EXPECT_EQ(state().saved_device.get(), 0u);
  EXPECT_EQ(state().compiling_list.get(), 0u);
  EXPECT_EQ(IsCompilingDisplayList(), 0u);
  EXPECT_NE(recorder.flags.get() & d3d::kDeviceFlagRecordingBit, 0u);
  // Equality of the whole word also shows that the stamp is still 0, since the list has not been
  // called.
  EXPECT_EQ(entry(name).flags_and_stamp.get(), kDisplayListAllocated | kDisplayListCompiled);
  uint32_t commands = entry(name).command_buffer.get();
  ASSERT_NE(commands, 0u);
  // With a copy of its own, the list survives the next compilation, which writes into the same
  // recording buffer.
  ASSERT_NE(commands, state().recording_buffer.get()) << "the list keeps a copy";
  EXPECT_EQ(GuestRecord<d3d::D3DCommandBuffer>(commands)->begin_flags.get(), 0x10u);

  const Lines prologue = {"SetRenderTarget(index=0, surface=0)", "SetDepthStencilSurface(surface=0)"};
  const struct {
    uint32_t selection;
    const std::string& variant;
  } variants[] = {{1, kRgbVariant}, {2, kAlphaVariant}, {4, kRgbaVariant}};
  // One buffer holds all three variants. The selection changes only the mask write; the surface
  // prologue, the clear state, the depth function and the body are common to all.
  for (const auto& v : variants) {
    SCOPED_TRACE(v.selection);
    Lines expected = prologue;
    expected.insert(expected.end(), {v.variant, "SetSurfaceClearState(value=0)", kRecordedZFunc, kBodyCall});
    EXPECT_EQ(Replay(name, v.selection), expected);
  }
}

TEST_F(GlDisplayListTest, ListFramebufferGivesItsSurfacesAndTiles) {
  GlFramebufferState& framebuffers = FramebufferState();
  // The record index is the frame buffer name less one.
  GlFramebufferObject& record = framebuffers.records[2];  // name 3
  record.flags = kFramebufferFlagInUse | kFramebufferFlagTiled;
  record.tile_count = 2;
  record.color.attached = 1;
  record.color.attach_width = 1280u;
  record.color.attach_height = 720u;
  record.color.rt_format = 6u;
  record.depth.attached = 1;
  record.depth.rt_format = 0x2DA00196u;
  CreateFramebufferSurfaces(framebuffers, record, 1280, 720);
  // The headers are part of the record and are compared by address below, so they have to be
  // filled in before the list is compiled.
  ASSERT_EQ(record.color.surface_created, 1);
  ASSERT_EQ(record.depth.surface_created, 1);
  const uint32_t color = GuestPtrTo(&record.color.surface_header).address();
  const uint32_t depth = GuestPtrTo(&record.depth.surface_header).address();

  SetListFramebuffer(64);
  EXPECT_EQ(state().list_framebuffer.get(), 0u) << "64 is ignored";
  SetListFramebuffer(3);
  EXPECT_EQ(state().list_framebuffer.get(), 3u);
  uint32_t name = Compile();
  // Setting the frame buffer back to none must not touch the list already compiled: it keeps the
  // value it had at glNewList, as the check on its entry shows.
  SetListFramebuffer(0);
  uint32_t plain = Compile();

  EXPECT_EQ(entry(name).framebuffer.get(), 3u);
  auto& commands = *GuestRecord<d3d::D3DCommandBuffer>(entry(name).command_buffer.get());
  // A list without a frame buffer begins with 0x10; this tiled one has bit 0x2 added.
  EXPECT_EQ(commands.begin_flags.get(), 0x12u);
  EXPECT_EQ(commands.tile_count.get(), 2u);
  // The prologue now sets the record's own surfaces, where a list without a frame buffer sets 0
  // for both.
  EXPECT_EQ(Replay(name, 1), (Lines{fmt::format("SetRenderTarget(index=0, surface=0x{:X})", color),
                                    fmt::format("SetDepthStencilSurface(surface=0x{:X})", depth), kRgbVariant,
                                    "SetSurfaceClearState(value=0)", kRecordedZFunc, kBodyCall}));

  // Current only while record 3 is the bound one.
  EXPECT_EQ(IsListFramebufferCurrent(name), 0u);
  framebuffers.bound_framebuffer = GuestPtrTo(&record).address();
  EXPECT_EQ(IsListFramebufferCurrent(name), 1u);
  EXPECT_EQ(IsListFramebufferCurrent(plain), 0u) << "compiled without a frame buffer";
  EXPECT_EQ(IsListFramebufferCurrent(glGenLists(1)), 0u) << "not compiled";
  EXPECT_EQ(IsListFramebufferCurrent(0), 0u);
  framebuffers.bound_framebuffer = GuestPtrTo(&framebuffers.records[3]).address();
  EXPECT_EQ(IsListFramebufferCurrent(name), 0u);
  framebuffers.bound_framebuffer = 0u;
}

TEST_F(GlDisplayListTest, CallPlaysTheVariantOfTheColourMaskAndAlwaysStamps) {
  uint32_t name = Compile();
  // Any colour bit picks the RGB variant, the alpha bit the alpha one, and both together RGBA.
  // Mask 0x2 has a colour bit but no alpha, so RGB plays; mask 0 plays nothing and is still
  // stamped. Frame 0xFFFF fills the stamp to its full 16 bits.
  const struct {
    uint32_t mask;
    uint16_t frame;
    Lines played;
  } cases[] = {
      {kColorRgb, 7, {kRgbVariant, kRecordedZFunc, kBodyCall}},
      {kColorAlpha, 8, {kAlphaVariant, kRecordedZFunc, kBodyCall}},
      {kColorRgba, 9, {kRgbaVariant, kRecordedZFunc, kBodyCall}},
      {0x2, 10, {kRgbVariant, kRecordedZFunc, kBodyCall}},  // green alone is colour
      {0, 0xFFFF, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    // Written straight into the tracked state, so choosing the mask adds no device call of its
    // own.
    RenderState().tracked.color_write_mask = c.mask;
    state().frame_counter = c.frame;
    TakeTexts();
    glCallList(name);
    Lines texts = TakeTexts();
    // Keep what tells the variants apart: the masks, the z function and the body.
    std::erase_if(texts, [](const std::string& text) {
      return !text.starts_with("WriteColorMask") && !text.starts_with("SetZFunc");
    });
    EXPECT_EQ(texts, c.played);
    EXPECT_EQ(Stamp(name), c.frame);
    // The stamp must not spill into the flags next to it, not even at 0xFFFF.
    EXPECT_EQ(entry(name).flags_and_stamp.get() & ~kDisplayListStampMask,
              kDisplayListAllocated | kDisplayListCompiled);
  }
}

TEST_F(GlDisplayListTest, CompileAndExecutePlaysOnceAtEndList) {
  RenderState().tracked.color_write_mask = kColorRgba;
  uint32_t name = glGenLists(1);
  glNewList(name, kGlCompileAndExecute);
  glDepthFunc(kBodyDepthFunc);
  // Nothing is executed while the body is being given; playback waits for glEndList.
  EXPECT_EQ(TakeTexts(), Lines{});
  glEndList();
  Lines texts = TakeTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), kBodyCall), 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), kRgbaVariant), 1);
  // Only the variant for the current mask may play. With mask 0xF that is RGBA, although the RGB
  // one is in the buffer too.
  EXPECT_EQ(std::count(texts.begin(), texts.end(), kRgbVariant), 0);

  Compile(kGlCompile);
  EXPECT_EQ(TakeDeviceCalls(), Lines{}) << "GL_COMPILE only compiles";
}

// What a compilation sets reaches only the recording device, so glEndList
// puts the render-state block back as glNewList found it: a later setter that
// sends tracked fields along (the cull mode with the front face, the blend
// word with its enable) sends what the drawing device holds, not the list's.
TEST_F(GlDisplayListTest, StateSetWhileCompilingIsGivenBackForTheDrawingDevice) {
  // The starting state is the opposite of what the body sets, so anything that leaks out of the
  // compilation shows up in the comparison.
  glDisable(kGlCullFace);
  glDisable(kGlDepthTest);
  glFrontFace(kGlCcw);
  const GlRenderState before = RenderState();
  Compile(kGlCompile, [] {
    glEnable(kGlCullFace);
    glCullFace(kGlBack);
    glEnable(kGlDepthTest);
    glDepthFunc(kBodyDepthFunc);
    glEnable(kGlVertexProgramArb);
  });
  // A byte comparison covers the whole tracked block, so a field added to it later is checked as
  // well.
  EXPECT_EQ(std::memcmp(&RenderState().tracked, &before.tracked, sizeof(before.tracked)), 0);
  EXPECT_EQ(RenderState().changed_groups.get(), before.changed_groups.get());
  EXPECT_EQ(RenderState().vertex_program_enabled, before.vertex_program_enabled);
  EXPECT_EQ(glIsEnabled(kGlCullFace), 0u);

  TakeDeviceCalls();
  // This setter sends a cull mode worked out from the front face and the tracked cull enable. Had
  // the list's glEnable stayed behind, the mode sent would not be 0.
  glFrontFace(kGlCcw);
  EXPECT_EQ(TakeDeviceCalls(), Lines{"SetCullMode(mode=0)"}) << "no culling: the drawing device never culled";
}

TEST_F(GlDisplayListTest, ConstantsHeldDuringCompilationReachTheDeviceAtTheCall) {
  // glCallList plays nothing under a mask of 0 and the RGBA variant under this one, which the
  // search below relies on.
  RenderState().tracked.color_write_mask = kColorRgba;
  // The model-view matrix after the translation: three identity vectors, then (1, 2, 3, 1).
  const std::string translation =
      "SetShaderConstantBlock(kind=0, start=76, values=[(1, 0, 0, 0), (0, 1, 0, 0), (0, 0, 1, 0), (1, 2, 3, 1)])";
  uint32_t name = Compile(kGlCompile, [] {
    glMatrixMode(kGlModelview);
    glTranslatef(1, 2, 3);
    FlushPendingGpuState();
  });
  // Selection 7 plays all three variants, so a constant block recorded under any of them would be
  // found.
  for (const std::string& text : Replay(name, 7)) {
    EXPECT_FALSE(text.starts_with("SetShaderConstantBlock")) << "recorded: " << text;
  }

  glCallList(name);
  Lines texts = TakeTexts();
  auto constants = std::find(texts.begin(), texts.end(), translation);
  auto variant = std::find(texts.begin(), texts.end(), kRgbaVariant);
  ASSERT_NE(constants, texts.end());
  ASSERT_NE(variant, texts.end());
  // The order matters because the list's draws read these constants; sent afterwards, they would
  // come too late for it.
  EXPECT_LT(constants, variant) << "the constants go out before the list plays";
}

// The flush binds only a program that differs from the applied one and
// sends a device-copy constant only when it changed; after a list was
// recorded on the other device or played here, the main device's shaders
// and those constants (what went into the recording never reached it: the
// texture matrices above all) are sent again.
TEST_F(GlDisplayListTest, ProgramsAndDeviceCopyConstantsAreSentAnewAfterCompilingAndAfterPlaying) {
  RenderState().tracked.color_write_mask = kColorRgba;
  const Lines rebind = {fmt::format("SetVertexShader(shader=0x{:X})", Program(kGameVertexProgram).shader.get()),
                        fmt::format("SetPixelShader(shader=0x{:X})", Program(kGameFragmentProgram).shader.get())};
  const std::string texture_matrix = "SetVertexShaderConstantF(start=100, values=[(1, 0, 0, 0), (0, 1, 0, 0)])";
  RenderState().vertex_program_enabled = 0;
  RenderState().fragment_program_enabled = 0;
  // Flushed with both programs off and then switched on again below, so the main device still
  // holds the built-in pair when the list is compiled. The flush inside the body then binds the
  // game's programs on the recording device only.
  Flush();  // the main device holds the built-in pair
  RenderState().vertex_program_enabled = 1;
  RenderState().fragment_program_enabled = 1;
  uint32_t name = Compile(kGlCompile, [] { FlushPendingGpuState(); });
  TakeTexts();
  // The first round sees the state left by compiling. The glCallList at its end sets up the second
  // round, which sees the state left by playing.
  for (const char* when : {"after compiling", "after playing"}) {
    SCOPED_TRACE(when);
    const Lines sent = Flush();
    EXPECT_THAT(sent, testing::Contains(texture_matrix));
    // Guards the step back of two elements in the next line.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(Lines(sent.end() - 2, sent.end()), rebind);
    // A second flush sends nothing, which shows that the first one also noted what it had sent.
    EXPECT_EQ(Flush(), Lines{});
    glCallList(name);
    TakeTexts();
  }
}

TEST_F(GlDisplayListTest, CompiledNameAndStrayEndListChangeNothing) {
  uint32_t name = Compile();
  const uint32_t commands = entry(name).command_buffer.get();
  // A compiled name is refused: the device does not change and the old commands stay. To compile
  // it anew, the name must be deleted first.
  glNewList(name, kGlCompile);
  EXPECT_EQ(CurrentDevice(), MainDevice());
  EXPECT_EQ(state().compiling_list.get(), 0u);
  glEndList();
  glEndList();
  EXPECT_EQ(entry(name).command_buffer.get(), commands);
  EXPECT_EQ(entry(name).flags_and_stamp.get(), kDisplayListAllocated | kDisplayListCompiled);
  EXPECT_EQ(TakeDeviceCalls(), Lines{});
}

TEST_F(GlDisplayListTest, NestedNewListIsRefusedSoEndListRestoresTheDevice) {
  // Must exist before the refused call, since it is there to catch that call's message.
  LogRecorder log;
  const uint32_t main = MainDevice();
  uint32_t outer = glGenLists(1);
  uint32_t inner = glGenLists(1);
  glNewList(outer, kGlCompile);
  glNewList(inner, kGlCompile);
  EXPECT_TRUE(log.Contains(fmt::format("glNewList: list {} refused while list {} is compiling", inner, outer)));
  // Had the inner call been accepted, the recording device would have been stored here in place of
  // the drawing one, and glEndList would have made the wrong device current.
  EXPECT_EQ(state().saved_device.get(), main);
  EXPECT_EQ(entry(inner).flags_and_stamp.get(), kDisplayListAllocated);
  glEndList();
  EXPECT_EQ(CurrentDevice(), main);
  EXPECT_EQ(glIsList(outer), 1u);
  EXPECT_EQ(glIsList(inner), 0u);
}

TEST_F(GlDisplayListTest, ListDeletedWhileCompilingStillEndsTheRecording) {
  const uint32_t main = MainDevice();
  uint32_t name = glGenLists(1);
  glNewList(name, kGlCompile);
  glDeleteLists(name, 1);
  // The entry is emptied although the recording is still open; device and buffer stay as they are
  // until glEndList.
  EXPECT_EQ(entry(name).flags_and_stamp.get(), 0u) << "a compiling list is released at once";
  glEndList();
  EXPECT_EQ(CurrentDevice(), main);
  EXPECT_EQ(GuestRecord<d3d::D3DDevice>(Recorder())->open_command_buffer.get(), 0u);
  // The recording ends, but its commands must not be attached to a name that has been given up.
  EXPECT_EQ(entry(name).command_buffer.get(), 0u);
  EXPECT_EQ(state().compiling_list.get(), 0u);
  EXPECT_EQ(glIsList(Compile()), 1u) << "the next list compiles";
}

TEST_F(GlDisplayListTest, OverflowingRecordingCompilesEmpty) {
  LogRecorder log;
  RenderState().tracked.color_write_mask = kColorRgba;
  uint32_t name = Compile(kGlCompile, [] {
    // 12 bytes per call: more than the recording buffer holds.
    for (uint32_t i = 0; i < kRecordingBufferBytes / 12 + 1; ++i) d3d::D3DSetZFunc(CurrentDevice(), 2);
  });
  EXPECT_TRUE(log.Contains(
      fmt::format("glEndList: list {} overflowed the {}-byte recording buffer; it compiles empty", name,
                  kRecordingBufferBytes)));
  auto& recording = *GuestRecord<d3d::D3DCommandBuffer>(state().recording_buffer.get());
  // Overflow must stop the writing at the end of the storage, not just be reported afterwards.
  EXPECT_LE(recording.used.get(), kRecordingBufferBytes);
  EXPECT_EQ(glIsList(name), 1u);
  // The list counts as compiled yet has no commands, so glCallList has to cope with an entry whose
  // buffer is 0.
  EXPECT_EQ(entry(name).command_buffer.get(), 0u);
  TakeTexts();
  state().frame_counter = 321;
  glCallList(name);
  EXPECT_EQ(TakeTexts(), Lines{}) << "playing draws nothing";
  // An empty list is stamped too, so its deletion follows the same timing as for others.
  EXPECT_EQ(Stamp(name), 321u);

  uint32_t next = Compile();
  EXPECT_NE(entry(next).command_buffer.get(), 0u) << "the buffer records again";
}

TEST_F(GlDisplayListTest, CalledListIsReleasedByTheSecondSwapAfterItsCall) {
  uint32_t name = Compile();
  const uint32_t commands = entry(name).command_buffer.get();
  glCallList(name);  // frame f
  glDeleteLists(name, 1);
  EXPECT_EQ(state().pending_count.get(), 1u);
  // While it waits in the queue the list stays valid, and its name cannot be handed out.
  EXPECT_EQ(glIsList(name), 1u);
  // With f = 100, the passes made at counters 100 and 101 keep the list because fewer than two
  // frames lie between; the one at 102 finds 102 - 100 = 2 and releases it.
  for (int swap = 1; swap <= 2; ++swap) {
    Swap();  // the passes of frames f and f + 1
    EXPECT_FALSE(Destroyed(TakeTexts(), commands)) << "swap " << swap;
    EXPECT_EQ(glIsList(name), 1u) << "swap " << swap;
  }
  Swap();  // frame f + 2
  EXPECT_TRUE(Destroyed(TakeTexts(), commands));
  EXPECT_EQ(glIsList(name), 0u);
  EXPECT_EQ(entry(name).flags_and_stamp.get(), 0u);
  EXPECT_EQ(state().pending_count.get(), 0u);
}

TEST_F(GlDisplayListTest, NeverCalledListIsReleasedAtOnce) {
  uint32_t name = Compile();
  const uint32_t commands = entry(name).command_buffer.get();
  TakeTexts();
  // The stamp is still 0 and the counter stands at 100, so the list counts as long unused and
  // skips the queue.
  glDeleteLists(name, 1);
  EXPECT_TRUE(Destroyed(TakeTexts(), commands));
  EXPECT_EQ(state().pending_count.get(), 0u);
  EXPECT_EQ(entry(name).flags_and_stamp.get(), 0u);
}

TEST_F(GlDisplayListTest, DeletingAPendingListAgainQueuesItOnce) {
  uint32_t name = Compile();
  uint32_t other = Compile();
  glCallList(name);
  glCallList(other);
  // The two lists were compiled one after the other and have neighbouring names, so a range of 2
  // covers both.
  glDeleteLists(name, 2);
  glDeleteLists(name, 1);
  EXPECT_EQ(state().pending_count.get(), 2u);
  Swap();
  Swap();
  // Two frames after the call, before the pass: released at once here, the
  // name would be handed out again while its stale queue entry waits.
  glDeleteLists(name, 1);
  EXPECT_EQ(state().pending_count.get(), 2u);
  // Both older lists still hold their names at this point, so the new list gets a different one.
  uint32_t again = glGenLists(1);
  glNewList(again, kGlCompile);
  glEndList();
  Swap();
  EXPECT_EQ(state().pending_count.get(), 0u);
  EXPECT_EQ(glIsList(name), 0u);
  EXPECT_EQ(glIsList(other), 0u);
  // A stale queue entry would take effect in one of these passes and release the new list.
  for (int swap = 0; swap < 3; ++swap) Swap();
  EXPECT_EQ(glIsList(again), 1u) << "list " << again << " outlives every pass";
}

TEST_F(GlDisplayListTest, OnePassReleasesDueListsAndKeepsTheOthersInOrder) {
  // Six lists deleted in frames 100 (names 1, 3, 5) and 101 (2, 4, 6).
  std::vector<uint32_t> names;
  for (int k = 0; k < 6; ++k) names.push_back(Compile());
  for (uint32_t name : names) {
    // Odd names get 100 and even names 101: name 4 gives 100 + 3 % 2 = 101.
    state().frame_counter = static_cast<uint16_t>(100 + (name - 1) % 2);
    glCallList(name);
  }
  glDeleteLists(1, 6);
  ASSERT_EQ(state().pending_count.get(), 6u);
  state().frame_counter = 102;
  // Called directly, without a swap, so just one pass runs, with the counter set above. At 102 the
  // lists stamped 100 are two frames old and go; those stamped 101 stay.
  ReleaseDeferredDisplayListsCore(state());
  EXPECT_EQ(state().frame_counter.get(), 103u);
  ASSERT_EQ(state().pending_count.get(), 3u);
  // The queue holds table indexes, not names. Names 2, 4 and 6 are left as 1, 3 and 5, moved up to
  // the front in their old order.
  for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(state().pending[k].get(), 2 * k + 1) << "index of name " << 2 * k + 2;
  for (uint32_t name : names) EXPECT_EQ(glIsList(name), name % 2 == 0 ? 1u : 0u) << name;
}

TEST_F(GlDisplayListTest, LockedModeMovesTheParkedDeviceToo) {
  const uint32_t main = MainDevice();
  EnableGpuLocking();
  uint32_t name = glGenLists(1);
  glNewList(name, kGlCompile);
  // While locking is on, the parked device is the one that becomes current again when it ends, so
  // glNewList and glEndList have to exchange it too. Otherwise DisableGpuLocking would bring back
  // the wrong device.
  EXPECT_EQ(DeviceGlobals().parked_device.get(), Recorder());
  EXPECT_EQ(state().saved_device.get(), main);
  glEndList();
  EXPECT_EQ(DeviceGlobals().parked_device.get(), main);
  DisableGpuLocking();
  EXPECT_EQ(CurrentDevice(), main);
  EXPECT_EQ(glIsList(name), 1u);
}

}  // namespace
}  // namespace korvend::render::test
