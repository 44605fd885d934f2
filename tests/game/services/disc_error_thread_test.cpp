// The disc-error screen is shown for the active user, or for any user when
// none is active.

#include "game/core/app_state.h"
#include "game/core/user_queries.h"
#include "game/services/disc_error_thread.h"
#include "generated/default/title_image.h"
#include "platform/xam/dirty_disc.h"
#include "tests/support/log_recorder.h"

#include <gtest/gtest.h>

namespace korvend::services {
namespace {

// With no active pad, the thread must still raise the screen, and the recorded message then names
// user 255; with pad 2 it names user 2.
TEST(DiscErrorThreadTest, ScreenGoesToTheActiveUserOrToAnyUser) {
  LoadTitleImage();
  xam::KeepTitleAfterDirtyDisc(true);
  // The error is noted once, yet both cases expect its text, so running the thread must not clear
  // it.
  xam::NoteDiscReadError("no file \"x.bin\"");
  struct Case {
    int32_t active_pad;
    const char* shown;
  };
  const Case cases[] = {
      {core::kNoActivePad, "disc read error shown to user 255: no file \"x.bin\""},
      {2, "disc read error shown to user 2: no file \"x.bin\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active_pad);
    // Going back to no pad keeps the last case's claim out of this one.
    core::ClaimActivePad(core::kNoActivePad);
    core::ClaimActivePad(c.active_pad);
    test::LogRecorder log;
    uint32_t shown = xam::DirtyDiscScreensShown();
    DiscErrorThreadMain(0);
    EXPECT_EQ(xam::DirtyDiscScreensShown(), shown + 1);
    EXPECT_TRUE(log.Contains(c.shown));
  }
  xam::KeepTitleAfterDirtyDisc(false);
}

}  // namespace
}  // namespace korvend::services
