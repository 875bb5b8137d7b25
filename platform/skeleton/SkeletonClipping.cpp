#include "platform/skeleton/SkeletonClipping.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/ClippingAttachment.h"
#include "platform/skeleton/Slot.h"

namespace spine {

namespace {

struct Vec {
    float x, y;
};

// Positive when c lies left of the line from a to b.
float Cross(Vec a, Vec b, Vec c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool InsideTriangle(Vec a, Vec b, Vec c, Vec p) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a simple polygon given counter-clockwise: appends its triangles, counter-
// clockwise, to out. A polygon that is not simple stops once no ear is left.
template <class Point>
void Triangulate(std::vector<Vec> polygon, std::vector<Point>& out) {
    while (polygon.size() >= 3) {
        const size_t n = polygon.size();
        bool cut = false;
        for (size_t i = 0; i < n && !cut; ++i) {
            Vec a = polygon[(i + n - 1) % n], b = polygon[i], c = polygon[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // a reflex or flat corner is no ear
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                empty = !InsideTriangle(a, b, c, polygon[j]);
            }
            if (!empty) continue;
            out.push_back({a.x, a.y});
            out.push_back({b.x, b.y});
            out.push_back({c.x, c.y});
            polygon.erase(polygon.begin() + static_cast<long>(i));
            cut = true;
        }
        if (!cut) return;
    }
}

}  // namespace

void SkeletonClipping::clipStart(const Slot& slot, const ClippingAttachment& clip) {
    if (clipping) return;
    const size_t length = clip.getWorldVerticesLength();
    if (length < 6) return;
    polygon.resize(length);
    clip.computeWorldVertices(slot, 0, length, polygon.data(), 0, 2);
    std::vector<Vec> points;
    float area = 0;
    for (size_t i = 0; i < length; i += 2) {
        points.push_back({polygon[i], polygon[i + 1]});
        const size_t next = (i + 2) % length;
        area += polygon[i] * polygon[next + 1] - polygon[next] * polygon[i + 1];
    }
    if (area < 0) std::reverse(points.begin(), points.end());
    pieces.clear();
    Triangulate(points, pieces);
    clipping = &clip;
    clippingSlot = &slot;
}

void SkeletonClipping::clipEnd(const Slot& slot) {
    if (clipping && &slot != clippingSlot && clipping->getEndSlot() == &slot.getData()) clipEnd();
}

void SkeletonClipping::clipEnd() {
    clipping = nullptr;
    clippingSlot = nullptr;
    pieces.clear();
}

void SkeletonClipping::clipTriangles(const float* positions, const float* uvs,
                                     const unsigned short* triangles, size_t triangleIndexCount) {
    clippedVertices.clear();
    clippedUVs.clear();
    clippedTriangles.clear();
    for (size_t t = 0; t + 2 < triangleIndexCount; t += 3) {
        Point corners[3], cornerUVs[3];
        for (int k = 0; k < 3; ++k) {
            const size_t v = triangles[t + k];
            corners[k] = {positions[v * 2], positions[v * 2 + 1]};
            cornerUVs[k] = {uvs[v * 2], uvs[v * 2 + 1]};
        }
        ClipTriangle(corners, cornerUVs);
    }
}

// The pieces of the polygon do not overlap, so the parts of the triangle inside each piece tile
// the part inside the polygon.
void SkeletonClipping::ClipTriangle(const Point (&corners)[3], const Point (&cornerUVs)[3]) {
    const Vec a{corners[0].x, corners[0].y}, b{corners[1].x, corners[1].y},
        c{corners[2].x, corners[2].y};
    const float area = Cross(a, b, c);
    if (area == 0) return;  // covers no pixel
    for (size_t p = 0; p + 2 < pieces.size(); p += 3) {
        working.assign(corners, corners + 3);
        // The cut keeps the left side of each edge: a clockwise triangle is turned first.
        if (area < 0) std::swap(working[1], working[2]);
        CutToPiece(&pieces[p]);
        if (working.size() < 3) continue;
        const auto base = static_cast<std::uint32_t>(clippedVertices.size() / 2);
        for (const Point& point : working) {
            // Barycentric weights of the point in the source triangle give its UV.
            const Vec q{point.x, point.y};
            const float wa = Cross(b, c, q) / area, wb = Cross(c, a, q) / area, wc = 1 - wa - wb;
            clippedVertices.push_back(point.x);
            clippedVertices.push_back(point.y);
            clippedUVs.push_back(cornerUVs[0].x * wa + cornerUVs[1].x * wb + cornerUVs[2].x * wc);
            clippedUVs.push_back(cornerUVs[0].y * wa + cornerUVs[1].y * wb + cornerUVs[2].y * wc);
        }
        for (std::uint32_t k = 1; k + 1 < working.size(); ++k) {
            clippedTriangles.push_back(base);
            clippedTriangles.push_back(base + k);
            clippedTriangles.push_back(base + k + 1);
        }
    }
}

// One pass per edge of the piece, keeping what lies on its inner (left) side.
void SkeletonClipping::CutToPiece(const Point* piece) {
    for (int edge = 0; edge < 3 && working.size() >= 3; ++edge) {
        const Vec from{piece[edge].x, piece[edge].y};
        const Vec to{piece[(edge + 1) % 3].x, piece[(edge + 1) % 3].y};
        scratch.clear();
        for (size_t i = 0; i < working.size(); ++i) {
            const Point& p = working[i];
            const Point& q = working[(i + 1) % working.size()];
            const float sideP = Cross(from, to, {p.x, p.y});
            const float sideQ = Cross(from, to, {q.x, q.y});
            if (sideP >= 0) scratch.push_back(p);
            if ((sideP >= 0) != (sideQ >= 0)) {
                const float t = sideP / (sideP - sideQ);
                scratch.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
            }
        }
        working.swap(scratch);
    }
}

}  // namespace spine
