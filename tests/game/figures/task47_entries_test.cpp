// Task 47's keyed entries as the loading and decision screens and the stage
// events start, mark and wait on them.

#include "game/figures/task47_entries.h"

#include "generated/default/guest_thread.h"
#include "generated/default/title_image.h"

#include <gtest/gtest.h>

namespace korvend::figures {
namespace {

TEST(Task47Entries, OneEntryPerKeyEndedByItsMarkAndRefusedWhenFull) {
  // The entries are global and outlast a test, so both tests clear them first and again at the
  // end.
  ClearTask47Entries();
  StartTask47Entry(3);
  StartTask47Entry(3);
  MarkTask47Entry(4);  // no entry: nothing
  EXPECT_EQ(GetTask47EntryFlags(3), kTask47EntryInUse);
  EXPECT_FALSE(GetTask47EntryFlags(4).has_value());
  MarkTask47Entry(3);
  EXPECT_EQ(GetTask47EntryFlags(3), kTask47EntryInUse | kTask47EntryEnded);

  // Key 3 keeps its entry even though it has ended, so kTask47EntryCount - 1 further keys fill the
  // table exactly.
  for (uint32_t key = 100; key < 100 + kTask47EntryCount - 1; ++key) StartTask47Entry(key);
  StartTask47Entry(999);  // every entry taken
  EXPECT_FALSE(GetTask47EntryFlags(999).has_value());
  EXPECT_TRUE(GetTask47EntryFlags(3).has_value());
  ClearTask47Entries();
}

TEST(Task47Entries, AnActivityIsDoneAfterItsFramesOrItsMarkAndThenStartsAgain) {
  ClearTask47Entries();
  EXPECT_EQ(IsTask47EntryDone(0), 1u) << "never started";
  SetTask47EntryRunFrames(2);
  StartTask47Entry(0);
  // The queries themselves use up the run: with 2 frames set, the first two return 0 and the third
  // returns 1.
  EXPECT_EQ(IsTask47EntryDone(0), 0u);
  EXPECT_EQ(IsTask47EntryDone(0), 0u);
  EXPECT_EQ(IsTask47EntryDone(0), 1u);
  StartTask47Entry(0);
  EXPECT_EQ(IsTask47EntryDone(0), 0u) << "a done activity starts again";
  // Only one of the two frames is used up here, so the 1 that follows comes from the mark, not the
  // count.
  MarkTask47Entry(0);
  EXPECT_EQ(IsTask47EntryDone(0), 1u);
  StartTask47Entry(0);
  EXPECT_EQ(GetTask47EntryFlags(0), kTask47EntryInUse) << "the mark goes with the new start";
  ClearTask47Entries();
}

}  // namespace
}  // namespace korvend::figures
