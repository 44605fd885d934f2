/*
 * Keeps numbered option slots and turns them into a bound pair of vertex and fragment programs. A
 * caller sets slots, then binds a group by name; the group's selector, or else its first record,
 * settles the record, and ApplyShaderRecord builds a text key from the slots to look up each
 * program. gShaderBindingState holds the slots, their locks and the programs last bound, so
 * options must be set before the bind that should see them. Option calls, resets and binds by name
 * also go into a bounded list.
 */
#include "game/render/shader_options.h"

#include "game/render/gl/gl_active_texture.h"
#include "game/render/gl/gl_capabilities.h"
#include "game/render/gl/gl_program_objects.h"
#include "game/render/gl/gl_texture_parameters.h"
#include "game/render/gl/gl_texture_state.h"
#include "game/render/shader_record/image_constants_shader_sources.h"
#include "game/render/shader_record/shader_record_globals.h"
#include "game/render/shader_record/sorted_name_tables.h"
#include "generated/default/guest_call.h"
#include "generated/default/guest_string.h"
#include "platform/runtime/logging.h"

#include <set>
#include <string>

namespace korvend::render {

GuestGlobal<ShaderBindingState> gShaderBindingState{"ShaderBindingState", PinnedAt{0x84AE35D8}};

namespace {

constexpr size_t kKeptCalls = 256;

// Up to twice the kept calls; the older half goes at once when full.
std::vector<ShaderOptionCall>& Calls() {
  static std::vector<ShaderOptionCall> calls;
  return calls;
}

void Keep(ShaderOptionCall call) {
  std::vector<ShaderOptionCall>& calls = Calls();
  // At 512 calls the oldest 256 go and the new one makes 257, so the last 256 are still there for
  // GetShaderOptionCalls.
  if (calls.size() == 2 * kKeptCalls) calls.erase(calls.begin(), calls.begin() + kKeptCalls);
  calls.push_back(call);
}

bool IsSetterSlot(uint32_t index) { return index >= 1 && index < kShaderOptionCount; }

int32_t Slot(uint32_t index) { return static_cast<int32_t>(gShaderBindingState->values[index].get()); }

// The key: '0' + min(slot value, limit) per parameter, then the suffix.
std::string BuildKey(const ShaderGroup& group, uint32_t limits, std::string_view suffix) {
  // The range is a pair of byte addresses and a slot number takes 4 bytes: 12 bytes make 3
  // parameters.
  const uint32_t count = (group.param_slots.end - group.param_slots.begin) / 4;
  const be_u32* slots = GuestRecord<be_u32>(group.param_slots.begin);
  const be_u32* limit = GuestRecord<be_u32>(limits);
  std::string key(count + suffix.size(), '\0');
  for (uint32_t i = 0; i < count; ++i) {
    // The limit folds high values onto the last variant: slot values 2, 0, 5 with limits 1, 1, 3
    // give "103" before the suffix.
    const int32_t v = std::min(Slot(slots[i]), static_cast<int32_t>(limit[i].get()));
    key[i] = static_cast<char>('0' + v);
  }
  suffix.copy(key.data() + count, suffix.size());
  return key;
}

// The program filed under `key`, or nothing (reported once per key).
bool FindProgram(SortedNameTable& table, const std::string& key, uint32_t& program) {
  const uint32_t position = FindProgramEntry(table, key);
  if (position != TableEnd(table)) {
    program = ProgramEntryAt(table, position)->program;
    return true;
  }
  static std::set<std::string> reported;
  if (reported.insert(key).second) ReportShaderTableRange(fmt::format("no program under the key \"{}\"", key));
  return false;
}

void BindIfChanged(uint32_t target, uint32_t program, be_u32& current) {
  // Relies on current matching what GL has bound; a program bound elsewhere without updating it
  // would make this skip a needed bind.
  if (program == current) return;
  glBindProgramARB(target, program);
  current = program;
}

}  // namespace

void SetShaderOption(uint32_t index, uint32_t value) {
  Keep({ShaderOptionCallKind::kSet, index, value});
  if (!IsSetterSlot(index)) return;
  ShaderBindingState& state = *gShaderBindingState;
  // A locked slot drops the value, though the call has already been kept in the list.
  if (state.locked[index] == 0) state.values[index] = value;
}

void LockShaderOption(uint32_t index, uint32_t value) {
  Keep({ShaderOptionCallKind::kLock, index, value});
  if (!IsSetterSlot(index)) return;
  gShaderBindingState->values[index] = value;
  gShaderBindingState->locked[index] = 1;
}

void UnlockShaderOption(uint32_t index, uint32_t value) {
  Keep({ShaderOptionCallKind::kUnlock, index, value});
  if (!IsSetterSlot(index)) return;
  gShaderBindingState->values[index] = value;
  gShaderBindingState->locked[index] = 0;
}

void ResetShaderOptions() {
  Keep({ShaderOptionCallKind::kReset});
  ShaderBindingState& state = *gShaderBindingState;
  for (uint32_t index = 1; index < kShaderOptionCount; ++index) {
    // Slot 5 and locked slots outlast a reset.
    if (index == 5 || state.locked[index] != 0) continue;
    state.values[index] = (index == 2 || index == 4) ? 1u : 0u;
  }
}

void ResetShaderPrograms() {
  Keep({ShaderOptionCallKind::kResetPrograms});
  glDisable(kGlVertexProgramArb);
  glDisable(kGlFragmentProgramArb);
  // Zeroed so that the next ApplyShaderRecord binds again, even when it picks the same programs.
  gShaderBindingState->current_vertex_program = 0;
  gShaderBindingState->current_fragment_program = 0;
}

void MarkShaderOptionsUsed() { gShaderBindingState->options_used = 1; }

void ClearShaderOptionsUsed() { gShaderBindingState->options_used = 0; }

void BindShaderRecordByName(uint32_t name) {
  Keep({ShaderOptionCallKind::kBindByName, name, 0});
  if (name == 0) return;
  ApplyShaderGroup(ReadGuestString(name));
}

void ApplyShaderGroup(std::string_view name) {
  SortedNameTable& table = *gShaderGroupTable;
  const uint32_t position = FindShaderGroupEntry(table, name);
  if (position == TableEnd(table)) return;
  const uint32_t group = position + offsetof(ShaderGroupEntry, group);
  const ShaderGroup& found = *GuestRecord<ShaderGroup>(group);
  if (found.selector != 0u) {
    // The selector gets the group's address and has to pick the record itself, as
    // SelectRecordBySlot11 does through ApplyShaderRecord.
    CallGuest<void>(found.selector, group);
    return;
  }
  if (ShaderRecordCount(found) == 0) {
    ReportShaderTableRange(fmt::format("group \"{}\" has neither records nor a selector", name));
    return;
  }
  ApplyShaderRecord(group, ShaderRecordAt(found, 0).id);
}

int32_t ApplyShaderRecord(uint32_t group_address, uint32_t id) {
  const ShaderGroup& group = *GuestRecord<ShaderGroup>(group_address);
  const uint32_t count = ShaderRecordCount(group);
  uint32_t index = 0;
  while (index < count && ShaderRecordAt(group, index).id != id) ++index;
  // The -1 means just that no record has this id; a missing or zero program below answers 0, as a
  // completed bind does.
  if (index == count) return -1;
  ShaderRecord& record = ShaderRecordAt(group, index);
  const std::string vertex_key = BuildKey(group, record.vertex_limits, kVertexKeySuffix->data());
  const std::string fragment_key = BuildKey(group, record.fragment_limits, kFragmentKeySuffix->data());
  uint32_t vp = 0;
  uint32_t fp = 0;
  // Both lookups come before any bind, so a miss leaves the earlier pair in place and not half of
  // a new one. A vertex miss skips the fragment lookup.
  if (!FindProgram(record.vertex_programs, vertex_key, vp) || !FindProgram(record.fragment_programs, fragment_key, fp)) {
    return 0;
  }
  if (vp == 0 || fp == 0) return 0;
  ShaderBindingState& state = *gShaderBindingState;
  BindIfChanged(kGlVertexProgramArb, vp, state.current_vertex_program);
  BindIfChanged(kGlFragmentProgramArb, fp, state.current_fragment_program);
  glEnable(kGlVertexProgramArb);
  glEnable(kGlFragmentProgramArb);
  return 0;
}

void SelectRecordBySlots10And8(uint32_t group) {
  uint32_t id = 1;
  // Slot 10 at 0 gives record 1; otherwise slot 8 at 1 gives record 3 and any other value record
  // 2.
  if (Slot(10) != 0) id = Slot(8) == 1 ? 3 : 2;
  ApplyShaderRecord(group, id);
}

void SelectRecordBySlot11(uint32_t group) {
  uint32_t id = 7;
  if (Slot(11) != 0) {
    // Slot 11 at 2 means unit 1 and record 6, any other nonzero value unit 0 and record 5.
    const uint32_t unit = Slot(11) == 2 ? 1 : 0;
    // The parameter call acts on the cube map bound to the active unit, so the unit is chosen
    // first; it stays active afterwards.
    glActiveTexture(kGlTexture0 + unit);
    glTexParameteri(kTextureTargetCubeMap, kGlTextureMaxLevel, 0);
    id = 5 + unit;
  }
  ApplyShaderRecord(group, id);
}

std::span<const ShaderOptionCall> GetShaderOptionCalls() {
  const std::vector<ShaderOptionCall>& calls = Calls();
  const size_t kept = std::min(calls.size(), kKeptCalls);
  // The span points into the live vector, so the next kept call or a clear can invalidate it.
  return std::span<const ShaderOptionCall>(calls).last(kept);
}

void ClearShaderOptionCalls() { Calls().clear(); }

}  // namespace korvend::render
