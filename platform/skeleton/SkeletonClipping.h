#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace spine {

class ClippingAttachment;
class Slot;

// Cuts the triangles that slots draw down to a clipping attachment's polygon, from the slot that
// shows the clipping attachment up to its end slot. The polygon may be concave: it is split into
// triangles, and each drawn triangle is cut against each of them.
//
// Drawing code calls clipStart for a slot showing a clipping attachment, clipTriangles for the
// geometry of every slot while isClipping(), clipEnd(slot) after each slot and clipEnd() once all
// slots are drawn.
class SkeletonClipping {
public:
    // Starts clipping with the attachment's polygon as the slot poses it; ignored while clipping
    // already (clips do not nest) and for a polygon of fewer than three vertices.
    void clipStart(const Slot& slot, const ClippingAttachment& clip);
    // Stops clipping when slot is the end slot of the clip in force and comes after the slot that
    // started it: a clip whose end slot is its own slot clips every slot after it.
    void clipEnd(const Slot& slot);
    void clipEnd();
    bool isClipping() const { return clipping != nullptr; }

    // Clips triangles (triangleIndexCount indices into positions and uvs, two floats per vertex,
    // positions in the same space as the polygon). The result replaces the clipped lists: new
    // vertices, their UVs (interpolated inside each source triangle) and triangles indexing them.
    void clipTriangles(const float* positions, const float* uvs, const unsigned short* triangles,
                       size_t triangleIndexCount);
    const std::vector<float>& getClippedVertices() const { return clippedVertices; }
    const std::vector<float>& getClippedUVs() const { return clippedUVs; }
    const std::vector<std::uint32_t>& getClippedTriangles() const { return clippedTriangles; }

private:
    struct Point {
        float x, y;
    };

    void ClipTriangle(const Point (&corners)[3], const Point (&cornerUVs)[3]);
    // Cuts the polygon in working to the convex piece (counter-clockwise), in place.
    void CutToPiece(const Point* piece);

    const ClippingAttachment* clipping = nullptr;
    const Slot* clippingSlot = nullptr;
    // The polygon split into counter-clockwise triangles, three points each.
    std::vector<Point> pieces;
    std::vector<float> polygon;
    std::vector<Point> working, scratch;
    std::vector<float> clippedVertices;
    std::vector<float> clippedUVs;
    std::vector<std::uint32_t> clippedTriangles;
};

}  // namespace spine
