// Stream files played by players on the audio engine, pulled by hand: the
// statuses a playback goes through, the mix against libsndfile's decoding,
// loops, refusals, volume, stop and restart.

#include "streamplayer/player_positions.h"
#include "platform/audio_engine/engine.h"
#include "streamplayer/player_services.h"
#include "streamplayer/stream_source_texts.h"
#include "streamplayer/stream_voices.h"
#include "tests/streamplayer/playback_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace korvend::streamplayer::test {
namespace {

using tools::StreamAudioCoding;
using tools::StreamAudioSpec;

// Builds wave files in memory, starts a player on them and pulls the mix in rounds of kPullFrames
// frames, collecting the samples and one status a round. A start is only a request that the rounds
// pulled by Play carry out, so the tests pull before they look at a voice, a position or an error
// text. Expected turns a list of frame numbers into the stereo floats the mix must hold, and
// FromStart drops the rounds before the voice began, so that both line up at index 0 for
// ExpectSamples.
constexpr float kCentre = 0.70710677f;  // a mono channel on each front
constexpr uint32_t kRate = 48000;       // the mix's rate: no resampling

// Files longer than a player's read buffer (108 KiB), so that the read pump
// moves the buffer on and, for a loop, goes back to the loop start.
StreamAudioSpec Spec(StreamAudioCoding coding, uint32_t channels, bool loop = false) {
  // The lengths follow from the buffer size: 1.2 s of mono 16-bit PCM is 57,600 frames or 115,200
  // bytes, and 5 s at 4 bits a sample is at least 120,000 bytes, both above 110,592. A shorter
  // length here would let the whole file fit in one fill.
  return {coding, channels, kRate, coding == StreamAudioCoding::kPcm ? 1.2 : 5.0, channels, loop};
}

// The frames the reference holds for each front at full pan.
std::vector<float> Expected(const std::vector<int16_t>& ref, uint32_t channels, const std::vector<uint32_t>& frames) {
  // The result is interleaved left and right, in the order of `frames`, which may repeat numbers
  // as a loop does. Each number must lie inside `ref`, since nothing checks it here.
  std::vector<float> out;
  for (uint32_t f : frames) {
    for (uint32_t side = 0; side < 2; ++side) {
      // A mono channel feeds both sides: a sample of 16384 becomes 0.5 and then about 0.354 on
      // each front, while a stereo channel goes to its own side unscaled.
      const float s = static_cast<float>(ref[f * channels + (channels == 2 ? side : 0)]) / 32768.0f;
      out.push_back(channels == 2 ? s : s * kCentre);
    }
  }
  return out;
}

// `end` itself is left out, so Range(0, frames) covers a whole file and a loop end can be passed
// as it stands.
std::vector<uint32_t> Range(uint32_t first, uint32_t end) {
  std::vector<uint32_t> frames;
  for (uint32_t f = first; f < end; ++f) frames.push_back(f);
  return frames;
}

// The mix from the round in which the voice started.
std::vector<float> FromStart(const std::vector<float>& mix, const std::vector<uint8_t>& statuses) {
  // The comparison is >= because a short stream goes from 2 straight to 4 and never shows
  // kPlayerPlaying.
  const auto first = std::find_if(statuses.begin(), statuses.end(), [](uint8_t s) { return s >= kPlayerPlaying; });
  // One status stands for one round of kPullFrames stereo frames, hence the factor 2. If no voice
  // started, the index is clamped to the end of the mix and the result is empty, which
  // ExpectSamples then reports as too short.
  const size_t at = static_cast<size_t>(first - statuses.begin()) * kPullFrames * 2;
  return {mix.begin() + static_cast<std::ptrdiff_t>(std::min(at, mix.size())), mix.end()};
}

// `got` may be longer than `want`; the surplus is not looked at. The ASSERT leaves only this
// function, so the calling test goes on after a failure.
void ExpectSamples(const std::vector<float>& got, const std::vector<float>& want) {
  ASSERT_GE(got.size(), want.size());
  size_t wrong = 0;
  for (size_t i = 0; i < want.size(); ++i) {
    // One step of a 16-bit sample is about 3e-5, so a tolerance of 1e-6 still catches a decoder
    // that is off by one. Every mismatch is counted but only the first four are printed.
    if (std::fabs(got[i] - want[i]) > 1e-6f && wrong++ < 4) ADD_FAILURE() << "sample " << i << ": " << got[i] << " vs " << want[i];
  }
  EXPECT_EQ(wrong, 0u);
}

// Collapses runs of equal statuses, so the test does not depend on how many rounds each one lasts:
// 2, 2, 3, 3, 3, 4, 5 gives 2, 3, 4, 5.
std::vector<uint8_t> Changes(const std::vector<uint8_t>& statuses) {
  std::vector<uint8_t> out;
  for (uint8_t s : statuses) {
    if (out.empty() || out.back() != s) out.push_back(s);
  }
  return out;
}

class StreamPlaybackTest : public PlaybackTest {
 protected:
  // The file of `spec` as the bank's only entry, started on a stereo player;
  // libsndfile's decoding of it in `ref`.
  uint32_t StartFile(const StreamAudioSpec& spec, std::vector<int16_t>* ref) {
    const std::vector<uint8_t> file = tools::BuildStreamAudio(spec);
    uint32_t channels = 0;
    *ref = ReferenceDecode(file, &channels);
    // This is an EXPECT because an ASSERT cannot be used in a function that returns a value.
    EXPECT_EQ(channels, spec.channels);
    LoadBank({file});
    const uint32_t handle = MakePlayer(2);
    // Naming the bank entry is what requests the start. No round has been pulled when the handle
    // is returned, so the caller can still see the requested status.
    SetPlayerIndexEntry(handle, kBankSlot, 0);
    return handle;
  }
};

TEST_F(StreamPlaybackTest, FilesPlayAsLibsndfileDecodesThemAndEnd) {
  std::vector<StreamAudioSpec> specs;
  for (StreamAudioCoding coding : {StreamAudioCoding::kImaAdpcm, StreamAudioCoding::kPcm}) {
    for (uint32_t channels : {1u, 2u}) specs.push_back(Spec(coding, channels));
  }
  specs.push_back({StreamAudioCoding::kPcm, 1, kRate, 0.05, 0, false});  // shorter than a half
  for (const StreamAudioSpec& spec : specs) {
    const uint32_t channels = spec.channels;
    SCOPED_TRACE(tools::StreamAudioName(spec) + " " + std::to_string(spec.seconds) + " s");
    std::vector<int16_t> ref;
    const uint32_t handle = StartFile(spec, &ref);
    const uint32_t frames = static_cast<uint32_t>(ref.size() / channels);
    ASSERT_EQ(frames, tools::StreamAudioFrames(spec));
    // Read before the first round, because Play moves the player on from this status.
    const uint8_t requested = PlayerAt(handle).status;
    std::vector<uint8_t> statuses;
    // The eight extra rounds leave room for the start before the first sample and for the ended
    // status after the last one.
    const std::vector<float> mix = Play(frames + 8 * kPullFrames, &statuses, handle);
    EXPECT_EQ(requested, kPlayerStartRequested);
    // A stream shorter than a half is all handed over as its voice starts.
    const bool short_stream = frames <= kHalfBytes / 2;
    EXPECT_EQ(Changes(statuses), short_stream ? (std::vector<uint8_t>{2, 4, 5}) : (std::vector<uint8_t>{2, 3, 4, 5}));
    const std::vector<float> played = FromStart(mix, statuses);
    ExpectSamples(played, Expected(ref, channels, Range(0, frames)));
    // Past the last frame the mix must be exactly zero, so leftovers of a buffer half would show
    // up here.
    EXPECT_TRUE(std::all_of(played.begin() + frames * 2, played.end(), [](float s) { return s == 0.0f; }));
    if (spec.seconds > 1.0) {
      EXPECT_GT(SourceFillOffset(PlayerAt(handle).source), 0u) << "the read buffer moved on through the file";
    }
    EXPECT_EQ(GetPlayerSourceRate(handle), static_cast<int32_t>(kRate));
    EXPECT_EQ(GetPlayerChannelCount(handle), static_cast<int32_t>(channels));
    ReleasePlayer(handle);
  }
}

TEST_F(StreamPlaybackTest, AFileAtAnotherRateIsResampledToTheMix) {
  StreamAudioSpec spec = Spec(StreamAudioCoding::kImaAdpcm, 2);
  spec.rate = 32000;
  spec.seconds = 0.5;
  std::vector<int16_t> ref;
  const uint32_t handle = StartFile(spec, &ref);
  std::vector<uint8_t> statuses;
  // Both arguments reach FromStart by reference, so it reads the statuses after Play has filled
  // them, whichever argument is evaluated first.
  const std::vector<float> played = FromStart(Play(kRate / 2 + 4 * kPullFrames, &statuses, handle), statuses);
  // Output frame f lies at source frame 2f/3, between two decoded frames.
  const uint32_t frames = static_cast<uint32_t>(ref.size() / 2) * 3 / 2 - 2;
  std::vector<float> want;
  // Leaving out the last two output frames keeps the frame after `at` inside `ref`: with 300
  // source frames the last f is 447, which needs source frames 298 and 299.
  for (uint32_t f = 0; f < frames; ++f) {
    const uint32_t at = 2 * f / 3;
    // For f = 4 the position is 8/3, so `at` is 2 and t is 2/3: one third of source frame 2 plus
    // two thirds of frame 3.
    const float t = static_cast<float>(2 * f % 3) / 3.0f;
    for (uint32_t c = 0; c < 2; ++c) {
      want.push_back((static_cast<float>(ref[at * 2 + c]) * (1.0f - t) + static_cast<float>(ref[at * 2 + 2 + c]) * t) /
                     32768.0f);
    }
  }
  ASSERT_GE(played.size(), want.size());
  float worst = 0.0f;
  for (size_t i = 0; i < want.size(); ++i) worst = std::max(worst, std::fabs(played[i] - want[i]));
  // The interpolation is float arithmetic on both sides, so the limit is wider than in
  // ExpectSamples, yet still below one 16-bit step.
  EXPECT_LT(worst, 1e-5f);
  ReleasePlayer(handle);
}

TEST_F(StreamPlaybackTest, ALoopedFilePlaysToItsLoopEndThenFromItsLoopStartWhileRepeating) {
  for (StreamAudioCoding coding : {StreamAudioCoding::kImaAdpcm, StreamAudioCoding::kPcm}) {
    const StreamAudioSpec spec = Spec(coding, 2, true);
    SCOPED_TRACE(tools::StreamAudioName(spec));
    std::vector<int16_t> ref;
    const uint32_t handle = StartFile(spec, &ref);
    const tools::StreamAudioLoop loop = tools::StreamAudioLoopOf(spec);
    std::vector<uint8_t> statuses;
    // One run up to the loop end, then three more passes: a loop from 100 to 400 gives 400 + 3 *
    // 300 = 1300 frames.
    const uint32_t length = loop.end + 3 * (loop.end - loop.start);
    const std::vector<float> mix = Play(length + 2 * kPullFrames, &statuses, handle);
    std::vector<uint32_t> order = Range(0, loop.end);
    while (order.size() < length) {
      // The loop end is exclusive: the frame after loop.end - 1 is loop.start, with no frame
      // doubled or dropped at the seam.
      for (uint32_t f = loop.start; f < loop.end; ++f) order.push_back(f);
    }
    order.resize(length);
    ExpectSamples(FromStart(mix, statuses), Expected(ref, 2, order));
    EXPECT_EQ(PlayerAt(handle).status, kPlayerPlaying);

    // Without the repeat flag the pass under way is the last.
    SetPlayerRepeat(handle, 0);
    // Two loop lengths are more than the rest of the pass under way, so the end has to come within
    // this pull.
    Play(2 * (loop.end - loop.start) + 8 * kPullFrames);
    EXPECT_EQ(PlayerAt(handle).status, kPlayerEnded);
    ReleasePlayer(handle);
  }
}

TEST_F(StreamPlaybackTest, DataInMemoryPlaysWithoutARead) {
  const StreamAudioSpec spec = Spec(StreamAudioCoding::kImaAdpcm, 2);
  const std::vector<uint8_t> file = tools::BuildStreamAudio(spec);
  uint32_t channels = 0;
  const std::vector<int16_t> ref = ReferenceDecode(file, &channels);
  // The file is put in guest memory directly and no bank is loaded, so the player has only the
  // buffer target to take its data from.
  std::memcpy(GuestRecord<uint8_t>(kFileData), file.data(), file.size());
  const uint32_t data = CreateBufferTarget(kFileData, static_cast<uint32_t>(file.size()), 0);
  WriteBufferTarget(data, static_cast<uint32_t>(file.size()));
  const uint32_t handle = MakePlayer(2);
  StartPlayerFromData(handle, data);
  std::vector<uint8_t> statuses;
  const uint32_t frames = static_cast<uint32_t>(ref.size() / 2);
  const std::vector<float> mix = Play(frames + 4 * kPullFrames, &statuses, handle);
  ExpectSamples(FromStart(mix, statuses), Expected(ref, 2, Range(0, frames)));
  EXPECT_EQ(PlayerAt(handle).status, kPlayerEnded);
  // The player is released first, while the target it was started from still exists.
  ReleasePlayer(handle);
  ReleaseBufferTarget(data);
}

TEST_F(StreamPlaybackTest, RefusedHeadersAndMissingFilesFailThePlayerWithTheirTexts) {
  struct Case {
    tools::StreamAudioDamage damage;
    const GuestGlobalBase* text;
  };
  // The position in this table is also the bank entry: file k is built from cases[k]. The sound
  // file appended after them therefore has the index std::size(cases).
  const Case cases[] = {
      {tools::StreamAudioDamage::kNotRiff, &kTextStreamNotWave},
      {tools::StreamAudioDamage::kChunkOutside, &kTextStreamChunkOutside},
      {tools::StreamAudioDamage::kUnsupportedTag, &kTextStreamFormat},
      {tools::StreamAudioDamage::kThreeChannels, &kTextStreamChannels},
      {tools::StreamAudioDamage::kRate96000, &kTextStreamRate},
      {tools::StreamAudioDamage::kBlockGeometry, &kTextStreamBlocks},
      {tools::StreamAudioDamage::kNoData, &kTextStreamNoData},
      {tools::StreamAudioDamage::kLoopOutside, &kTextStreamLoop},
  };
  std::vector<std::vector<uint8_t>> files;
  for (const Case& c : cases) files.push_back(tools::BuildDamagedStreamAudio(c.damage));
  files.push_back(tools::BuildStreamAudio(Spec(StreamAudioCoding::kPcm, 2)));
  LoadBank(files);
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(tools::StreamAudioDamageName(cases[k].damage));
    const uint32_t handle = MakePlayer(2);
    SetPlayerIndexEntry(handle, kBankSlot, static_cast<int32_t>(k));
    Play(4 * kPullFrames);
    EXPECT_EQ(GetPlayerStatus(handle), kPlayerFailed);
    EXPECT_EQ(LastError(), TextOf(*cases[k].text));
    ReleasePlayer(handle);
  }
  // A stereo file on a mono player, and a file that is not there.
  const uint32_t mono = MakePlayer(1);
  SetPlayerIndexEntry(mono, kBankSlot, static_cast<int32_t>(std::size(cases)));
  Play(4 * kPullFrames);
  EXPECT_EQ(GetPlayerStatus(mono), kPlayerFailed);
  EXPECT_EQ(LastError(), TextOf(kTextStreamChannels));
  // The failed player is given a new file without being released. Its status is the same as
  // before, so the error text naming the file is what identifies this second failure.
  SetPlayerFile(mono, Name(0, "missing.wav"));
  Play(4 * kPullFrames);
  EXPECT_EQ(GetPlayerStatus(mono), kPlayerFailed);
  EXPECT_NE(LastError().find("missing.wav"), std::string::npos) << LastError();
}

