#pragma once

// The seven lanes run from the horizon (lane 0) down towards the viewer (lane 6); each is
// one of the depth layers. A lane's reference line lies this far down the drawing area;
// the ship is drawn 64 above it, the traveller 72 above it and an island's top 64 above it.
inline float laneY(int lane, float drawingAreaHeight) {
    return (drawingAreaHeight - 314.0f) * 0.125f * static_cast<float>(lane) + 314.0f;
}
