#pragma once

namespace spine {

// How a key eases towards the next key: straight, holding its value until the next key, or along
// a cubic Bezier curve from (0, 0) to (1, 1) with the control points (cx1, cy1) and (cx2, cy2).
class Curve {
public:
    enum class Type { Linear, Stepped, Bezier };

    static Curve Linear() { return Curve(Type::Linear); }
    static Curve Stepped() { return Curve(Type::Stepped); }
    // Control x values are clamped to 0..1 so the curve stays a function of time.
    static Curve Bezier(float cx1, float cy1, float cx2, float cy2);

    Type getType() const { return type; }
    // The eased fraction for the fraction of time percent (0 to 1) between two keys.
    float apply(float percent) const;

private:
    explicit Curve(Type type) : type(type) {}

    Type type;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;
};

}  // namespace spine