TEST_F(StreamPlaybackTest, VolumeScalesTheMixAndMinus960IsSilent) {
  const StreamAudioSpec spec = Spec(StreamAudioCoding::kPcm, 2);
  LoadBank({tools::BuildStreamAudio(spec)});
  auto peak = [&](int32_t volume) {
    const uint32_t handle = MakePlayer(2);
    SetPlayerIndexEntry(handle, kBankSlot, 0);
    // Set before the first round is pulled, so the peak holds no sample at another volume.
    SetPlayerVolume(handle, volume);
    const std::vector<float> mix = Play(8 * kPullFrames);
    ReleasePlayer(handle);
    float top = 0.0f;
    for (float s : mix) top = std::max(top, std::fabs(s));
    return top;
  };
  const float full = peak(0);
  ASSERT_GT(full, 0.3f);
  // Volumes are in tenths of a decibel: -60 is -6 dB, a factor of 10^(-6/20), about 0.501.
  EXPECT_NEAR(peak(-60) / full, std::pow(10.0f, -0.3f), 1e-4f);
  // As a plain level -96 dB would leave about 1.6e-5 of the signal; the exact zero shows that -960
  // is treated as silence.
  EXPECT_EQ(peak(-960), 0.0f);
}

TEST_F(StreamPlaybackTest, AStoppedPlayerFallsSilentAndARestartPlaysFromTheStart) {
  std::vector<int16_t> ref;
  const uint32_t handle = StartFile(Spec(StreamAudioCoding::kImaAdpcm, 2), &ref);
  Play(6 * kPullFrames);
  ASSERT_EQ(PlayerAt(handle).status, kPlayerPlaying);
  StopPlayer(handle);
  // The status changes within the call itself, before another round is pulled.
  EXPECT_EQ(PlayerAt(handle).status, kPlayerIdle);
  const std::vector<float> after = Play(2 * kPullFrames);
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](float s) { return s == 0.0f; }));

  SetPlayerIndexEntry(handle, kBankSlot, 0);
  std::vector<uint8_t> statuses;
  const std::vector<float> mix = Play(8 * kPullFrames, &statuses, handle);
  // Eight rounds are pulled but four compared, which leaves up to four for the restart.
  ExpectSamples(FromStart(mix, statuses), Expected(ref, 2, Range(0, 4 * kPullFrames)));
  ReleasePlayer(handle);
}

