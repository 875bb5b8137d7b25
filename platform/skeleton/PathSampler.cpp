#include "platform/skeleton/PathSampler.h"

#include <algorithm>
#include <cmath>

#include "platform/skeleton/PathAttachment.h"
#include "platform/skeleton/Slot.h"

namespace spine {

namespace {

// At constant speed the format measures each curve twice, as straight pieces between evenly spaced
// parameters: coarsely (4 pieces) for the path's length and which curve a distance falls on, then
// finely (10 pieces) to find the parameter within that curve. A point lies at the same share of
// the fine length as of the coarse one. Exporters place bones by these same measures, so finer
// ones would put every bone of a long chain short of where the file expects it.
constexpr int kCurvePieces = 4;
constexpr int kSegments = 10;

void PointOnCurve(const float* points, float t, float& x, float& y) {
    const float u = 1 - t;
    const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    x = w0 * points[0] + w1 * points[2] + w2 * points[4] + w3 * points[6];
    y = w0 * points[1] + w1 * points[3] + w2 * points[5] + w3 * points[7];
}

// The curve's direction at t; where its handles make it stand still, the direction to its end.
float DirectionOnCurve(const float* points, float t) {
    const float u = 1 - t;
    const float w0 = 3 * u * u, w1 = 6 * u * t, w2 = 3 * t * t;
    float dx =
        w0 * (points[2] - points[0]) + w1 * (points[4] - points[2]) + w2 * (points[6] - points[4]);
    float dy =
        w0 * (points[3] - points[1]) + w1 * (points[5] - points[3]) + w2 * (points[7] - points[5]);
    if (dx * dx + dy * dy < 1e-12f) {
        dx = points[6] - points[0];
        dy = points[7] - points[1];
    }
    return std::atan2(dy, dx);
}

// The point distance along the straight line through (x, y) in direction (dx, dy).
void Extend(float x, float y, float dx, float dy, float distance, float* out) {
    const float angle = std::atan2(dy, dx);
    out[0] = x + distance * std::cos(angle);
    out[1] = y + distance * std::sin(angle);
    out[2] = angle;
}

// The length of the straight pieces between count + 1 evenly spaced points of the curve, each
// piece's end written to ends when given.
float PieceLengths(const float* points, int count, float* ends) {
    float x = points[0], y = points[1], total = 0;
    for (int piece = 0; piece < count; ++piece) {
        float nextX, nextY;
        PointOnCurve(points, static_cast<float>(piece + 1) / count, nextX, nextY);
        total += std::hypot(nextX - x, nextY - y);
        if (ends) ends[piece] = total;
        x = nextX;
        y = nextY;
    }
    return total;
}

}  // namespace

void PathSampler::BuildCurves(const PathAttachment& path, const Slot& slot) {
    world.resize(path.getWorldVerticesLength());
    path.computeWorldVertices(slot, 0, world.size(), world.data(), 0, 2);
    // Three points per knot: incoming handle, knot, outgoing handle.
    const int knots = static_cast<int>(world.size() / 6);
    const int curveCount = path.closed ? knots : knots - 1;
    curves.resize(std::max(curveCount, 0) * 8);
    for (int curve = 0; curve < curveCount; ++curve) {
        const int next = (curve + 1) % knots;
        const float* from = &world[curve * 6 + 2];  // knot and outgoing handle
        const float* to = &world[next * 6];         // incoming handle and knot
        std::copy(from, from + 4, &curves[curve * 8]);
        std::copy(to, to + 4, &curves[curve * 8 + 4]);
    }
    measuredCurve = -1;
}

void PathSampler::MeasureSegments(int curve) {
    if (measuredCurve == curve) return;
    measuredCurve = curve;
    segmentEnds.resize(kSegments);
    PieceLengths(ControlPoints(curve), kSegments, segmentEnds.data());
}

void PathSampler::MeasureCurves(const PathAttachment& path) {
    const int curveCount = static_cast<int>(curves.size() / 8);
    curveEnds.resize(curveCount);
    // The setup lengths place points by curve parameter; a path without them (or posed at constant
    // speed) is measured as it lies now.
    if (!path.constantSpeed && path.lengths.size() >= curves.size() / 8) {
        std::copy(path.lengths.begin(), path.lengths.begin() + curveCount, curveEnds.begin());
        return;
    }
    float total = 0;
    for (int curve = 0; curve < curveCount; ++curve) {
        total += PieceLengths(ControlPoints(curve), kCurvePieces, nullptr);
        curveEnds[curve] = total;
    }
}

float PathSampler::ParameterAt(int curve, float distance, float length, bool constantSpeed) {
    if (length <= 0) return 0;
    const float share = std::clamp(distance / length, 0.0f, 1.0f);
    if (!constantSpeed) return share;
    MeasureSegments(curve);
    distance = share * segmentEnds.back();
    const int segment = static_cast<int>(
        std::lower_bound(segmentEnds.begin(), segmentEnds.end(), distance) - segmentEnds.begin());
    if (segment >= kSegments) return 1;
    const float start = segment == 0 ? 0 : segmentEnds[segment - 1];
    const float piece = segmentEnds[segment] - start;
    const float within = piece > 0 ? (distance - start) / piece : 0;
    return (segment + within) / kSegments;
}

void PathSampler::sample(const PathAttachment& path, const Slot& slot,
                         const std::vector<float>& spaces, float position, bool percentPosition,
                         bool percentSpacing, std::vector<float>& out) {
    out.assign(spaces.size() * 3, 0);
    BuildCurves(path, slot);
    if (curves.empty()) return;
    MeasureCurves(path);
    const float pathLength = curveEnds.back();
    const bool constantSpeed = path.constantSpeed || curveEnds.size() > path.lengths.size();
    if (percentPosition) position *= pathLength;
    const int lastCurve = static_cast<int>(curveEnds.size()) - 1;

    float distance = position;
    for (size_t i = 0; i < spaces.size(); ++i) {
        distance += percentSpacing ? spaces[i] * pathLength : spaces[i];
        float* point = &out[i * 3];
        float along = distance;
        if (path.closed) {
            along = pathLength > 0 ? std::fmod(along, pathLength) : 0;
            if (along < 0) along += pathLength;
        } else if (along < 0) {
            const float* first = ControlPoints(0);
            Extend(first[0], first[1], first[2] - first[0], first[3] - first[1], along, point);
            continue;
        } else if (along > pathLength) {
            const float* last = ControlPoints(lastCurve);
            Extend(last[6], last[7], last[6] - last[4], last[7] - last[5], along - pathLength,
                   point);
            continue;
        }
        const int curve =
            std::min(lastCurve,
                     static_cast<int>(std::upper_bound(curveEnds.begin(), curveEnds.end(), along) -
                                      curveEnds.begin()));
        const float start = curve == 0 ? 0 : curveEnds[curve - 1];
        const float t = ParameterAt(curve, along - start, curveEnds[curve] - start, constantSpeed);
        PointOnCurve(ControlPoints(curve), t, point[0], point[1]);
        point[2] = DirectionOnCurve(ControlPoints(curve), t);
    }
}

}  // namespace spine
