/*
 * Two- and three-component float vectors with arithmetic, interpolation and printing, passed
 * around as plain values. The two types convert into each other implicitly: going to Vector2 drops
 * z, going to Vector3 sets it to 0. Lengths, normalising and comparison all start from
 * sqrMagnitude, and the two thresholds below agree with each other, since the root of the squared
 * one is about 1e-5. Interpolation takes its clamping from Mathf.
 */
#pragma once
#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

// Vectors whose squared length is below this count as zero (also used by ==).
inline constexpr float kZeroSqrMagnitude = 9.99999944e-11f;
// A vector is normalised only when its length exceeds this; otherwise it becomes zero.
inline constexpr float kNormalizeEpsilon = 1e-5f;

// Declared ahead because Vector2 has a constructor that takes a Vector3, which itself holds
// Vector2 conversions and so must come later.
struct Vector3;

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    inline Vector2(const Vector3& v);  // drops z

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // The length test also keeps a zero vector from being divided by zero; (3, 4) has length 5 and
    // gives (0.6, 0.8).
    Vector2 normalized() const {
        float m = magnitude();
        return m > kNormalizeEpsilon ? Vector2{x / m, y / m} : Vector2{};
    }
    void Normalize() { *this = normalized(); }
    bool IsZero() const { return sqrMagnitude() < kZeroSqrMagnitude; }

    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Comparing squares spares the root for vectors already short enough, and m cannot be zero
    // once the test has passed. With (3, 4) and a limit of 2, 25 > 4, m = 5 and the result is
    // (1.2, 1.6).
    static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
        float sq = v.sqrMagnitude();
        if (sq > maxLength * maxLength) {
            float m = std::sqrt(sq);
            return {v.x / m * maxLength, v.y / m * maxLength};
        }
        return v;
    }
    // The first argument is the 2D cross product and the second the dot product. Both scale with
    // the two lengths, so the inputs need no normalising. Counter-clockwise is positive: from
    // right to up is atan2(1, 0), or 90 degrees, and the reverse is -90.
    static float SignedAngle(Vector2 from, Vector2 to) {
        return std::atan2(from.x * to.y - from.y * to.x, Dot(from, to)) * Mathf::Rad2Deg;
    }

    // As a member, this converts only the right operand: a Vector2 plus a Vector3 loses z and
    // stays a Vector2, while a Vector3 plus a Vector2 stays a Vector3.
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator-() const { return {-x, -y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    // Equal means less than about 1e-5 apart, whatever the size of the coordinates. A NaN
    // component fails the test, so such a vector is unequal even to itself.
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < kZeroSqrMagnitude; }
    bool operator!=(Vector2 o) const { return !(*this == o); }
};
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }

    float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector3 normalized() const {
        float m = magnitude();
        return m > kNormalizeEpsilon ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    void Normalize() { *this = normalized(); }
    bool IsZero() const { return sqrMagnitude() < kZeroSqrMagnitude; }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the operands negates the result; right crossed with up gives forward.
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Returning target itself when it is within reach prevents overshoot and makes the arrival
    // exact. The test for m == 0 matters when maxDelta is negative, as d / m would then divide
    // zero by zero. From the origin towards (3, 4, 0) with a step of 1, m = 5 and the result is
    // (0.6, 0.8, 0).
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vector3 operator-() const { return {-x, -y, -z}; }
    Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < kZeroSqrMagnitude; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
};
inline Vector3 operator*(float s, const Vector3& v) { return v * s; }

// Defined down here because reading v.x needs the complete Vector3; inline lets several source
// files include the header without duplicate definitions.
inline Vector2::Vector2(const Vector3& v) : x(v.x), y(v.y) {}

inline std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << '(' << v.x << ", " << v.y << ')'; }
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace engine