TEST_F(StreamPlaybackTest, PositionsCountTheFramesPlayedAndTheEndedSource) {
  const StreamAudioSpec spec = Spec(StreamAudioCoding::kImaAdpcm, 2);
  LoadBank({tools::BuildStreamAudio(spec)});
  const uint32_t handle = MakePlayer(2);
  SetPlayerIndexEntry(handle, kBankSlot, 0);
  std::vector<uint8_t> statuses;
  Play(10 * kPullFrames, &statuses, handle);
  // Room for two big-endian 32-bit words, the frame count at offset 0 and the rate at offset 4.
  GuestStackScratch out(8);
  QueryPlayerPosition(handle, out.address(), out.address() + 4);
  const auto started = std::find(statuses.begin(), statuses.end(), kPlayerPlaying) - statuses.begin();
  // The round in which the status first shows playing counts in full: playing from index 2 of 10
  // gives 8 * kPullFrames.
  EXPECT_EQ(int32_t{out.as<be_i32>()[0]}, static_cast<int32_t>((statuses.size() - started) * kPullFrames));
  EXPECT_EQ(int32_t{out.as<be_i32>()[1]}, static_cast<int32_t>(kRate));
  Play(tools::StreamAudioFrames(spec));
  ASSERT_EQ(PlayerAt(handle).status, kPlayerEnded);
  QueryPlayerPosition(handle, out.address(), out.address() + 4);
  // An ended 4-bit source counts its frames in fours.
  EXPECT_EQ(int32_t{out.as<be_i32>()[0]}, static_cast<int32_t>(tools::StreamAudioFrames(spec) / 4 * 4));
  ReleasePlayer(handle);
}

