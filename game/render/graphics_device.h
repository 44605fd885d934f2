#pragma once
// The renderer's start-up: the graphics device and the built-in programs.
//
// Built only as far as the application's start-up needs: there is no
// Direct3D stand-in and no shader compiler yet, so neither a device nor a
// program is made; each says so once in the log. The device set-up does start
// the vertical-blank counting that the frame pacing relies on.

namespace korvend::render {

// Sets the video mode, creates the device and its default state and starts
// counting vertical blanks. Called once by the framework's start-up, which
// uses no result.
void InitGraphicsDevice();
// Compiles the built-in program set. Called once by the framework's start-up.
void BuildBuiltinPrograms();

}  // namespace korvend::render
