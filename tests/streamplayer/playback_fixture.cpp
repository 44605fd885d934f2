/*
 * Plays players through a live audio engine whose mix the test pulls by hand, and decodes the same
 * bytes with libsndfile for comparison. SetUp creates the engine and its mastering voice before
 * the player library is given the engine's handle, and TearDown detaches the library before
 * destroying them. LoadBank fills the bank slot, then Play alternates service passes with pulls
 * from output_.
 */
#include "tests/streamplayer/playback_fixture.h"

#include <cstring>

namespace korvend::streamplayer::test {
namespace {

struct MemoryView {
  const std::vector<uint8_t>* bytes;
  sf_count_t at = 0;
};

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<MemoryView*>(user)->bytes->size()); }
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
  auto* view = static_cast<MemoryView*>(user);
  // SEEK_CUR counts from the view's position; a whence that is neither SEEK_SET nor SEEK_CUR
  // counts from the end.
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? view->at : Length(user);
  view->at = base + offset;
  return view->at;
}
sf_count_t Read(void* out, sf_count_t count, void* user) {
  auto* view = static_cast<MemoryView*>(user);
  // Clamps to the bytes left: with 10 bytes, a position of 8 and a count of 4, n is 2; at the end
  // it is 0, which libsndfile takes as the end of the data.
  const sf_count_t n = std::max<sf_count_t>(0, std::min(count, Length(user) - view->at));
  std::memcpy(out, view->bytes->data() + view->at, static_cast<size_t>(n));
  view->at += n;
  return n;
}
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
sf_count_t Tell(void* user) { return static_cast<MemoryView*>(user)->at; }

}  // namespace

std::vector<int16_t> ReferenceDecode(const std::vector<uint8_t>& file, uint32_t* channels) {
  MemoryView view{&file};
  SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
  SF_INFO info{};
  SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &view);
  if (sf == nullptr) return {};
  std::vector<int16_t> samples(static_cast<size_t>(info.frames * info.channels));
  // Decoding may yield fewer frames than the header announces, so the vector is cut to what was
  // really read.
  samples.resize(static_cast<size_t>(sf_readf_short(sf, samples.data(), info.frames) * info.channels));
  sf_close(sf);
  *channels = static_cast<uint32_t>(info.channels);
  return samples;
}

void PlaybackTest::SetUp() {
  output_ = std::make_unique<korvend::test::ManualAudioOutput>(2);
  GuestStackScratch out(8);
  ASSERT_EQ(audio_engine::XAudio2Create(GuestPtr<be_u32>(out.address()), 0, 0), 0);
  engine_ = *out.as<be_u32>();
  ASSERT_EQ(CallVirtual<int32_t>(engine_, audio_engine::kEngineSlotCreateMasteringVoice,
                                 GuestPtr<be_u32>(out.address() + 4), 2u, 48000u, 0u, 0u, 0u),
            0);
  mastering_ = out.as<be_u32>()[1];
  PlayerTest::SetUp();
  SetStreamEngine(engine_);
  RegisterStreamBankRecord(kRecords, 0x40000);
}

void PlaybackTest::TearDown() {
  PlayerTest::TearDown();
  RegisterStreamBankRecord(kRecords, 0);
  SetStreamEngine(0);
  // The mastering voice goes before its engine, whose release must then return 0: no reference is
  // left.
  CallVirtual(mastering_, audio_engine::kVoiceSlotDestroyVoice);
  EXPECT_EQ(CallVirtual<uint32_t>(engine_, audio_engine::kEngineSlotRelease), 0u);
  output_.reset();
}

void PlaybackTest::LoadBank(const std::vector<std::vector<uint8_t>>& files) {
  tools::StreamBankSpec spec;
  spec.entries = files;
  const uint32_t file = MemoryFileOf(1, tools::BuildStreamBank(spec));
  ASSERT_EQ(LoadStreamBank(kBankSlot, Name(3, "MEM:bank"), file, kRecords), 0);
  // Ten passes at most, so a load that never finishes fails the assertion below instead of hanging
  // the test.
  for (int i = 0; i < 10 && PollStreamBankLoad(kBankSlot) != kLoadDone; ++i) RunStreamServerPass();
  ASSERT_EQ(PollStreamBankLoad(kBankSlot), kLoadDone);
}

std::vector<float> PlaybackTest::Play(uint32_t frames, std::vector<uint8_t>* statuses, uint32_t handle) {
  std::vector<float> mix;
  mix.reserve(static_cast<size_t>(frames) * 2);
  // Whole pulls only: 600 frames take three pulls of 256 and so advance the output by 768.
  for (uint32_t done = 0; done < frames; done += kPullFrames) {
    RunPasses();
    if (statuses != nullptr) statuses->push_back(PlayerAt(handle).status);
    const std::vector<float> part = output_->Pull(kPullFrames);
    mix.insert(mix.end(), part.begin(), part.end());
  }
  return mix;
}

}  // namespace korvend::streamplayer::test
