#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/json/JsonParser.h"
#include "platform/skeleton/ConstraintTimeline.h"
#include "platform/skeleton/PathAttachment.h"
#include "platform/skeleton/SkeletonData.h"

namespace spine {

// Reads the constraint parts of a skeleton file into data whose bones and slots are read: the
// "ik", "transform" and "path" sections, path attachments, and the constraint keys of an
// animation. Lengths and positions are multiplied by scale. Throws jsonfields::ReadError.
class ConstraintJson {
public:
    ConstraintJson(SkeletonData& data, float scale) : data(data), scale(scale) {}

    void readConstraints(const rapidjson::Value& root);
    std::unique_ptr<PathAttachment> readPath(const rapidjson::Value& json, const std::string& name);
    // The animation's "ik", "transform" and "path" keys.
    std::vector<std::unique_ptr<ConstraintTimeline>> readTimelines(
        const rapidjson::Value& animation);

private:
    void ReadCommon(const rapidjson::Value& json, ConstraintData& constraint);
    void ReadIk(const rapidjson::Value& json);
    void ReadTransform(const rapidjson::Value& json);
    void ReadPathConstraint(const rapidjson::Value& json);
    BoneData& FindBone(const std::string& name, const std::string& constraint);
    void ReadPathTimelines(const std::string& name, const rapidjson::Value& timelines,
                           std::vector<std::unique_ptr<ConstraintTimeline>>& out);

    SkeletonData& data;
    float scale;
};

}  // namespace spine
