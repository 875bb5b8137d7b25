/*
 * Turns the constraint sections of a parsed skeleton file into constraint setups appended to data,
 * into path attachments, and into constraint timelines. readConstraints sends each list entry to
 * ReadIk, ReadTransform or ReadPathConstraint. Each of these starts with ReadCommon for the name,
 * order, skin flag and bones, then looks its target up by name among bones or slots already in
 * data, so bones and slots must be read first. Timelines find their constraint by name through
 * IndexOf and keep its position in data's list, so constraints must be read before animations.
 * Distances are multiplied by scale as they are read, while mixes and flags are not, and any bad
 * value throws ReadError.
 */
#include "platform/skeleton/ConstraintJson.h"

#include <array>

#include "platform/skeleton/IkConstraintTimeline.h"
#include "platform/skeleton/PathConstraintMixTimeline.h"
#include "platform/skeleton/PathConstraintPositionTimeline.h"
#include "platform/skeleton/PathConstraintSpacingTimeline.h"
#include "platform/skeleton/SkeletonJsonFields.h"
#include "platform/skeleton/TransformConstraintTimeline.h"

namespace spine {

namespace {

using namespace jsonfields;

// The callers pass the default name when the key is absent, so only a present but unknown name
// reaches the throw.
PositionMode ReadPositionMode(const std::string& text) {
    if (text == "fixed") return PositionMode::Fixed;
    if (text == "percent") return PositionMode::Percent;
    throw ReadError("unknown path position mode " + text);
}

SpacingMode ReadSpacingMode(const std::string& text) {
    if (text == "length") return SpacingMode::Length;
    if (text == "fixed") return SpacingMode::Fixed;
    if (text == "percent") return SpacingMode::Percent;
    throw ReadError("unknown path spacing mode " + text);
}

RotateMode ReadRotateMode(const std::string& text) {
    if (text == "tangent") return RotateMode::Tangent;
    if (text == "chain") return RotateMode::Chain;
    if (text == "chainScale") return RotateMode::ChainScale;
    throw ReadError("unknown path rotate mode " + text);
}

// The index of the named constraint among data's constraints of one kind.
template <typename T>
int IndexOf(const std::vector<std::unique_ptr<T>>& constraints, const std::string& name,
            const char* kind) {
    // A linear search in list order, so with duplicate names the first match wins; the index is
    // the constraint's position in data's list of that kind.
    for (size_t i = 0; i < constraints.size(); ++i) {
        if (constraints[i]->name == name) return static_cast<int>(i);
    }
    throw ReadError(std::string(kind) + " constraint not found: " + name);
}

// Reads one constraint's keys into a timeline of type T; read gives a key's values.
template <typename T, typename ReadValues>
std::unique_ptr<ConstraintTimeline> ReadTimeline(int index, const Json& keys, ReadValues read) {
    // read must return a std::array with exactly the timeline's values per frame, because addFrame
    // copies that many floats from values.data(); for example, an IK key gives 5 floats and a path
    // position key gives 1.
    auto timeline = std::make_unique<T>(index);
    ReadKeys(keys, [&](const Json& key, float time) {
        const auto values = read(key);
        timeline->addFrame(time, values.data(), ReadCurve(key));
    });
    return timeline;
}

}  // namespace

void ConstraintJson::readConstraints(const Json& root) {
    // Each section is optional. Reading ik, then transform, then path fixes the order of data's
    // lists, which is the order the timeline indices refer to. An entry that is not an object
    // throws.
    if (const Json* list = Member(root, "ik", true)) {
        for (const Json& item : list->GetArray()) ReadIk(ObjectAt(item, "an IK constraint"));
    }
    if (const Json* list = Member(root, "transform", true)) {
        for (const Json& item : list->GetArray()) {
            ReadTransform(ObjectAt(item, "a transform constraint"));
        }
    }
    if (const Json* list = Member(root, "path", true)) {
        for (const Json& item : list->GetArray()) {
            ReadPathConstraint(ObjectAt(item, "a path constraint"));
        }
    }
}

BoneData& ConstraintJson::FindBone(const std::string& name, const std::string& constraint) {
    // Throws rather than returning null, so callers can take the address of the reference without
    // checking it.
    BoneData* bone = data.findBone(name);
    if (!bone) throw ReadError("constraint " + constraint + ": bone not found: " + name);
    return *bone;
}

void ConstraintJson::ReadCommon(const Json& json, ConstraintData& constraint) {
    // The name is required because timelines find their constraint by it.
    constraint.name = Text(json, "name", "");
    if (constraint.name.empty()) throw ReadError("a constraint has no name");
    // An absent "order" is read as this zero and so defaults to 0, while a present one must be a
    // whole number from 0 to 2^30.
    const Json zero(0);
    constraint.order = Whole(json.HasMember("order") ? json["order"] : zero, 0, 1 << 30,
                             "the order of constraint " + constraint.name);
    constraint.skinRequired = Flag(json, "skin", false);
    // Every entry must be a string naming a bone already in data. An absent or empty list throws
    // below, because each constraint must pose at least one bone.
    if (const Json* bones = Member(json, "bones", true)) {
        for (const Json& bone : bones->GetArray()) {
            if (!bone.IsString()) throw ReadError("constraint " + constraint.name + ": bad bone");
            constraint.bones.push_back(&FindBone(bone.GetString(), constraint.name));
        }
    }
    if (constraint.bones.empty())
        throw ReadError("constraint " + constraint.name + " has no bones");
}

void ConstraintJson::ReadIk(const Json& json) {
    auto ik = std::make_unique<IkConstraintData>();
    ReadCommon(json, *ik);
    // One bone is aimed alone, and two form a chain that is solved together, which is why the
    // second bone must be the first one's direct child.
    if (ik->bones.size() > 2) {
        throw ReadError("IK constraint " + ik->name + " has more than two bones");
    }
    if (ik->bones.size() == 2 && ik->bones[1]->parent != ik->bones[0]) {
        throw ReadError("IK constraint " + ik->name + ": the second bone is not the first's child");
    }
    ik->target = &FindBone(Text(json, "target", ""), ik->name);
    ik->mix = Number(json, "mix", 1);
    // Softness is a distance, so it is scaled; mix is a fraction and stays as read.
    ik->softness = Number(json, "softness", 0) * scale;
    // An absent key counts as true and gives 1; false gives -1.
    ik->bendDirection = Flag(json, "bendPositive", true) ? 1 : -1;
    ik->compress = Flag(json, "compress", false);
    ik->stretch = Flag(json, "stretch", false);
    ik->uniform = Flag(json, "uniform", false);
    data.ikConstraints.push_back(std::move(ik));
}

void ConstraintJson::ReadTransform(const Json& json) {
    auto transform = std::make_unique<TransformConstraintData>();
    ReadCommon(json, *transform);
    transform->target = &FindBone(Text(json, "target", ""), transform->name);
    transform->local = Flag(json, "local", false);
    transform->relative = Flag(json, "relative", false);
    transform->offsetRotation = Number(json, "rotation", 0);
    // Only the translation offsets are distances, so the rotation, scale and shear offsets and the
    // mixes are left unscaled.
    transform->offsetX = Number(json, "x", 0) * scale;
    transform->offsetY = Number(json, "y", 0) * scale;
    transform->offsetScaleX = Number(json, "scaleX", 0);
    transform->offsetScaleY = Number(json, "scaleY", 0);
    transform->offsetShearY = Number(json, "shearY", 0);
    transform->rotateMix = Number(json, "rotateMix", 1);
    transform->translateMix = Number(json, "translateMix", 1);
    transform->scaleMix = Number(json, "scaleMix", 1);
    transform->shearMix = Number(json, "shearMix", 1);
    data.transformConstraints.push_back(std::move(transform));
}

void ConstraintJson::ReadPathConstraint(const Json& json) {
    auto path = std::make_unique<PathConstraintData>();
    ReadCommon(json, *path);
    const std::string slot = Text(json, "target", "");
    // A path constraint's target is looked up among the slots, not the bones.
    path->target = data.findSlot(slot);
    if (!path->target)
        throw ReadError("path constraint " + path->name + ": slot not found: " + slot);
    // The defaults are percent, length and tangent when the keys are absent.
    path->positionMode = ReadPositionMode(Text(json, "positionMode", "percent"));
    path->spacingMode = ReadSpacingMode(Text(json, "spacingMode", "length"));
    path->rotateMode = ReadRotateMode(Text(json, "rotateMode", "tangent"));
    path->offsetRotation = Number(json, "rotation", 0);
    path->position = Number(json, "position", 0);
    // Position is a distance only in Fixed mode: 50 at scale 0.5 becomes 25 when fixed, but stays
    // 50 when it is a percentage.
    if (path->positionMode == PositionMode::Fixed) path->position *= scale;
    path->spacing = Number(json, "spacing", 0);
    // Spacing is a distance in Length and Fixed modes, so only Percent spacing stays unscaled.
    if (path->spacingMode != SpacingMode::Percent) path->spacing *= scale;
    path->rotateMix = Number(json, "rotateMix", 1);
    path->translateMix = Number(json, "translateMix", 1);
    data.pathConstraints.push_back(std::move(path));
}

std::unique_ptr<PathAttachment> ConstraintJson::readPath(const Json& json,
                                                         const std::string& name) {
    auto path = std::make_unique<PathAttachment>(name);
    path->closed = Flag(json, "closed", false);
    path->constantSpeed = Flag(json, "constantSpeed", true);
    path->color = ReadColor(json, "color", Color());
    const Json zero(0);
    const Json& count = json.HasMember("vertexCount") ? json["vertexCount"] : zero;
    // Three points per knot, and an open path needs two knots to make a curve.
    const int vertexCount = Whole(count, 0, 1 << 20, "the vertex count of path " + name);
    // For example, 9 passes (three knots), while 7 (not a multiple of three) and 3 (fewer than
    // six) throw.
    if (vertexCount % 3 != 0 || vertexCount < 6) {
        throw ReadError("path " + name + " does not hold whole knots of three points");
    }
    // Passes data.bones.size(), so the bones must already be read when a path attachment is read.
    ReadVertices(json, static_cast<size_t>(vertexCount), data.bones.size(), scale, "path", *path);
    path->lengths = Floats(json, "lengths");
    // The lengths are distances along the path, so they take the same scale as the vertices.
    for (float& length : path->lengths) length *= scale;
    return path;
}

std::vector<std::unique_ptr<ConstraintTimeline>> ConstraintJson::readTimelines(
    const Json& animation) {
    std::vector<std::unique_ptr<ConstraintTimeline>> timelines;
    // Each member name is a constraint name and its value is that constraint's keys; an unknown
    // name throws in IndexOf.
    if (const Json* ik = Member(animation, "ik", false)) {
        for (auto& entry : ik->GetObject()) {
            const int index = IndexOf(data.ikConstraints, entry.name.GetString(), "IK");
            timelines.push_back(
                ReadTimeline<IkConstraintTimeline>(index, entry.value, [&](const Json& key) {
                    // The order mix, softness, bend, compress, stretch is the frame layout; flags
                    // become 1 or 0 and the bend becomes 1 or -1 so that they fit the float
                    // frames.
                    return std::array<float, 5>{Number(key, "mix", 1),
                                                Number(key, "softness", 0) * scale,
                                                Flag(key, "bendPositive", true) ? 1.0f : -1.0f,
                                                Flag(key, "compress", false) ? 1.0f : 0.0f,
                                                Flag(key, "stretch", false) ? 1.0f : 0.0f};
                }));
        }
    }
    if (const Json* transform = Member(animation, "transform", false)) {
        for (auto& entry : transform->GetObject()) {
            const int index =
                IndexOf(data.transformConstraints, entry.name.GetString(), "transform");
            timelines.push_back(
                ReadTimeline<TransformConstraintTimeline>(index, entry.value, [&](const Json& key) {
                    return std::array<float, 4>{
                        Number(key, "rotateMix", 1), Number(key, "translateMix", 1),
                        Number(key, "scaleMix", 1), Number(key, "shearMix", 1)};
                }));
        }
    }
    // Each member maps one path constraint to an object of timeline kinds, read by
    // ReadPathTimelines.
    if (const Json* paths = Member(animation, "path", false)) {
        for (auto& entry : paths->GetObject()) {
            ReadPathTimelines(entry.name.GetString(),
                              ObjectAt(entry.value, "path constraint timelines"), timelines);
        }
    }
    return timelines;
}

void ConstraintJson::ReadPathTimelines(const std::string& name, const Json& timelines,
                                       std::vector<std::unique_ptr<ConstraintTimeline>>& out) {
    // The index is found once per constraint, and the constraint's setup is read to choose how its
    // keys are scaled.
    const int index = IndexOf(data.pathConstraints, name, "path");
    const PathConstraintData& path = *data.pathConstraints[index];
    for (auto& entry : timelines.GetObject()) {
        const std::string type = entry.name.GetString();
        if (type == "position") {
            // Keys follow the same scaling rule as the setup values in ReadPathConstraint, so
            // keyed and setup positions stay in the same units.
            const float keyScale = path.positionMode == PositionMode::Fixed ? scale : 1;
            out.push_back(ReadTimeline<PathConstraintPositionTimeline>(
                index, entry.value, [&](const Json& key) {
                    return std::array<float, 1>{Number(key, "position", 0) * keyScale};
                }));
        } else if (type == "spacing") {
            const float keyScale = path.spacingMode == SpacingMode::Percent ? 1 : scale;
            out.push_back(ReadTimeline<PathConstraintSpacingTimeline>(
                index, entry.value, [&](const Json& key) {
                    return std::array<float, 1>{Number(key, "spacing", 0) * keyScale};
                }));
        } else if (type == "mix") {
            out.push_back(
                ReadTimeline<PathConstraintMixTimeline>(index, entry.value, [&](const Json& key) {
                    return std::array<float, 2>{Number(key, "rotateMix", 1),
                                                Number(key, "translateMix", 1)};
                }));
        } else {
            // An unknown kind throws, so no key of the file is silently dropped.
            throw ReadError("unknown path constraint timeline " + type);
        }
    }
}

}  // namespace spine
