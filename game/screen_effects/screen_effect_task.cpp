/*
 * Runs the full-screen effects from request to screen. SubmitScreenEffect copies a request into
 * the pending list; the next UpdateScreenEffectTask moves it into the active list and calls the
 * update routines. Drawing is split: DrawScreenEffectTask handles the screen fade, and
 * DrawScreenEffectPass handles the other kinds before copying the source image to the display. The
 * lists, program names and per-kind state all live in the task's work area, so requests are
 * refused while the task is not running.
 */
#include "game/screen_effects/screen_effect_task.h"

#include <bitset>
#include <cstring>

#include "game/draw/draw_item.h"
#include "game/draw/draw_quad.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/screen_effects/image_constants_screen_effects.h"
#include "game/screen_effects/render_target_build.h"
#include "game/screen_effects/render_targets.h"
#include "game/screen_effects/screen_effect_defaults.h"
#include "game/screen_effects/screen_effect_pack.h"
#include "game/tasks/task_manager.h"
#include "game/ui/display_metrics.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_thread.h"
#include "platform/runtime/logging.h"

namespace korvend::screen_effects {
namespace {

constexpr uint32_t kGlFragmentProgram = 0x8804;
constexpr uint32_t kGlVertexProgram = 0x8620;
constexpr uint32_t kSourceItemFlags = 0x1802;  // mirrored in y, sized in texels

ScreenEffectWork& WorkAt(uint32_t work) { return *GuestRecord<ScreenEffectWork>(work); }
const ScreenEffectKind& KindAt(int32_t kind) { return kScreenEffectKinds->at(static_cast<size_t>(kind)); }
uint32_t AddressOf(const ScreenEffectEntry& entry) { return GuestPtrTo(&entry).address(); }
uint32_t AddressOf(const ScreenEffectKindState& state) { return GuestPtrTo(&state).address(); }

// Kinds whose routines are still to come run nothing; each says so once.
void NoteKindWithoutRoutines(int32_t kind) {
  // Lasts across calls, so a kind that stays active is logged once and not on every update.
  static std::bitset<kScreenEffectKindCount> noted;
  const ScreenEffectKind& table = KindAt(kind);
  if (kind == kIdleKind || table.update != 0 || table.draw != 0 || noted.test(kind)) return;
  noted.set(kind);
  VELA_LOG("render", spdlog::level::info, "screen effect kind {} has no routines: its requests run nothing", kind);
}

// A zero address means that the kind has no such routine. The routine is given the address of the
// entry itself, not of a copy, so what it writes there stays for later frames.
void CallRoutine(uint32_t routine, uint32_t work, const ScreenEffectEntry& entry) {
  if (routine != 0) CallGuest<void>(routine, work, AddressOf(entry));
}

// Each program name is written straight into its slot of the work area. A kind without a text
// keeps the 0 from InitScreenEffectTask, which ExitScreenEffectTask takes as nothing to delete.
void CompileKindPrograms(ScreenEffectWork& area, int32_t kind) {
  const ScreenEffectKind& table = KindAt(kind);
  for (uint32_t j = 0; j < kKindFragmentPrograms; ++j) {
    if (table.fragment_texts[j] == 0) continue;
    SetupRenderTargetShader(table.fragment_texts[j], GuestPtrTo(&area.fragment_programs[kind][j]).address(),
                            kGlFragmentProgram);
  }
  if (table.vertex_text != 0) {
    SetupRenderTargetShader(table.vertex_text, GuestPtrTo(&area.vertex_programs[kind]).address(), kGlVertexProgram);
  }
}

// Ages the active entries, merges the pending ones into the survivors or
// after them (up to eight) and orders the result by layer.
void CollectScreenEffects(ScreenEffectWork& area) {
  ScreenEffectEntry scratch[kMaxScreenEffects];
  int32_t kept = 0;
  for (int32_t i = 0; i < area.active_count; ++i) {
    ScreenEffectEntry& entry = area.active[i];
    // Ageing happens before the merge, so a new entry is not aged by the update that takes it in.
    // A request for 3 frames is active with 3, 2 and 1 frames left and is dropped when the fourth
    // update brings it to 0.
    entry.frames_left = entry.frames_left - 1;
    if (entry.frames_left > 0) scratch[kept++] = entry;
  }
  const int32_t survivors = kept;
  for (int32_t p = 0; p < area.pending_count && kept < kMaxScreenEffects; ++p) {
    const ScreenEffectEntry& pending = area.pending[p];
    int32_t slot = kept;
    // Only survivors are compared, not entries added by this loop. A match is replaced whole,
    // which restarts its lifetime and takes the new parameters, but both entries point to the same
    // kind_state, so the state words carry over.
    for (int32_t s = 0; s < survivors; ++s) {
      if (scratch[s].kind == pending.kind) {
        slot = s;
        break;
      }
    }
    scratch[slot] = pending;
    if (slot == kept) ++kept;
  }
  // Pending entries that the loop did not reach, because eight were already held, are dropped here
  // as well.
  area.pending_count = 0;
  int32_t ordered = 0;
  // One sweep per layer keeps entries of the same layer in their existing order: layers 3, 0, 3
  // come out as the second, first and third entry. A kind's layer has to be within 0 to 7, or its
  // entries never reach the active list.
  for (int32_t layer = 0; layer < kScreenEffectLayerCount; ++layer) {
    for (int32_t i = 0; i < kept; ++i) {
      if (KindAt(scratch[i].kind).layer == layer) area.active[ordered++] = scratch[i];
    }
  }
  area.active_count = ordered;
}

// Writes the active list directly, because SubmitScreenEffect refuses kind 0. The entry lasts one
// frame, so the next update drops it and stores it again only if nothing else is active.
void StoreIdleEntry(ScreenEffectWork& area) {
  GuestStackScratch scratch(sizeof(ScreenEffectRequest));
  InitScreenEffectRequest(kIdleKind, scratch.address());
  StoreScreenEffectEntry(AddressOf(area.active[0]), scratch.address(), AddressOf(area.kind_state[kIdleKind]));
  area.active_count = 1;
}

}  // namespace

void CreateScreenEffectTask() {
  const tasks::TaskPtr task =
      tasks::CreateTask(kScreenEffectTaskId, static_cast<int32_t>(sizeof(ScreenEffectWork)), kScreenEffectTaskGroup);
  tasks::SetTaskHandlers(task, GuestAddressOf<&InitScreenEffectTask>(), GuestAddressOf<&UpdateScreenEffectTask>(),
                         GuestAddressOf<&ExitScreenEffectTask>(), GuestAddressOf<&DrawScreenEffectTask>());
}

uint32_t ScreenEffectWorkArea() {
  const tasks::TaskPtr task = tasks::FindLiveTask(kScreenEffectTaskId);
  return task ? tasks::GetTaskWorkArea(task) : 0;
}

void InitScreenEffectTask(uint32_t work) {
  ScreenEffectWork& area = WorkAt(work);
  // Has to come before the compile loop, which fills in program names that clearing would wipe. It
  // also starts both lists empty.
  std::memset(static_cast<void*>(&area), 0, sizeof(area));
  for (int32_t kind = 0; kind < kScreenEffectKindCount; ++kind) CompileKindPrograms(area, kind);
}

void StoreScreenEffectEntry(uint32_t entry_address, uint32_t request_address, uint32_t state) {
  ScreenEffectEntry& entry = *GuestRecord<ScreenEffectEntry>(entry_address);
  const ScreenEffectRequest& request = *GuestRecord<ScreenEffectRequest>(request_address);
  entry.kind = request.kind;
  // Zero and negative lifetimes become 1, so a stored entry survives at least the update that
  // activates it.
  entry.frames = request.frames > 0 ? static_cast<int32_t>(request.frames) : 1;
  entry.extra = request.extra;
  // Both sides hold the same big-endian words, so the bytes are copied without conversion,
  // whatever type each word stands for.
  std::memcpy(static_cast<void*>(entry.params), request.params, sizeof(entry.params));
  entry.frames_left = entry.frames;
  const uint32_t work = ScreenEffectWorkArea();
  const int32_t kind = entry.kind;
  // Guards the program tables against an index outside 0 to 37. Kind 0 counts as known here, since
  // the idle entry is stored through this function too.
  const bool known = kind >= 0 && kind < kScreenEffectKindCount;
  for (uint32_t j = 0; j < kKindFragmentPrograms; ++j) {
    entry.fragment_programs[j] = work != 0 && known ? static_cast<uint32_t>(WorkAt(work).fragment_programs[kind][j]) : 0;
  }
  entry.vertex_program = work != 0 && known ? static_cast<uint32_t>(WorkAt(work).vertex_programs[kind]) : 0;
  entry.state = GuestPtr<ScreenEffectKindState>(state);
  // This acts when the request is stored, before the entry becomes active. Word 0 is cleared each
  // time, but word 1 only if parameter 1 is nonzero; the default for that parameter is 0, so word
  // 1 normally outlives the request.
  if (kind == kStateResetKind && state != 0) {
    entry.state->words[0] = 0;
    if (request.params[1] != 0) entry.state->words[1] = 0;
  }
}

int32_t SubmitScreenEffect(uint32_t request_address) {
  const uint32_t work = ScreenEffectWorkArea();
  if (work == 0) return 0;
  ScreenEffectRequest& request = *GuestRecord<ScreenEffectRequest>(request_address);
  const int32_t kind = request.kind;
  if (kind <= 0 || kind >= kScreenEffectKindCount) return 0;
  ScreenEffectWork& area = WorkAt(work);
  const uint32_t state = AddressOf(area.kind_state[kind]);
  for (int32_t p = 0; p < area.pending_count; ++p) {
    const int32_t pending = area.pending[p].kind;
    if (pending == kFirstOneFrameKind || pending == kSecondOneFrameKind) {
      // Changes the caller's own record, and the search goes on with the shorter lifetime. With
      // kinds 26 and 31 pending in that order, a new kind-31 request for 60 frames replaces the
      // pending one with a lifetime of 1.
      request.frames = 1;
      continue;
    }
    if (pending == kind) {
      // Replacing needs no free slot, so it succeeds even with eight entries pending, and the
      // entry keeps its place in the list.
      StoreScreenEffectEntry(AddressOf(area.pending[p]), request_address, state);
      return 1;
    }
  }
  if (area.pending_count >= kMaxScreenEffects) return -1;
  StoreScreenEffectEntry(AddressOf(area.pending[area.pending_count]), request_address, state);
  area.pending_count = area.pending_count + 1;
  return 1;
}

int32_t PostScreenEffect(uint32_t start, uint32_t end, int32_t frames, int32_t value) {
  GuestStackScratch scratch(sizeof(ScreenEffectRequest));
  // The defaults go in first, because only words 0 to 2 and the lifetime are set below; words 3 to
  // 9 keep their defaults.
  InitScreenEffectRequest(kScreenFadeKind, scratch.address());
  ScreenEffectRequest& request = *GuestRecord<ScreenEffectRequest>(scratch.address());
  request.frames = frames;
  request.params[0] = start;
  request.params[1] = end;
  request.params[2] = static_cast<uint32_t>(value);
  return SubmitScreenEffect(scratch.address());
}

void UpdateScreenEffectTask(uint32_t work) {
  ScreenEffectWork& area = WorkAt(work);
  CollectScreenEffects(area);
  if (area.active_count == 0) StoreIdleEntry(area);
  // A routine may change the list; its length is read again every step.
  for (int32_t i = 0; i < area.active_count; ++i) {
    // Read from the list on each step, since an earlier routine may have changed what stands at
    // this index.
    const int32_t kind = area.active[i].kind;
    NoteKindWithoutRoutines(kind);
    CallRoutine(KindAt(kind).update, work, area.active[i]);
  }
}

void DrawScreenEffectTask(uint32_t work) {
  ScreenEffectWork& area = WorkAt(work);
  for (int32_t i = 0; i < area.active_count; ++i) {
    // DrawScreenEffectPass skips this same kind, so an entry is drawn by one of the two paths and
    // not by both.
    if (area.active[i].kind == kScreenFadeKind) CallRoutine(KindAt(kScreenFadeKind).draw, work, area.active[i]);
  }
}

void ExitScreenEffectTask(uint32_t work) {
  ReleaseScreenEffectPack();
  const ScreenEffectWork& area = WorkAt(work);
  for (int32_t kind = 0; kind < kScreenEffectKindCount; ++kind) {
    for (uint32_t j = 0; j < kKindFragmentPrograms; ++j) {
      // The work area's table owns the programs. Entries hold copies of the names, so deleting
      // through them as well would delete a program twice.
      if (area.fragment_programs[kind][j] != 0) DeleteRenderTargetShader(area.fragment_programs[kind][j]);
    }
    if (area.vertex_programs[kind] != 0) DeleteRenderTargetShader(area.vertex_programs[kind]);
  }
  ReleaseRenderTargets();
}

void RunScreenEffectPass() {
  if (const uint32_t work = ScreenEffectWorkArea(); work != 0) DrawScreenEffectPass(work);
}

void DrawScreenEffectPass(uint32_t work) {
  ScreenEffectWork& area = WorkAt(work);
  // A routine that presents the image sets this flag to suppress the final copy. It is cleared on
  // each pass, or one such frame would suppress the copy in all later ones.
  area.flags = area.flags & ~kPresentedFlag;
  // Set afresh before any routine runs, so a target chosen during an earlier pass does not carry
  // over.
  area.source_target = GetRenderTargetEntry(kSceneTarget);
  for (int32_t i = 0; i < area.active_count; ++i) {
    const int32_t kind = area.active[i].kind;
    if (kind != kScreenFadeKind) CallRoutine(KindAt(kind).draw, work, area.active[i]);
  }
  DrawScreenEffectSource(work);
}

uint32_t DrawScreenEffectSource(uint32_t work) {
  const ScreenEffectWork& area = WorkAt(work);
  if ((area.flags & kPresentedFlag) != 0) return 0;
  GuestStackScratch scratch(sizeof(draw::DrawItem));
  GuestPtr<draw::DrawItem> item(scratch.address());
  draw::InitDrawItemFull(item);
  draw::InitDrawItem(item);
  draw::SetDrawItemSource(item, area.source_target);
  // Added to the flags already in the item, so this must follow the initialisation and source
  // calls.
  item->flags = item->flags | kSourceItemFlags;
  // The scale is the size in pixels, not a factor: a 1280 by 720 view gives 1280 and 720.
  item->scale[0] = static_cast<float>(ui::QueryDisplayMetric(ui::kMetricViewWidth));
  item->scale[1] = static_cast<float>(ui::QueryDisplayMetric(ui::kMetricViewHeight));
  // With blending off the image replaces what is on the display instead of mixing with it.
  // Blending is turned on afterwards, whatever its state was before.
  render::glDisable(render::kGlBlend);
  draw::RenderDrawItemGeometry(item);
  render::glEnable(render::kGlBlend);
  return 1;
}

}  // namespace korvend::screen_effects
