#pragma once
// The game's teardown, installed as the loop handler by the frame update once
// the frame record asks the game to end. Runs on the next pump: destroys every
// task, shuts the game's modules down, stops the job workers, then clears the
// loop handler, so that same pump ends the main loop.

namespace korvend::render {

void GameShutdownHandler();

}  // namespace korvend::render
