#pragma once
// Bank sound handles and definition bindings: an engine heap and two sound
// table sets loaded in place from one small bank of the sound bank writer
// (definitions over leaf templates of PCM waves).

#include "platform/xapi/physical_memory.h"
#include "soundengine/core/engine_heap.h"
#include "soundengine/sounds/table_rows.h"
#include "soundengine/sounds/table_set.h"
#include "soundengine/tables/table_holder.h"
#include "tests/soundengine/engine_fixture.h"
#include "tools/sound_bank_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace korvend::soundengine::test {

// The bank: "shot" (key 0x100C2) and "blip" (0x10073) over the template
// "beep", "chirp" (0x10089) over "rise", and "lost" (0x10001) naming a
// template the bank lacks.
inline tools::SoundBankSpec BoundSoundsBank() {
  tools::SoundBankSpec bank;
  bank.waves = {{"beep", std::vector<uint8_t>(64, 0), 5, 1, 0, 22050, 16},
                {"rise", std::vector<uint8_t>(64, 0), 5, 1, 0, 22050, 16}};
  tools::SoundTemplateSpec beep;
  beep.name = "beep";
  beep.body = "beep";
  tools::SoundTemplateSpec rise = beep;
  rise.name = "rise";
  rise.body = "rise";
  bank.templates = {beep, rise};
  bank.definitions = {{"shot", 0x100C2, "beep", "", 0},
                      {"blip", 0x10073, "beep", "", 0},
                      {"chirp", 0x10089, "rise", "", 0},
                      {"lost", 0x10001, "gone", "", 0}};
  return bank;
}

class BoundSoundsTest : public EngineTest {
 protected:
  static constexpr uint32_t kHeapBytes = 0x40000;
  static constexpr uint32_t kImageBytes = 0x10000;
  static constexpr uint32_t kTextBytes = 256;

  BoundSoundsTest() : sets_(2 * sizeof(SoundTableSet)), result_(4), record_(sizeof(RowRecord)), text_(kTextBytes) {
    static const uint32_t memory = xapi::XPhysicalAlloc(kHeapBytes + kImageBytes, 0, 0, 0x20000404);
    heap_ = CreateEngineHeapInBuffer(memory, kHeapBytes);
    image_ = memory + kHeapBytes;
    const std::vector<uint8_t> image = tools::WriteSoundBank(BoundSoundsBank());
    EXPECT_LE(image.size(), kImageBytes);
    std::memcpy(GuestRecord<uint8_t>(image_), image.data(), image.size());
    for (uint32_t i = 0; i < 2; ++i) {
      SoundTableSet& s = Set(SetAt(i));
      s = SoundTableSet{};
      s.table_class = kSoundTableSetInterface.address();
      s.allocator = heap_;
      LoadInPlace(SetAt(i), image_, static_cast<uint32_t>(image.size()), result_.address());
      EXPECT_EQ(Result(), 0);
    }
    baseline_ = HeapUsed();
  }
  ~BoundSoundsTest() override {
    for (uint32_t i = 0; i < 2; ++i) {
      if (Set(SetAt(i)).state == kTableSetLoaded) UnloadInPlace(SetAt(i), result_.address());
    }
  }

  uint32_t SetAt(uint32_t i) const { return sets_.address() + i * static_cast<uint32_t>(sizeof(SoundTableSet)); }
  static SoundTableSet& Set(uint32_t set) { return *GuestRecord<SoundTableSet>(set); }
  int32_t Uses(uint32_t set) const { return Set(set).use_count_a; }
  int32_t HeapUsed() const { return GuestRecord<EngineHeap>(heap_)->used; }
  int32_t Result() const { return *GuestRecord<be_i32>(result_.address()); }
  uint32_t Text(const std::string& text) {
    std::memcpy(GuestRecord<char>(text_.address()), text.c_str(), text.size() + 1);
    return text_.address();
  }
  // The definition row of that name in the first set, as a lookup fills it.
  uint32_t Record(const std::string& name) {
    *record_.as<RowRecord>() = RowRecord{};
    EXPECT_EQ(FindRowRecordByName(SetAt(0), Text(name), record_.address()), 1u) << name;
    return record_.address();
  }
  static size_t Reports(const GuestGlobalBase& text) {
    const std::vector<std::string> texts = ReportTexts();
    return static_cast<size_t>(std::count(texts.begin(), texts.end(), EngineTest::Text(text)));
  }

  GuestStackScratch sets_;
  GuestStackScratch result_;
  GuestStackScratch record_;
  GuestStackScratch text_;
  uint32_t heap_ = 0;
  uint32_t image_ = 0;
  int32_t baseline_ = 0;
};

}  // namespace korvend::soundengine::test
