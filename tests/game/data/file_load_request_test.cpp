// A name directory loaded on a request of its own: found once the loader
// has read and converted it, and a request the loader refuses comes back
// idle and logged.

#include "game/data/file_load_request.h"
#include "game/data/name_directory.h"
#include "tests/game/data/load_request_fixture.h"
#include "tests/support/log_recorder.h"
#include "tools/name_directory_writer.h"

#include <gmock/gmock.h>

namespace korvend::data::testing_support {
namespace {

// The recorder is part of the fixture, so it exists before each test body runs and a message
// logged while a request is being created can still be looked up afterwards.
class FileLoadRequestTest : public LoadRequestTest {
 protected:
  test::LogRecorder log_;
};

TEST_F(FileLoadRequestTest, DirectoryIsConvertedByItsCompletionAndFound) {
  std::vector<tools::DirectoryName> names = {{"bank02", 2}, {"title", 40}};
  tools::BuiltDirectory directory = tools::BuildNameDirectory(names);
  ASSERT_EQ(directory.error, "");
  folder_.Write("image/names.dir", directory.bytes);
  uint32_t request = CreateFileLoadRequest(Path(kPathA, "image\\names.dir"));
  ASSERT_NE(request, 0u);
  // The completion slot is checked before any loader pass, because the conversion depends on that
  // callback being in place when the read finishes.
  EXPECT_EQ(LoadRequestAt(request).callbacks[kLoadCallbackCompletion], GuestAddressOf<&OnDirectoryLoaded>());
  PumpUntilIdle(request);
  uint32_t block = GetLoadRequestData(request);
  // The looked-up names go to kPathB, which leaves the request's path at kPathA untouched. The
  // last argument is what an absent name returns: "title" gives its stored 40, while "bank03" is
  // not in the directory and gives -1.
  EXPECT_EQ(LookupNameDirectory(block, Path(kPathB, "title"), -1), 40);
  EXPECT_EQ(LookupNameDirectory(block, Path(kPathB, "bank03"), -1), -1);
  DestroyLoadRequest(request);
}

TEST_F(FileLoadRequestTest, RefusedRequestComesBackIdleAndLogged) {
  gResourceLoaderStorage->halted = 1;
  uint32_t request = CreateFileLoadRequest(Path(kPathA, "image\\names.dir"));
  // A refusal still yields a request, so the caller has to check for data and must destroy it like
  // any other.
  ASSERT_NE(request, 0u);
  EXPECT_FALSE(IsLoadRequestInFlight(LoadRequestAt(request)));
  EXPECT_EQ(GetLoadRequestData(request), 0u);
  EXPECT_THAT(log_.Texts("data", spdlog::level::err),
              testing::Contains("directory file \"image\\names.dir\" not requested: the loader refused it"));
  DestroyLoadRequest(request);
}

}  // namespace
}  // namespace korvend::data::testing_support
