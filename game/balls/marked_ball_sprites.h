#pragma once

#include <string>

namespace engine {
class AssetDatabase;
}

// The balls of the colour-blind marks: ball i painted in ColourSafeBalls()[i]'s colour as the
// plain balls are (128 pixels, one world unit across), with its symbol over it in white, or in
// near-black on a light ball.
std::string MarkedBallSprite(int ballIndex);  // "sprites/balls/marked_<i>"
// Adds the five sprites (and their textures, "textures/balls/marked_<i>") to `assets`; ones
// already there stay, so it is cheap to call again. BallMarks calls it when the marks are shown.
void AddMarkedBallSprites(engine::AssetDatabase& assets);
