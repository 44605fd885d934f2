#pragma once
// The game audio front end's start-up and shutdown.
//
// Built only as far as the application's start-up and shutdown need: the
// sound engine, the stream library and the audio stream thread do not exist
// yet, so nothing is started or stopped; each call says so in the log.

namespace korvend::audio {

// Sound engine set-up, stream library start-up and the audio stream thread.
// Called once by the framework's start-up, which uses no result.
void AudioFrontEndInit();
// Stops the stream thread and the voices and frees the audio heaps. Called
// once by the framework's shutdown.
void AudioFrontEndShutdown();

}  // namespace korvend::audio
