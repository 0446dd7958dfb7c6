#pragma once
// How a camera turns its view into an image: perspective or orthographic, clip distances and the part of
// the screen it draws into. Plain author-set settings; CameraMaths does the conversions with them.

#include "engine/math/Rect.h"

namespace pw {

struct Projection {
    /// false: perspective; true: orthographic.
    bool orthographic = false;
    /// Degrees, full vertical angle, (0, 180); perspective only.
    float fieldOfView = 60.0f;
    /// World units, half the visible height; orthographic only.
    float orthographicSize = 5.0f;
    /// World units in front of the camera, > 0.
    float nearClip = 0.3f;
    /// World units in front of the camera, > nearClip.
    float farClip = 1000.0f;
    /// Width over height, >= 0: on a narrower view the visible height grows so that the width stays
    /// what it is at this ratio (a tall phone sees the sides a wider screen sees); 0 keeps the height.
    float minAspect = 0.0f;
    /// Normalised to the screen: (0, 0, 1, 1) is the whole screen, origin bottom-left.
    Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
};

} // namespace pw
