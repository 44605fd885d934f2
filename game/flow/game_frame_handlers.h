#pragma once
// The game's two frame handlers, installed into the application's loop and
// frame handler words when the game starts.

namespace korvend::flow {

// SetAppFrameHandler(GameDrawFrame), then SetAppLoopHandler(GameLoopFrame).
void InstallGameFrameHandlers();

// The loop handler: the game's update of one frame (UpdateGameFrame).
void GameLoopFrame();
// The frame handler: the game's draw pass. It draws only after the task
// manager ran a frame; there is no task manager yet, so it draws nothing.
void GameDrawFrame();

}  // namespace korvend::flow
