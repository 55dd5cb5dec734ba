#pragma once

// Plain value types shared by every subsystem. Kept as bare structs of 32-bit floats
// so they can be copied around freely and handed to GL without conversion.
struct TwoFloats {
    float x = 0.0f;
    float y = 0.0f;
    TwoFloats() = default;
    TwoFloats(float x_, float y_) : x(x_), y(y_) {}
};

// For colours: x = red, y = green, z = blue, each 0 to 1.
struct ThreeFloats {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    ThreeFloats() = default;
    ThreeFloats(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};
