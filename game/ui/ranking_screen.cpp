#include "game/ui/ranking_screen.h"

namespace korvend::ui {

void RankingScreenConstruct(RankingScreenPtr screen) { UiScreenConstruct(UiScreenPtr(screen.address())); }

void RankingScreenDestruct(RankingScreenPtr screen) { UiScreenDelete(UiScreenPtr(screen.address()), 0); }

}  // namespace korvend::ui
