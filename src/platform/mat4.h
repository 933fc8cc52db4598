// 4x4 matrices, stored by columns as OpenGL reads them: drawing, and a model's skin binds. The world is left-handed
// (x right, y up, z forward, as scene files write it); the view matrix turns it into OpenGL's right-handed eye space.
#pragma once

#include <cmath>

#include "platform/math.h"

namespace mg {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
                r.at(rr, c) = s;
            }
        return r;
    }
    Vec3 Point(Vec3 p) const {
        float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        Vec3 r{at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
               at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
               at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
        return w != 0 && w != 1 ? r / w : r;
    }
    Vec3 Direction(Vec3 d) const {
        return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
                at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
    }

    // Position, rotation and scale, applied scale first.
    static Mat4 TRS(Vec3 t, Quat q, Vec3 s) {
        Vec3 x = q * Vec3{1, 0, 0}, y = q * Vec3{0, 1, 0}, z = q * Vec3{0, 0, 1};
        Mat4 r;
        r.at(0, 0) = x.x * s.x, r.at(1, 0) = x.y * s.x, r.at(2, 0) = x.z * s.x;
        r.at(0, 1) = y.x * s.y, r.at(1, 1) = y.y * s.y, r.at(2, 1) = y.z * s.y;
        r.at(0, 2) = z.x * s.z, r.at(1, 2) = z.y * s.z, r.at(2, 2) = z.z * s.z;
        r.at(0, 3) = t.x, r.at(1, 3) = t.y, r.at(2, 3) = t.z;
        return r;
    }

    // Eye at `eye` looking along `forward` with `up` roughly up.
    static Mat4 View(Vec3 eye, Vec3 forward, Vec3 up) {
        Vec3 f = forward.Normalized();
        Vec3 r = Cross(up, f).Normalized();  // left-handed: right = up x forward
        if (r.Length() < 1e-6f) r = Cross(Vec3{0, 0, 1}, f).Normalized();
        Vec3 u = Cross(f, r);
        Mat4 v;
        v.at(0, 0) = r.x, v.at(0, 1) = r.y, v.at(0, 2) = r.z, v.at(0, 3) = -Dot(r, eye);
        v.at(1, 0) = u.x, v.at(1, 1) = u.y, v.at(1, 2) = u.z, v.at(1, 3) = -Dot(u, eye);
        v.at(2, 0) = -f.x, v.at(2, 1) = -f.y, v.at(2, 2) = -f.z, v.at(2, 3) = Dot(f, eye);
        return v;
    }

    static Mat4 Perspective(float fovYDegrees, float aspect, float nearZ, float farZ) {
        float t = 1.0f / std::tan(fovYDegrees * 0.5f * 3.14159265f / 180.0f);
        Mat4 p;
        p.at(0, 0) = t / aspect;
        p.at(1, 1) = t;
        p.at(2, 2) = (farZ + nearZ) / (nearZ - farZ);
        p.at(2, 3) = 2 * farZ * nearZ / (nearZ - farZ);
        p.at(3, 2) = -1;
        p.at(3, 3) = 0;
        return p;
    }

    static Mat4 Ortho(float l, float r, float b, float t, float n, float f) {
        Mat4 o;
        o.at(0, 0) = 2 / (r - l), o.at(1, 1) = 2 / (t - b), o.at(2, 2) = -2 / (f - n);
        o.at(0, 3) = -(r + l) / (r - l), o.at(1, 3) = -(t + b) / (t - b), o.at(2, 3) = -(f + n) / (f - n);
        return o;
    }

    // Inverse transpose of the upper 3x3 (for normals); the rest is identity.
    Mat4 NormalMatrix() const {
        float a = at(0, 0), b = at(0, 1), c = at(0, 2), d = at(1, 0), e = at(1, 1), f = at(1, 2), g = at(2, 0),
              h = at(2, 1), i = at(2, 2);
        float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
        float det = a * A + b * B + c * C;
        Mat4 n;
        if (std::fabs(det) < 1e-12f) return n;
        float k = 1 / det;
        // inverse = adj / det; its transpose is the cofactor matrix / det.
        n.at(0, 0) = A * k, n.at(0, 1) = B * k, n.at(0, 2) = C * k;
        n.at(1, 0) = -(b * i - c * h) * k, n.at(1, 1) = (a * i - c * g) * k, n.at(1, 2) = -(a * h - b * g) * k;
        n.at(2, 0) = (b * f - c * e) * k, n.at(2, 1) = -(a * f - c * d) * k, n.at(2, 2) = (a * e - b * d) * k;
        return n;
    }
};

}  // namespace mg
