/*
 * Gathers what the renderer offers to the title image into two fixed tables: host routines paired
 * with guest code addresses or names, and the guest-memory objects that renderer code works on.
 * Neither function registers anything itself; each hands its caller a view of a table to walk. The
 * two tables share no state and can be asked for in either order. Names in the rows resolve
 * through the headers included here, so a routine or global from a new module needs its header
 * added along with its row.
 */
#include "game/render/guest_lists.h"

#include "game/render/clear_word.h"
#include "game/render/frame_record_access.h"
#include "game/render/game_shutdown.h"
#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_blend_state.h"
#include "game/render/gl/gl_buffer_objects.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_clear.h"
#include "game/render/gl/gl_constant_upload.h"
#include "game/render/gl/gl_display_lists.h"
#include "game/render/gl/gl_draw.h"
#include "game/render/gl/gl_fragment_state.h"
#include "game/render/gl/gl_gpu_lock.h"
#include "game/render/gl/gl_immediate.h"
#include "game/render/gl/gl_layer_state.h"
#include "game/render/gl/gl_lighting.h"
#include "game/render/gl/gl_matrix_scratch.h"
#include "game/render/gl/gl_matrix_stack.h"
#include "game/render/gl/gl_polygon_state.h"
#include "game/render/gl/gl_primitive_state.h"
#include "game/render/gl/gl_program_parameters.h"
#include "game/render/gl/gl_sphere.h"
#include "game/render/gl/gl_state_queries.h"
#include "game/render/gl/gl_swap.h"
#include "game/render/gl/gl_texture_images.h"
#include "game/render/gl/gl_texture_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/render/gl/gl_texture_readback.h"
#include "game/render/gl/gl_vertex_arrays.h"
#include "game/render/gl/gl_view_helpers.h"
#include "game/render/gl/gl_viewport_state.h"
#include "game/render/image_constants_frame_record.h"
#include "game/render/image_constants_framebuffers.h"
#include "game/render/image_constants_gl.h"
#include "game/render/image_constants_textures.h"
#include "game/render/image_constants_programs.h"
#include "game/render/image_constants_view.h"
#include "game/render/shader_record_table.h"
#include "game/render/root_task.h"
#include "game/render/shader_options.h"
#include "game/render/shader_record/image_constants_shader_sources.h"
#include "game/render/shader_record/shader_record_globals.h"
#include "game/render/shader_record/sorted_name_tables.h"
#include "game/render/static_buffer_objects.h"
#include "game/render/vblank_counter.h"

