/*
 * Defines the name-entry screen's constants with the values and guest addresses they have in the
 * image. Texts and the wheel are built at compile time; the two address tables are filled when the
 * image loads, from the text blocks they refer to. Pinned sizes matter, because many of these
 * constants lie directly against each other.
 */
#include "game/name_entry/image_constants_name_entry.h"

#include <string_view>

namespace korvend::name_entry {
namespace {

using core::MakeImageText;

// A character's place in the string is its index on the wheel: A is 0, the digit 0 is 26, the
// space is 36. The 55 characters are followed by the delete mark at 55 and the end mark at 56;
// bytes 57 to 59 keep their initial zero.
consteval std::array<uint8_t, 60> MakeWheel() {
  constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,!?-_&'*+/:#@$%=~";
  std::array<uint8_t, 60> wheel{};
  size_t i = 0;
  for (char c : letters) wheel[i++] = static_cast<uint8_t>(c);
  wheel[i++] = kDeleteMark;
  wheel[i++] = kEndMark;
  // The function runs at compile time, so reaching this throw stops the build instead of raising
  // an exception.
  if (i != kWheelSize) throw "the wheel has 57 characters";
  return wheel;
}

// More than N names do not compile, but a shorter list does: the remaining views are empty. Change
// the count constant together with the list.
template <size_t N>
consteval std::array<NameText, N> MakeNames(const std::array<std::string_view, N>& names) {
  std::array<NameText, N> texts{};
  for (size_t i = 0; i < N; ++i) texts[i] = MakeImageText<4>(names[i]);
  return texts;
}

}  // namespace

// The 60 bytes end at 0x82537248, where ReservedNameTable starts; its 24 addresses of 4 bytes end
// at 0x825372A8, where NameEntryNodeTable starts. Growing the wheel or the name list would run
// into the next table.
ImageConstant<std::array<uint8_t, 60>> NameWheelTable{"NameWheelTable", PinnedAt{0x8253720C}, MakeWheel()};

ImageConstant<std::array<NameText, kReservedNameCount>> kReservedNameTexts{
    "kReservedNameTexts",
    MakeNames<kReservedNameCount>({"ASS", "FUK", "FUC", "FCK", "SEX", "CUM", "TIT", "DIK", "DIC", "COK", "FAG", "NIG",
                                   "KKK", "NAZ", "WTF", "XXX", "SS",  "666", "KYS", "POO", "PEE", "VAG", "JIZ", "BUM"})};
// Keeps a reference to the text block and works out the addresses when its initial value is
// written, once the block has its place.
ImageTextTable<kReservedNameCount> ReservedNameTable{"ReservedNameTable", PinnedAt{0x82537248}, kReservedNameTexts};

ImageConstant<std::array<NameText, kNameEntryNodeCount>> kNameEntryNodeTexts{
    "kNameEntryNodeTexts", MakeNames<kNameEntryNodeCount>({"rk0", "rk1", "rk2", "rk3"})};
ImageTextTable<kNameEntryNodeCount> NameEntryNodeTable{"NameEntryNodeTable", PinnedAt{0x825372A8}, kNameEntryNodeTexts};

// From here to kWindowNode at 0x8201F364 the 4-byte constants follow one another without a gap,
// apart from the values pinned elsewhere. A text has room for three characters and its NUL.
ImageConstant<NameText> kDefaultName{"kDefaultName", PinnedAt{0x8201F310}, MakeImageText<4>("AAA")};
ImageConstant<NameText> kReplacementName{"kReplacementName", PinnedAt{0x8201F314}, MakeImageText<4>("***")};

ImageConstant<be_f32> EntryTimeLimit{"EntryTimeLimit", PinnedAt{0x82001C30}, be_f32{30.0f}};
// Four frames a character when turning starts, one a frame at full speed.
ImageConstant<be_f32> WheelStartSpeed{"WheelStartSpeed", PinnedAt{0x8201A0E0}, be_f32{0.25f}};
// It takes 38 additions of 0.02 to bring 0.25 up to one character a frame: 0.25 + 0.76 = 1.01.
ImageConstant<be_f32> WheelAcceleration{"WheelAcceleration", PinnedAt{0x8201F388}, be_f32{0.02f}};
// Also the sprite drawer's line width.
ImageConstant<be_f32> WheelAutoSpeed{"WheelAutoSpeed", PinnedAt{0x82019FE4}, be_f32{0.5f}};

// The markers come in pairs, with 0 ending the name of a range's start and 1 that of its end.
ImageConstant<NameText> kIntroStart{"kIntroStart", PinnedAt{0x8201F318}, MakeImageText<4>("in0")};
ImageConstant<NameText> kIntroEnd{"kIntroEnd", PinnedAt{0x8201F31C}, MakeImageText<4>("in1")};
ImageConstant<NameText> kLoopStart{"kLoopStart", PinnedAt{0x8201F320}, MakeImageText<4>("lp0")};
ImageConstant<NameText> kLoopEnd{"kLoopEnd", PinnedAt{0x8201F324}, MakeImageText<4>("lp1")};
ImageConstant<NameText> kOutroStart{"kOutroStart", PinnedAt{0x8201F328}, MakeImageText<4>("ot0")};
ImageConstant<NameText> kOutroEnd{"kOutroEnd", PinnedAt{0x8201F32C}, MakeImageText<4>("ot1")};

// Four characters and the NUL need five bytes, so this name uses the 8-byte text and not NameText.
ImageConstant<NodeText> kBackdropNode{"kBackdropNode", PinnedAt{0x8201E5F8}, MakeImageText<8>("base")};
ImageConstant<NameText> kTitleNode{"kTitleNode", PinnedAt{0x8201F330}, MakeImageText<4>("ttl")};
ImageConstant<NameText> kPlayerNodeA{"kPlayerNodeA", PinnedAt{0x8201F334}, MakeImageText<4>("pl1")};
ImageConstant<NameText> kPlayerNodeB{"kPlayerNodeB", PinnedAt{0x8201F338}, MakeImageText<4>("pl2")};
ImageConstant<NameText> kFrameNode{"kFrameNode", PinnedAt{0x8201F33C}, MakeImageText<4>("frm")};
ImageConstant<NameText> kWaitNode{"kWaitNode", PinnedAt{0x8201F340}, MakeImageText<4>("wt")};
ImageConstant<NameText> kCharNode0{"kCharNode0", PinnedAt{0x8201F344}, MakeImageText<4>("c0")};
ImageConstant<NameText> kCharNode1{"kCharNode1", PinnedAt{0x8201F348}, MakeImageText<4>("c1")};
ImageConstant<NameText> kCharNode2{"kCharNode2", PinnedAt{0x8201F34C}, MakeImageText<4>("c2")};
ImageConstant<NameText> kWheelNode{"kWheelNode", PinnedAt{0x8201F350}, MakeImageText<4>("whl")};
// Y lies at the lower address, X 4 bytes above it, so the two words cannot be read as an x, y
// pair.
ImageConstant<be_f32> kRankPlaceY{"kRankPlaceY", PinnedAt{0x8201F354}, be_f32{-0.35f}};
ImageConstant<be_f32> kRankPlaceX{"kRankPlaceX", PinnedAt{0x8201F358}, be_f32{0.6f}};
ImageConstant<NameText> kCursorNode{"kCursorNode", PinnedAt{0x8201F35C}, MakeImageText<4>("cur")};
ImageConstant<NameText> kTimerNode{"kTimerNode", PinnedAt{0x8201F360}, MakeImageText<4>("tmr")};
ImageConstant<NameText> kWindowNode{"kWindowNode", PinnedAt{0x8201F364}, MakeImageText<4>("win")};

}  // namespace korvend::name_entry
