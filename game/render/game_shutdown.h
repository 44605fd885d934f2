#pragma once
// The game's teardown, installed as the loop handler by the frame update once
// the frame record asks the game to end. Runs on the next pump: destroys every
// task, closes the resource loader, then clears the loop handler, so that
// same pump ends the main loop.
//
// Built only as far as the task manager goes: the shutdown steps of the game's
// other modules come with those modules.

namespace korvend::render {

void GameShutdownHandler();

}  // namespace korvend::render