namespace korvend::render {

// The result views an array with static storage, so it stays valid after the return and repeated
// calls give the same rows. The span's element type is const, so a caller can read the definitions
// but not replace one. Callers should take the row count from the span, since it grows with the
// table.
std::span<const GuestFunctionDef> RenderGuestFunctions() {
  // A row with GUEST_FUNCTION_AT pairs a guest code address with the routine that answers for it:
  // 0x82170B10 belongs to glClear, for example. A row with GUEST_FUNCTION gives the name alone.
  // The address and the name must be changed together, as nothing in this table checks that they
  // match. Rows are grouped by subject and not sorted by address: 0x8216A640 comes after
  // 0x82173EC0, so a search that relies on ascending addresses would miss entries. Where a note
  // lists other names the game uses, they refer to the row below the note, which remains a single
  // entry.
  static const GuestFunctionDef functions[] = {
      GUEST_FUNCTION_AT(0x82170F80, ConstructGlLayerState),
      GUEST_FUNCTION(OnGraphicsInterrupt),
      GUEST_FUNCTION(CountFrameVblank),
      GUEST_FUNCTION_AT(0x82173E70, RootTaskUpdate),
      GUEST_FUNCTION_AT(0x82173EC0, RootTaskDraw),
      // The game also calls it GameShutdownRoutine and ShutdownGameLoopHandler.
      GUEST_FUNCTION(GameShutdownHandler),
      GUEST_FUNCTION_AT(0x8216A640, ClearWord),
      // The game also calls it InitShaderBindingState.
      GUEST_FUNCTION_AT(0x8222AA48, ResetProgramBindings),
      GUEST_FUNCTION_AT(0x8222D600, BuildShaderRecordTable),
      // The game also calls it ApplyShaderByName and ApplyShaderRecordByName.
      GUEST_FUNCTION_AT(0x8222A6A8, BindShaderRecordByName),
      GUEST_FUNCTION_AT(0x82227E70, ResetShaderPrograms),
      // The game also calls it DestroyPartRange.
      GUEST_FUNCTION_AT(0x8222BFF8, DestroyShaderGroupRange),
      // The game also calls them ConstructShaderRecordContainer and ClearShaderRecordContainer.
      GUEST_FUNCTION_AT(0x82228560, ConstructPendingProgramList),
      GUEST_FUNCTION_AT(0x8222A820, ClearPendingPrograms),
      GUEST_FUNCTION(SelectRecordBySlots10And8),
      GUEST_FUNCTION(SelectRecordBySlot11),
      GUEST_FUNCTION_AT(0x82500478, InitShaderGroupTableGlobal),
      GUEST_FUNCTION_AT(0x82501588, ExitShaderGroupTableGlobal),
      GUEST_FUNCTION_AT(0x825004B0, InitProgramDataArchiveGlobal),
      GUEST_FUNCTION_AT(0x82501510, ExitProgramDataArchiveGlobal),
      GUEST_FUNCTION_AT(0x825004E8, InitPendingProgramListGlobal),
      GUEST_FUNCTION_AT(0x82501530, ExitPendingProgramListGlobal),
      GUEST_FUNCTION_AT(0x82501520, ExitProgramDataRequestGlobal),
      // The game also calls it DrawSphereQuads.
      GUEST_FUNCTION_AT(0x82173BE0, DrawSphere),
      GUEST_FUNCTION(LookAt),
      GUEST_FUNCTION(Ortho2D),
      GUEST_FUNCTION_AT(0x82173F40, TestFrameRecordOrAppMode),
      GUEST_FUNCTION_AT(0x82173FC8, IsFrameRecordWordZero),
      // The game also calls them GetFrameErrorCode or GetSystemMessageCode,
      // and SetFrameErrorCode.
      GUEST_FUNCTION_AT(0x82173FE0, GetForcedModeRequest),
      GUEST_FUNCTION_AT(0x82173FF0, LatchForcedModeRequest),
      GUEST_FUNCTION(SwapCallback),
      GUEST_FUNCTION(CreateVertexBufferObject),
      GUEST_FUNCTION_AT(0x821F1D28, CreateIndexBufferObject),
      GUEST_FUNCTION(DeleteVertexBufferObject),
      GUEST_FUNCTION(DeleteIndexBufferObject),
      GUEST_FUNCTION_AT(0x82170B10, glClear),
      GUEST_FUNCTION_AT(0x8216C0C8, glClearColor),
      GUEST_FUNCTION_AT(0x8216C450, glClearDepthf),
      GUEST_FUNCTION_AT(0x8216C988, glClearStencil),
      GUEST_FUNCTION_AT(0x82170158, EnableGpuLocking),
      GUEST_FUNCTION_AT(0x82170208, DisableGpuLocking),
      GUEST_FUNCTION_AT(0x82169838, glMatrixMode),
      GUEST_FUNCTION_AT(0x821699D8, glLoadIdentity),
      GUEST_FUNCTION_AT(0x82169B20, glLoadTransposeMatrixf),
      GUEST_FUNCTION_AT(0x8216BFD0, glEnable),
      GUEST_FUNCTION_AT(0x8216C040, glDisable),
      GUEST_FUNCTION_AT(0x8216C0B0, glIsEnabled),
      GUEST_FUNCTION_AT(0x8216C188, glColorMask),
      GUEST_FUNCTION_AT(0x8216C308, glBlendEquation),
      GUEST_FUNCTION_AT(0x8216C378, glBlendFunc),
      GUEST_FUNCTION_AT(0x8216C3E0, glBlendFuncSeparate),
      GUEST_FUNCTION_AT(0x8216C5C0, glShadeModel),
      GUEST_FUNCTION_AT(0x8216C630, glCullFace),
      GUEST_FUNCTION_AT(0x8216C6A0, glFrontFace),
      GUEST_FUNCTION_AT(0x8216C710, glPolygonMode),
      GUEST_FUNCTION_AT(0x8216C9C0, glViewport),
      GUEST_FUNCTION_AT(0x8216CAB0, glGetFloatv),
      GUEST_FUNCTION_AT(0x8216CAF0, glGetMaterialfv),
      GUEST_FUNCTION_AT(0x8216D228, glFogf),
      GUEST_FUNCTION_AT(0x8216D268, glFogi),
      GUEST_FUNCTION_AT(0x8216D2A8, glMaterialf),
      GUEST_FUNCTION_AT(0x8216D2E8, glMaterialfv),
      GUEST_FUNCTION_AT(0x8216D308, glLightfv),
      GUEST_FUNCTION_AT(0x8216EC90, glProgramEnvParameter4fARB),
      GUEST_FUNCTION_AT(0x8216ED30, glProgramEnvParameter4fvARB),
      GUEST_FUNCTION_AT(0x82163690, glVertexPointer),
      GUEST_FUNCTION_AT(0x82163700, glNormalPointer),
      GUEST_FUNCTION_AT(0x82163770, glTexCoordPointer),
      GUEST_FUNCTION_AT(0x821637F0, glColorPointer),
      GUEST_FUNCTION_AT(0x82163860, glVertexAttribPointerARB),
      GUEST_FUNCTION_AT(0x821635B0, glEnableVertexAttribArrayARB),
      GUEST_FUNCTION_AT(0x821644E8, glEnableClientState),
      GUEST_FUNCTION_AT(0x82164558, glDisableClientState),
      GUEST_FUNCTION_AT(0x82163988, glVertex3f),
      GUEST_FUNCTION_AT(0x82163A00, glNormal3f),
      GUEST_FUNCTION_AT(0x82163BD0, glColor4ub),
      GUEST_FUNCTION_AT(0x82163E88, glClientActiveTexture),
      GUEST_FUNCTION_AT(0x82163EA8, glBegin),
      // The game calls it SetArrayBufferMode.
      GUEST_FUNCTION_AT(0x82163F00, glSelectBufferDeclaration),
      GUEST_FUNCTION_AT(0x821646A0, glEnd),
      GUEST_FUNCTION_AT(0x82166098, glGenBuffers),
      GUEST_FUNCTION_AT(0x821660B0, glDeleteBuffers),
      GUEST_FUNCTION_AT(0x82166108, glBindBuffer),
      GUEST_FUNCTION_AT(0x82167300, glBufferData),
      GUEST_FUNCTION_AT(0x82166BE8, glMapBuffer),
      GUEST_FUNCTION_AT(0x82166C00, glUnmapBuffer),
      GUEST_FUNCTION_AT(0x82172C48, glActiveTexture),
      GUEST_FUNCTION_AT(0x82172D10, glBindTexture),
      GUEST_FUNCTION_AT(0x82172F68, glTexEnvf),
      GUEST_FUNCTION_AT(0x82173968, glTexParameteri),
      // The game also calls it glTexImage2DAlt.
      GUEST_FUNCTION_AT(0x82172D98, glTexImage1D),
      GUEST_FUNCTION_AT(0x821739D0, glGetTexImage),
      GUEST_FUNCTION(glGenLists),
      GUEST_FUNCTION(glDeleteLists),
      GUEST_FUNCTION(glNewList),
      GUEST_FUNCTION(glEndList),
      GUEST_FUNCTION(glCallList),
      GUEST_FUNCTION(glIsList),
      // The game also calls it IsDisplayListCompiling.
      GUEST_FUNCTION(IsCompilingDisplayList),
      // The game also calls it SelectDrawTarget.
      GUEST_FUNCTION_AT(0x82167B50, SetListFramebuffer),
      GUEST_FUNCTION(IsListFramebufferCurrent),
  };
  // The array converts to a span that takes its length from the array type, so adding or removing
  // a row needs no separate count. Without `static` on the table, this view would dangle as soon
  // as the function returned.
  return functions;
}

// Here the const applies to the pointers and not to what they point at: a caller cannot redirect a
// row to another object, but can still change the object through it. That matters because the
// objects are shared with the rest of the renderer, not copied for the caller.
std::span<GuestGlobalBase* const> RenderGuestGlobals() {
  // Rows point at the common base type, which lets one array hold records, arrays, floats and
  // texts of different sizes. Mutable state (the g names) and image data (the k names) stand side
  // by side. Code that passes `.address()` of such an object to a guest-facing call works with the
  // same object as the row: CompileSetupShader does so with kShaderEntryPoint, and
  // CompileSetupShaders with kSetupVertexElements. The elements of kBuiltinProgramText, 0 to 9,
  // have a row each because each is an object of its own; kBuiltinProgramTexts is another object
  // again, so a further text would need its own row.
  static GuestGlobalBase* const globals[] = {
      &gGlDeviceGlobals,
      &gGlLayerState,
      &gGlVblankState,
      &gShaderBindingState,
      &gProgramDataArchive,
      &gShaderGroupTable,
      &gPendingProgramList,
      &gProgramDataRequest,
      &kShaderGroupSources,
      &kShaderSelectorTable,
      &kProgramDataName,
      &kProgramKeySeparator,
      &kVertexKeySuffix,
      &kFragmentKeySuffix,
      &kProgramBufferTag,
      &gSphereVertices,
      &kSphereAzimuthSpan,
      &kSpherePolarSpan,
      &kRunTimeScale,
      &kStartupClearDepth,
      &kResolveClearDepth,
      &kRecordedClearScale,
      &kByteToFloatColorScale,
      &kColorScale,
      &kGlEpsilon,
      &kDegreesToRadians,
      &kGlStateZero,
      &kGlStateOne,
      &kGlDefaultMaxPointSize,
      &kGlDefaultAmbient,
      &kGlDefaultDiffuse,
      &kGlDefaultSpotDirectionZ,
      &kGlDefaultSpotCutoff,
      &kDepthRangeLowerBound,
      &kDepthRangeUpperBound,
      &kLightingBase,
      &kFogScaleNumerator,
      &kFogRangeEpsilon,
      &kSpotCutoffDegreesToRadians,
      &kSetupVertexShaderText,
      &kSetupPixelShaderText,
      &kShaderEntryPoint,
      &kInitialProgramParameter,
      &kBuiltinProgramText[0],
      &kBuiltinProgramText[1],
      &kBuiltinProgramText[2],
      &kBuiltinProgramText[3],
      &kBuiltinProgramText[4],
      &kBuiltinProgramText[5],
      &kBuiltinProgramText[6],
      &kBuiltinProgramText[7],
      &kBuiltinProgramText[8],
      &kBuiltinProgramText[9],
      &kBuiltinProgramTexts,
      &kSetupVertexElements,
      &kPixelBufferOwnerTag,
      &kTextureDefaultLodBias,
      &kTextureAnisotropyThreshold,
      &kTextureBorderScale,
      &kTextureOwnerTag,
      &kFramebufferZero,
      &gLoadTransposeScratch,
      &gMultTransposeScratch,
      &gRotationScratch,
      &gFrustumScratch,
      &gOrthoScratch,
      &gUploadModelview,
      &gUploadProjection,
      &gUploadModelviewProjection,
      &gUploadTextureTranspose,
  };
  // As with the function table, the length follows from the rows. The view carries addresses only,
  // so the objects must outlive any use of it; those named here are namespace-scope globals and
  // last until the program's static teardown.
  return globals;
}

}  // namespace korvend::render
