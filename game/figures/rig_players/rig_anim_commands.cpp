/*
 * Interprets the start commands and timed events that belong to an animation number.
 * ApplyRigAnimCommands resets the player's parameters, finds the list and has it read; command 5
 * leaves an event position in the player. RunRigAnimEvents resumes from that position on each
 * call, so an event runs once until the commands are applied again.
 */
#include "game/figures/rig_players/rig_anim_commands.h"

#include "game/figures/image_constants_figure_data.h"
#include "platform/runtime/logging.h"

namespace korvend::figures {
namespace {

constexpr uint32_t kCommandSize = 8;
constexpr uint32_t kEventSize = 8;
constexpr uint32_t kPayloadEventSize = 12;

uint32_t Word(uint32_t at) { return *GuestRecord<const be_u32>(at); }

// Gathers the results of one call. They replace the player's event flags and value at the end, so
// a call with no due event leaves 0 and -1.
struct EventWalk {
  uint32_t flags = 0;  // opcode k raises bit k
  int32_t value = -1;
};

// Acts on one due event; its size, or 0 when the walk stops there.
uint32_t RunEvent(RigAnimPlayer& player, uint32_t at, EventWalk& walk) {
  const uint32_t opcode = Word(at);
  // Tested before the shift, which keeps the bit number at 12 or below.
  if (opcode >= kRigEventStop) return 0;
  walk.flags |= 1u << opcode;
  switch (opcode) {
    case 4:
      player.mark_bits = player.mark_bits | kRigEventMarkBit;
      break;
    case 5:
      player.mark_bits = player.mark_bits & ~kRigEventMarkBit;
      break;
    case 8:
      // An event is an opcode word, a frame word and, for opcodes 6 to 10, a payload word at
      // offset 8.
      walk.value = static_cast<int32_t>(Word(at + 8));
      break;
    case 9:
      player.event_bits = player.event_bits | Word(at + 8);
      break;
    case 10:
      player.event_bits = player.event_bits & ~Word(at + 8);
      break;
    default:
      break;
  }
  // Opcodes 6 and 7 carry a payload that is stepped over unread; a wrong size here would put the
  // walk out of step with the events that follow.
  return opcode >= 6 && opcode <= 10 ? kPayloadEventSize : kEventSize;
}

}  // namespace

uint32_t FindRigAnimCommands(int32_t key) {
  if (key < 0) return 0;
  // The table ends at key -1, and a repeated key yields its first pair.
  for (const RigAnimCommandPair* pair = RigAnimCommandTable->pairs; pair->key != -1; ++pair) {
    if (pair->key == key) return pair->list;
  }
  return 0;
}

void ApplyRigAnimCommands(RigAnimPlayer& player) {
  const float floor = RigFloatFloor->get();
  player.command_list = FindRigAnimCommands(static_cast<int32_t>(player.current_anim.get()));
  // Everything is reset first because a list overwrites only the values it names; without a list
  // the defaults stand and no event runs.
  player.event_position = 0;
  player.event_bits = 0;
  player.mark_bits = 0;
  player.event_flags = 0;
  player.command2_value = -1;
  player.command3_value = floor;
  player.command1_value = floor;
  player.command4_value = -1;
  if (player.command_list != 0u) ReadRigAnimCommands(player, player.command_list);
}

void ReadRigAnimCommands(RigAnimPlayer& player, uint32_t list) {
  for (uint32_t at = list;; at += kCommandSize) {
    const int32_t code = static_cast<int32_t>(Word(at));
    const uint32_t value = Word(at + 4);
    if (code == kRigCommandEnd) break;
    if (code == kRigCommandEvents) {
      // The events start in place of command 5's value: a command 5 at 0x100 gives position 0x104.
      player.event_position = at + 4;
      break;
    }
    if (code == kRigCommandEventFlags) {
      player.event_flags = value;
    } else if (code == kRigCommandValue1) {
      player.command1_value = static_cast<float>(static_cast<int32_t>(value)) * RigAnimScaleA->get();
    } else if (code == kRigCommandValue2) {
      player.command2_value = static_cast<int32_t>(value);
    } else if (code == kRigCommandValue3) {
      player.command3_value = static_cast<float>(static_cast<int32_t>(value)) * RigAnimScaleB->get();
    } else if (code == kRigCommandStop) {
      player.command4_value = static_cast<int32_t>(value);
    } else {
      VELA_LOG("figures", spdlog::level::err, "start command list 0x{:08X}: code {} at 0x{:08X} ends it", list, code,
               at);
      break;
    }
  }
  // Reached however the list ended, so values read before an unknown code still count. A value of
  // 0 is a real mark; -1 means none. StepRigAnimPlayer applies marks before commands, so the mark
  // waits for a later step.
  if (player.command4_value >= 0) {
    player.stop_mark = static_cast<float>(player.command4_value.get());
    player.flags = player.flags | kRigPlayerStopPending;
  }
}

void RunRigAnimEvents(RigAnimPlayer& player) {
  if (player.event_position == 0u) return;
  const float time = player.time;
  EventWalk walk;
  uint32_t at = player.event_position;
  // An event is due once the time reaches its frame (an unordered time
  // reaches none).
  while (time >= static_cast<float>(static_cast<int32_t>(Word(at + 4)))) {
    const uint32_t size = RunEvent(player, at, walk);
    if (size == 0) break;
    at += size;
  }
  player.event_position = at;
  player.event_flags = walk.flags;
  player.event_value = walk.value;
}

}  // namespace korvend::figures
