#pragma once
// Offscreen captures: the screenshot tool and the screenshot tests render the engine's scenes through
// SDL's offscreen GL driver.
#include <string>

#include "engine/art/image.h"

namespace eng {

class Engine;

struct ScreenshotOptions {
    int width = 540;
    int height = 960;
    int frames = 1;             // frames advanced before the capture (at least 1)
    float delta = 1.0f / 60.0f;
};

// Advances `frames` frames of `engine` with an offscreen GL device attached and captures the last one.
// False with `error` set when no GL context can be made.
bool CaptureFrames(Engine& engine, const ScreenshotOptions& options, Image& out, std::string* error = nullptr);

}  // namespace eng