TEST_F(StreamPlaybackTest, VoicePansLevelsHoldAndPositionReachTheEngineVoices) {
  LoadBank({tools::BuildStreamAudio(Spec(StreamAudioCoding::kPcm, 2))});
  const uint32_t handle = MakePlayer(2);
  SetPlayerIndexEntry(handle, kBankSlot, 0);
  Play(4 * kPullFrames);
  ASSERT_EQ(PlayerAt(handle).status, kPlayerPlaying);
  const uint32_t voice = PlayerAt(handle).voice;
  // The chain runs from the player to its stream voice and on to the engine output, which has one
  // host voice per channel. The player must already be playing for these to be looked up.
  const StreamVoiceOutput& out = VoiceOutputAt(VoiceAt(voice).engine_voice);
  audio_engine::Engine& engine = *audio_engine::LiveEngine();
  auto matrix = [&](uint32_t channel) {
    std::array<float, audio_engine::kMaxChannels * audio_engine::kMaxChannels> levels{};
    engine.GetOutputMatrix(out.host_voices[channel], levels.data());
    // Only the first two levels matter here: what the channel sends to front left and front right.
    return std::pair{levels[0], levels[1]};
  };
  EXPECT_EQ(matrix(0), std::pair(1.0f, 0.0f)) << "the default pans put a stereo file's channels left and right";
  EXPECT_NEAR(matrix(1).second, 1.0f, 1e-6f);
  SetPlayerChannelPan(handle, 0, 0);
  EXPECT_NEAR(matrix(0).first, kCentre, 1e-6f);
  EXPECT_NEAR(matrix(0).second, kCentre, 1e-6f);
  SetPlayerChannelPan(handle, 1, 20);  // clamped to 15: all right
  EXPECT_NEAR(matrix(1).first, 0.0f, 1e-6f);

  // The third argument picks the output side, and the level multiplies the pan: channel 1 is all
  // right at 1.0, so its right level becomes about 0.501.
  SetPlayerChannelLevel(handle, 0, 1, -60);  // front right 6 dB down
  EXPECT_NEAR(matrix(1).second, std::pow(10.0f, -0.3f), 1e-5f);
  SetPlayerChannelLevel(handle, 0, 0, -960);
  EXPECT_EQ(matrix(0).first, 0.0f);
  EXPECT_EQ(VoiceAt(voice).changed, 1u);

  const int64_t before = GetStreamVoicePlayPosition(voice);
  SetPlayerVoiceState(handle, 1);
  const std::vector<float> held = Play(2 * kPullFrames);
  EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](float s) { return s == 0.0f; })) << "a held voice is silent";
  EXPECT_EQ(GetStreamVoicePlayPosition(voice), before);
  SetPlayerVoiceState(handle, 0);
  Play(kPullFrames);
  // Exactly one round further: the two held rounds are neither counted nor caught up.
  EXPECT_EQ(GetStreamVoicePlayPosition(voice), before + kPullFrames);

  // The value is added to the frames played instead of replacing them, and 2^33 shows that the sum
  // is kept beyond 32 bits.
  SetStreamVoicePlayPosition(voice, int64_t{1} << 33);
  EXPECT_EQ(GetStreamVoicePlayPosition(voice), (int64_t{1} << 33) + before + kPullFrames);
  ReleasePlayer(handle);
}

}  // namespace
}  // namespace korvend::streamplayer::test
