#pragma once

#include "host/window.h"
#include "stage/stage.h"

namespace quillmoor {

// Runs the stage in the window, by the real clock, until the player ends the app.
void runMainLoop(Stage& stage, Window& window);

}  // namespace quillmoor
