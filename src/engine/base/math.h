#pragma once
// Small value types shared by the runtime and the game: 2D/3D vectors and 8-bit colours.
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    friend bool operator==(Vec2 a, Vec2 b) = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float sqr_length() const { return x * x + y * y; }
    // Unit vector; the zero vector stays zero.
    Vec2 normalized() const {
        float l = length();
        return l > 1e-5f ? Vec2{x / l, y / l} : Vec2{};
    }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    Vec3() = default;
    Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    Vec2 xy() const { return {x, y}; }
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Vector equality as the game compares directions and positions: the squared distance below
// 1e-10 as a float (9.99999944e-11), so a direction read back from a rotation still matches.
inline bool nearly_equal(Vec2 a, Vec2 b) { return (a - b).sqr_length() < 9.99999944e-11f; }
inline bool nearly_equal(Vec3 a, Vec3 b) {
    Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z < 9.99999944e-11f;
}

// Moves `from` straight toward `to` by at most `step`, landing on `to` when closer than that;
// a negative step moves away by its size.
inline Vec2 move_towards(Vec2 from, Vec2 to, float step) {
    Vec2 d = to - from;
    float dist = d.length();
    if (dist == 0.0f || (step >= 0 && dist <= step)) return to;
    return from + d / dist * step;
}
inline Vec3 move_towards(Vec3 from, Vec3 to, float step) {
    Vec3 d = to - from;
    float dist = d.length();
    if (dist == 0.0f || (step >= 0 && dist <= step)) return to;
    return from + d * (step / dist);
}

// A rotation as a quaternion, as scene data written by other tools stores it. Our scene turns
// objects about z only: about_z() builds such a rotation, z_degrees() reads the turn about z.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    friend bool operator==(Quat, Quat) = default;
    static Quat about_z(float degrees) {
        const float half = degrees * 0.5f * 0.017453292519943295f;
        return {0, 0, std::sin(half), std::cos(half)};
    }
    float z_degrees() const { return std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z)) * 57.29577951308232f; }
};

struct Color {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color, Color) = default;
    static constexpr Color white(std::uint8_t alpha = 255) { return {255, 255, 255, alpha}; }
};

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

}  // namespace engine
