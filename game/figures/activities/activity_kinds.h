#pragma once
// The marker-board kinds of task 47's activities: key 3's timed board
// ('GSCT' marks it on exit) and key 4's board, which follows the replay
// screen while it is busy and the menu in front-end mode 3. Both share the
// init, exit and draw handlers. Every handler takes the entry's address.

#include <cstdint>

namespace korvend::figures {

// Installers: the entry's four handler words written; 0 for a null entry.
uint32_t StartTimedItemBoardActivity(uint32_t entry);
uint32_t StartItemBoardActivity(uint32_t entry);

// Body cleared; player, key and mode stored; the markers set up.
void InitItemBoardActivity(uint32_t entry);
// The two countdowns, then the normal marker driver.
void UpdateTimedItemBoard(uint32_t entry);
// The two countdowns, then the replay, menu or normal marker driver.
void UpdateItemBoardActivity(uint32_t entry);
void ExitItemBoardActivity(uint32_t entry);
// The markers in the body's draw order, then the centre.
void DrawItemBoardActivity(uint32_t entry);

// The body's mode: 0 outside game flag 23; else for key 4 1 when the
// roster's gate is shut, for the other keys 1 when the second gate is open;
// 2 otherwise.
void SelectActivityMode(uint32_t body);
// The 32 markers and the centre destroyed; the centre's loop sound released.
void ReleaseActivityObjects(uint32_t body);

}  // namespace korvend::figures
