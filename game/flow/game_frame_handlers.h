#pragma once
// The game's two frame handlers, installed into the application's loop and
// frame handler words when the game starts. While a frame handler is
// installed the application neither clears at frame begin nor presents at
// frame end: the frame composer clears inside GameDrawFrame and the frame
// wait of the next update presents.

#include <cstdint>

namespace korvend::flow {

// SetAppFrameHandler(GameDrawFrame), then SetAppLoopHandler(GameLoopFrame).
// SetScreenSize is handed to the empty routine, so no size handler is set.
void InstallGameFrameHandlers();

// The loop handler: the shared ReturnOne (its answer dropped), then the
// game's update of one frame (UpdateGameFrame).
void GameLoopFrame();
// The frame handler: the task draw pass with the sprite layer open, the frame
// composer and the release of the frame's one-frame lights; nothing, and no
// probe touched, in a frame in which the task manager ran no update pass.
void GameDrawFrame();

// Sets the view size and the viewport to width x height. Nothing calls it.
void SetScreenSize(int32_t width, int32_t height);

}  // namespace korvend::flow
