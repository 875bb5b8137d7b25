#pragma once

#include <vector>

namespace spine {

class PathAttachment;
class Slot;

// Finds points along the posed curves of a path attachment. Keeps its working buffers between
// calls, so a constraint that samples every frame allocates only when its path grows.
class PathSampler {
public:
    // Writes to out, for each space, the point position + (all spaces so far) along the path and
    // the path's direction there (x, y, radians). spaces[0] is normally 0. With percentPosition or
    // percentSpacing, position or spaces are shares of the path's length. An open path continues
    // straight beyond its ends; a closed one wraps round.
    void sample(const PathAttachment& path, const Slot& slot, const std::vector<float>& spaces,
                float position, bool percentPosition, bool percentSpacing, std::vector<float>& out);

private:
    // The four control points (eight floats) of curve index.
    const float* ControlPoints(int curve) const { return &curves[curve * 8]; }
    void BuildCurves(const PathAttachment& path, const Slot& slot);
    // Fills curveEnds with the distance from the start to each curve's end.
    void MeasureCurves(const PathAttachment& path);
    // Fills segmentEnds with the distances along one curve to each of its measured segments' ends.
    void MeasureSegments(int curve);
    // The curve parameter at distance along curve, which is length long.
    float ParameterAt(int curve, float distance, float length, bool constantSpeed);

    std::vector<float> world;
    std::vector<float> curves;
    std::vector<float> curveEnds;
    std::vector<float> segmentEnds;
    int measuredCurve = -1;
};

}  // namespace spine
