#pragma once
// The game's two frame handlers, installed into the application's loop and
// frame handler words when the game starts.

namespace korvend::flow {

// SetAppFrameHandler(GameDrawFrame), then SetAppLoopHandler(GameLoopFrame).
void InstallGameFrameHandlers();

// The loop handler: the game's update of one frame (UpdateGameFrame).
void GameLoopFrame();
// The frame handler: the game's draw pass, timed; nothing until the task
// manager has run a frame. The view set-up and the drawing after the task
// draw pass belong to modules that do not exist yet.
void GameDrawFrame();

}  // namespace korvend::flow
