#pragma once
// The partner import: while the roster's gate is open, task 42 asks the
// roster for nine of the other player's figures, one request at a time,
// and stores each answer into its statistic of that player's score record.
// Its state is the six words at the end of the score board's work area.

#include "game/score/score_board_work.h"

#include <cstdint>

namespace korvend::score {

inline constexpr int kPartnerImportItems = 9;
inline constexpr int32_t kPartnerImportTries = 3;
inline constexpr int32_t kPartnerImportFrames = 10;
inline constexpr int32_t kPartnerImportMaxRounds = 30;

// The six words, in order.
enum PartnerImportWord : int { kImportState = 0, kImportItem, kImportTries, kImportRounds, kImportFrames, kImportDoneMask };
enum PartnerImportState : int32_t {
  kImportWaitForStart = 0,
  kImportNextItem = 1,
  kImportSend = 2,
  kImportWaitForReply = 3,
  kImportEndOfRound = 4,
  kImportFinish = 5,
  kImportDone = 6,
};

// One step; task 42 runs it every frame after the markers.
void UpdatePartnerImport(ScoreBoardWorkPtr work);

}  // namespace korvend::score
