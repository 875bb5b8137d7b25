#include "platform/skeleton/Bone.h"

#include <cmath>

namespace spine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;
constexpr float kRadiansToDegrees = 180.0f / 3.14159265358979323846f;

float CosDeg(float degrees) {
    return std::cos(degrees * kDegreesToRadians);
}
float SinDeg(float degrees) {
    return std::sin(degrees * kDegreesToRadians);
}

}  // namespace

Bone::Bone(BoneData& data, Bone* parent) : data(data), parent(parent) {
    setToSetupPose();
}

void Bone::setToSetupPose() {
    x = data.x;
    y = data.y;
    rotation = data.rotation;
    scaleX = data.scaleX;
    scaleY = data.scaleY;
    shearX = data.shearX;
    shearY = data.shearY;
}

void Bone::updateWorldTransform() {
    float rotationY = rotation + 90 + shearY;
    float la = CosDeg(rotation + shearX) * scaleX;
    float lb = CosDeg(rotationY) * scaleY;
    float lc = SinDeg(rotation + shearX) * scaleX;
    float ld = SinDeg(rotationY) * scaleY;
    if (!parent) {
        a = la;
        b = lb;
        c = lc;
        d = ld;
        worldX = x;
        worldY = y;
        return;
    }
    float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
    worldX = pa * x + pb * y + parent->worldX;
    worldY = pc * x + pd * y + parent->worldY;

    switch (data.transformMode) {
        case TransformMode::Normal:
            a = pa * la + pb * lc;
            b = pa * lb + pb * ld;
            c = pc * la + pd * lc;
            d = pc * lb + pd * ld;
            return;
        case TransformMode::OnlyTranslation:
            a = la;
            b = lb;
            c = lc;
            d = ld;
            return;
        case TransformMode::NoRotationOrReflection: {
            // Keep the parent's scale (with its sign removed) but not its rotation.
            float s = pa * pa + pc * pc;
            float parentRotation;
            if (s > 0.0001f) {
                s = std::fabs(pa * pd - pb * pc) / s;
                pb = pc * s;
                pd = pa * s;
                parentRotation = std::atan2(pc, pa) * kRadiansToDegrees;
            } else {
                pa = 0;
                pc = 0;
                parentRotation = 90 - std::atan2(pd, pb) * kRadiansToDegrees;
            }
            float rx = rotation + shearX - parentRotation;
            float ry = rotation + shearY - parentRotation + 90;
            la = CosDeg(rx) * scaleX;
            lb = CosDeg(ry) * scaleY;
            lc = SinDeg(rx) * scaleX;
            ld = SinDeg(ry) * scaleY;
            a = pa * la - pb * lc;
            b = pa * lb - pb * ld;
            c = pc * la + pd * lc;
            d = pc * lb + pd * ld;
            return;
        }
        case TransformMode::NoScale:
        case TransformMode::NoScaleOrReflection: {
            // Follow the parent's rotation with unit scale: an orthonormal frame along the
            // parent's direction for this bone's rotation.
            float cosine = CosDeg(rotation), sine = SinDeg(rotation);
            float za = pa * cosine + pb * sine;
            float zc = pc * cosine + pd * sine;
            float s = std::sqrt(za * za + zc * zc);
            if (s > 0.00001f) s = 1 / s;
            za *= s;
            zc *= s;
            s = std::sqrt(za * za + zc * zc);
            if (data.transformMode == TransformMode::NoScale && pa * pd - pb * pc < 0) s = -s;
            float r = 3.14159265358979323846f / 2 + std::atan2(zc, za);
            float zb = std::cos(r) * s;
            float zd = std::sin(r) * s;
            la = CosDeg(shearX) * scaleX;
            lb = CosDeg(90 + shearY) * scaleY;
            lc = SinDeg(shearX) * scaleX;
            ld = SinDeg(90 + shearY) * scaleY;
            a = za * la + zb * lc;
            b = za * lb + zb * ld;
            c = zc * la + zd * lc;
            d = zc * lb + zd * ld;
            return;
        }
    }
}

}  // namespace spine
