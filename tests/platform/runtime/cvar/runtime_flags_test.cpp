/*
 * Checks the built-in runtime flags through both of their faces: the by-name text interface
 * (ListFlags, GetFlag, SetFlag) and the typed accessors in flags::. Values are shared by the whole
 * process, and the first test expects defaults, so tests that change a flag hold a RestoreFlag for
 * their duration.
 */
#include "platform/runtime/cvar/runtime_flags.h"

#include "platform/runtime/cvar/cvar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace vela::cvar {
namespace {

// Puts a runtime flag's value back when a test changed it.
class RestoreFlag {
 public:
  explicit RestoreFlag(std::string name) : name_(std::move(name)), text_(GetFlag(name_).value_or("")) {}
  // Runs on a failed assertion too, so a changed value does not spill into later tests.
  ~RestoreFlag() { SetFlag(name_, text_); }

 private:
  // Must stay declared before text_, whose initialiser looks the flag up through name_ after the
  // parameter has been moved from.
  std::string name_;
  std::string text_;
};

TEST(RuntimeFlagsTest, ListedWithGroupsAndDefaultsWithoutAnyStaticInitialiser) {
  struct Expected {
    const char* name;
    const char* group;
    const char* default_text;
    FlagType type;
  };
  // Entries are looked up by name, so further flags may be listed without failing the test.
  const Expected expected[] = {
      {"game_data_root", "Storage", "", FlagType::kString},   {"user_data_root", "Storage", "", FlagType::kString},
      {"update_data_root", "Storage", "", FlagType::kString}, {"cache_root", "Storage", "", FlagType::kString},
      {"metadata_root", "Storage", "", FlagType::kString},    {"log_file", "Logging", "", FlagType::kString},
      {"log_level", "Logging", "info", FlagType::kString},    {"log_verbose", "Logging", "false", FlagType::kBool},
      {"fullscreen", "UI", "false", FlagType::kBool},         {"show_debug_overlay", "UI", "false", FlagType::kBool},
      {"velacrt_heap_size_mb", "Kernel", "256", FlagType::kUInt32},
  };

  std::vector<FlagInfo> flags = ListFlags();

  EXPECT_TRUE(std::is_sorted(flags.begin(), flags.end(), [](const FlagInfo& a, const FlagInfo& b) {
    return std::tie(a.group, a.name) < std::tie(b.group, b.name);
  }));
  for (const Expected& flag : expected) {
    SCOPED_TRACE(flag.name);
    auto found = std::find_if(flags.begin(), flags.end(), [&](const FlagInfo& info) { return info.name == flag.name; });
    // Has to be an ASSERT, since the checks below dereference the iterator.
    ASSERT_NE(found, flags.end());
    EXPECT_EQ(found->group, flag.group);
    EXPECT_EQ(found->default_text, flag.default_text);
    EXPECT_EQ(found->value, flag.default_text);
    EXPECT_EQ(found->type, flag.type);
    EXPECT_FALSE(found->description.empty());
  }
  EXPECT_EQ(flags::log_level(), "info");
  EXPECT_EQ(flags::velacrt_heap_size_mb(), 256u);
  EXPECT_FALSE(flags::log_verbose());
}

TEST(RuntimeFlagsTest, BoolReadingIsExactAndCaseSensitive) {
  RestoreFlag restore("fullscreen");
  const std::pair<const char*, bool> cases[] = {
      {"1", true},  {"yes", true}, {"true", true}, {"True", false}, {"TRUE", false},
      {"0", false}, {"on", false}, {"", false},    {"yes ", false},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(std::string("'") + text + "'");
    EXPECT_EQ(ParseBool(text), expected);
    // Setting succeeds for every text here, even unrecognised ones: "True" is accepted and then
    // reads as false.
    EXPECT_TRUE(SetFlag("fullscreen", text));
    EXPECT_EQ(flags::fullscreen(), expected);
  }
}

TEST(RuntimeFlagsTest, HeapSizeRefusesWhatIsNotAnUnsigned32BitNumber) {
  RestoreFlag restore("velacrt_heap_size_mb");
  // 4294967296 is 2^32, one more than 32 bits can hold; "12MB" starts with a valid number but has
  // trailing text.
  for (const char* text : {"lots", "-1", "4294967296", "12MB", ""}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(SetFlag("velacrt_heap_size_mb", text));
  }
  // A refused text leaves the earlier value, here the default 256, untouched.
  EXPECT_EQ(flags::velacrt_heap_size_mb(), 256u);
  EXPECT_TRUE(SetFlag("velacrt_heap_size_mb", "512"));
  EXPECT_EQ(flags::velacrt_heap_size_mb(), 512u);
}

}  // namespace
}  // namespace vela::cvar
