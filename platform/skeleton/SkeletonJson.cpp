#include "platform/skeleton/SkeletonJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <stdexcept>

#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/SpineExtension.h"

namespace spine {

namespace {

using Json = rapidjson::Value;

// Thrown inside the reader only; readSkeletonData turns it into getError().
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float Number(const Json& object, const char* key, float fallback) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return fallback;
    if (!member->value.IsNumber()) throw ReadError(std::string("\"") + key + "\" is not a number");
    return member->value.GetFloat();
}

std::string Text(const Json& object, const char* key, const std::string& fallback) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd() || member->value.IsNull()) return fallback;
    if (!member->value.IsString()) throw ReadError(std::string("\"") + key + "\" is not a string");
    return member->value.GetString();
}

// The member as the given kind, or null when absent.
const Json* Member(const Json& object, const char* key, bool wantArray) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return nullptr;
    if (wantArray ? !member->value.IsArray() : !member->value.IsObject()) {
        throw ReadError(std::string("\"") + key + "\" is not " +
                        (wantArray ? "an array" : "an object"));
    }
    return &member->value;
}

const Json& ObjectAt(const Json& value, const std::string& what) {
    if (!value.IsObject()) throw ReadError(what + " is not an object");
    return value;
}

Color ReadColor(const Json& object, const char* key, Color fallback) {
    std::string text = Text(object, key, "");
    if (!text.empty() && !fallback.setFromHex(text)) throw ReadError("invalid colour " + text);
    return fallback;
}

std::vector<float> Floats(const Json& object, const char* key) {
    std::vector<float> values;
    if (const Json* array = Member(object, key, true)) {
        for (const Json& item : array->GetArray()) {
            if (!item.IsNumber())
                throw ReadError(std::string("\"") + key + "\" holds a non-number");
            values.push_back(item.GetFloat());
        }
    }
    return values;
}

Curve ReadCurve(const Json& key) {
    auto member = key.FindMember("curve");
    if (member == key.MemberEnd()) return Curve::Linear();
    const Json& curve = member->value;
    if (curve.IsString()) {
        if (std::string(curve.GetString()) == "stepped") return Curve::Stepped();
        throw ReadError(std::string("unknown curve ") + curve.GetString());
    }
    if (curve.IsNumber()) {
        return Curve::Bezier(curve.GetFloat(), Number(key, "c2", 0), Number(key, "c3", 1),
                             Number(key, "c4", 1));
    }
    if (curve.IsArray() && curve.Size() == 4 && curve[0].IsNumber() && curve[1].IsNumber() &&
        curve[2].IsNumber() && curve[3].IsNumber()) {
        return Curve::Bezier(curve[0].GetFloat(), curve[1].GetFloat(), curve[2].GetFloat(),
                             curve[3].GetFloat());
    }
    throw ReadError("malformed curve");
}

TransformMode ReadTransformMode(const std::string& text) {
    if (text == "normal") return TransformMode::Normal;
    if (text == "onlyTranslation") return TransformMode::OnlyTranslation;
    if (text == "noRotationOrReflection") return TransformMode::NoRotationOrReflection;
    if (text == "noScale") return TransformMode::NoScale;
    if (text == "noScaleOrReflection") return TransformMode::NoScaleOrReflection;
    throw ReadError("unknown transform mode " + text);
}

class Reader {
public:
    Reader(Atlas* atlas, float scale) : atlas(atlas), scale(scale) {}

    std::unique_ptr<SkeletonData> Read(const Json& root) {
        if (!root.IsObject()) throw ReadError("the root is not an object");
        data = std::make_unique<SkeletonData>();
        if (const Json* bones = Member(root, "bones", true)) ReadBones(*bones);
        if (const Json* slots = Member(root, "slots", true)) ReadSlots(*slots);
        auto skins = root.FindMember("skins");
        if (skins != root.MemberEnd()) {
            if (!skins->value.IsArray()) throw ReadError("\"skins\" is not an array");
            for (const Json& skin : skins->value.GetArray()) ReadSkin(ObjectAt(skin, "a skin"));
        }
        if (const Json* animations = Member(root, "animations", false)) {
            for (auto& animation : animations->GetObject()) {
                ReadAnimation(animation.name.GetString(),
                              ObjectAt(animation.value, "an animation"));
            }
        }
        return std::move(data);
    }

private:
    void ReadBones(const Json& bones) {
        for (const Json& item : bones.GetArray()) {
            const Json& bone = ObjectAt(item, "a bone");
            auto boneData = std::make_unique<BoneData>();
            boneData->index = static_cast<int>(data->bones.size());
            boneData->name = Text(bone, "name", "");
            if (boneData->name.empty()) throw ReadError("a bone has no name");
            std::string parent = Text(bone, "parent", "");
            if (!parent.empty()) {
                boneData->parent = data->findBone(parent);
                if (!boneData->parent) throw ReadError("parent bone not found: " + parent);
            }
            boneData->length = Number(bone, "length", 0) * scale;
            boneData->x = Number(bone, "x", 0) * scale;
            boneData->y = Number(bone, "y", 0) * scale;
            boneData->rotation = Number(bone, "rotation", 0);
            boneData->scaleX = Number(bone, "scaleX", 1);
            boneData->scaleY = Number(bone, "scaleY", 1);
            boneData->shearX = Number(bone, "shearX", 0);
            boneData->shearY = Number(bone, "shearY", 0);
            boneData->transformMode = ReadTransformMode(Text(bone, "transform", "normal"));
            data->bones.push_back(std::move(boneData));
        }
    }

    void ReadSlots(const Json& slots) {
        for (const Json& item : slots.GetArray()) {
            const Json& slot = ObjectAt(item, "a slot");
            auto slotData = std::make_unique<SlotData>();
            slotData->index = static_cast<int>(data->slots.size());
            slotData->name = Text(slot, "name", "");
            std::string bone = Text(slot, "bone", "");
            slotData->boneData = data->findBone(bone);
            if (!slotData->boneData) throw ReadError("slot bone not found: " + bone);
            slotData->color = ReadColor(slot, "color", Color());
            slotData->attachmentName = Text(slot, "attachment", "");
            data->slots.push_back(std::move(slotData));
        }
    }

    void ReadSkin(const Json& skinJson) {
        auto skin = std::make_unique<Skin>(Text(skinJson, "name", ""));
        if (const Json* slots = Member(skinJson, "attachments", false)) {
            for (auto& slotEntry : slots->GetObject()) {
                int slotIndex = SlotIndex(slotEntry.name.GetString());
                for (auto& entry : ObjectAt(slotEntry.value, "a skin slot").GetObject()) {
                    std::string name = entry.name.GetString();
                    skin->setAttachment(slotIndex, name,
                                        ReadAttachment(ObjectAt(entry.value, name), name));
                }
            }
        }
        if (skin->getName() == "default") data->defaultSkin = skin.get();
        data->skins.push_back(std::move(skin));
    }

    std::unique_ptr<Attachment> ReadAttachment(const Json& json, const std::string& key) {
        std::string name = Text(json, "name", key);
        std::string path = Text(json, "path", name);
        std::string type = Text(json, "type", "region");
        if (type == "region") return ReadRegion(json, name, path);
        if (type == "mesh") return ReadMesh(json, name, path);
        if (type == "boundingbox")
            return std::make_unique<Attachment>(name, AttachmentType::BoundingBox);
        if (type == "path") return std::make_unique<Attachment>(name, AttachmentType::Path);
        if (type == "point") return std::make_unique<Attachment>(name, AttachmentType::Point);
        if (type == "clipping") return std::make_unique<Attachment>(name, AttachmentType::Clipping);
        throw ReadError("unsupported attachment type " + type + " (" + name + ")");
    }

    AtlasRegion* FindRegion(const std::string& path, const std::string& name) {
        AtlasRegion* region = atlas ? atlas->findRegion(path) : nullptr;
        if (!region) throw ReadError("region not found in atlas: " + path + " (" + name + ")");
        return region;
    }

    std::unique_ptr<Attachment> ReadRegion(const Json& json, const std::string& name,
                                           const std::string& path) {
        auto region = std::make_unique<RegionAttachment>(name);
        region->x = Number(json, "x", 0) * scale;
        region->y = Number(json, "y", 0) * scale;
        region->scaleX = Number(json, "scaleX", 1);
        region->scaleY = Number(json, "scaleY", 1);
        region->rotation = Number(json, "rotation", 0);
        region->width = Number(json, "width", 32) * scale;
        region->height = Number(json, "height", 32) * scale;
        region->color = ReadColor(json, "color", Color());
        region->setRegion(FindRegion(path, name));
        region->updateOffset();
        return region;
    }

    std::unique_ptr<Attachment> ReadMesh(const Json& json, const std::string& name,
                                         const std::string& path) {
        auto mesh = std::make_unique<MeshAttachment>(name);
        mesh->color = ReadColor(json, "color", Color());
        mesh->regionUVs = Floats(json, "uvs");
        if (mesh->regionUVs.size() % 2 != 0) throw ReadError("odd uv count in mesh " + name);
        size_t vertexCount = mesh->regionUVs.size() / 2;
        mesh->worldVerticesLength = vertexCount * 2;
        std::vector<float> vertices = Floats(json, "vertices");
        if (vertices.size() == mesh->regionUVs.size()) {
            for (float& value : vertices) value *= scale;
            mesh->vertices = std::move(vertices);
        } else {
            ReadWeights(vertices, vertexCount, *mesh);
        }
        for (float index : Floats(json, "triangles")) {
            if (index < 0 || index >= vertexCount || index != static_cast<unsigned short>(index)) {
                throw ReadError("triangle index out of range in mesh " + name);
            }
            mesh->triangles.push_back(static_cast<unsigned short>(index));
        }
        if (mesh->triangles.size() % 3 != 0) throw ReadError("partial triangle in mesh " + name);
        mesh->setRegion(FindRegion(path, name));
        return mesh;
    }

    // Weighted vertices: per vertex a bone count n, then n times (bone index, x, y, weight).
    void ReadWeights(const std::vector<float>& values, size_t vertexCount, MeshAttachment& mesh) {
        size_t cursor = 0;
        auto malformed = [&] {
            return ReadError("malformed weighted vertices in mesh " + mesh.getName());
        };
        for (size_t v = 0; v < vertexCount; ++v) {
            if (cursor >= values.size()) throw malformed();
            float influences = values[cursor++];
            if (influences < 0 || cursor + influences * 4 > values.size()) throw malformed();
            mesh.bones.push_back(static_cast<int>(influences));
            for (int i = 0; i < static_cast<int>(influences); ++i, cursor += 4) {
                float bone = values[cursor];
                if (bone < 0 || bone >= data->bones.size()) throw malformed();
                mesh.bones.push_back(static_cast<int>(bone));
                mesh.vertices.push_back(values[cursor + 1] * scale);
                mesh.vertices.push_back(values[cursor + 2] * scale);
                mesh.vertices.push_back(values[cursor + 3]);
            }
        }
        if (cursor != values.size()) throw malformed();
    }

    int SlotIndex(const std::string& name) {
        SlotData* slot = data->findSlot(name);
        if (!slot) throw ReadError("slot not found: " + name);
        return slot->index;
    }

    int BoneIndex(const std::string& name) {
        BoneData* bone = data->findBone(name);
        if (!bone) throw ReadError("bone not found: " + name);
        return bone->index;
    }

    // Reads the keys of one timeline; read fills the values of a key.
    template <typename ReadValues>
    void ReadKeys(const Json& keys, ReadValues read) {
        if (!keys.IsArray()) throw ReadError("timeline keys are not an array");
        float last = 0;
        for (const Json& item : keys.GetArray()) {
            const Json& key = ObjectAt(item, "a key");
            float time = Number(key, "time", 0);
            if (time < last) throw ReadError("keys out of time order");
            last = time;
            read(key, time);
        }
    }

    void ReadBoneTimelines(const std::string& boneName, const Json& timelines,
                           std::vector<Timeline>& out) {
        int bone = BoneIndex(boneName);
        for (auto& entry : timelines.GetObject()) {
            std::string type = entry.name.GetString();
            Timeline::Kind kind;
            float fallback = 0, keyScale = 1;
            const char* first = "x";
            const char* second = "y";
            if (type == "rotate") {
                kind = Timeline::Kind::Rotate;
                first = "angle";
                second = nullptr;
            } else if (type == "translate") {
                kind = Timeline::Kind::Translate;
                keyScale = scale;
            } else if (type == "scale") {
                kind = Timeline::Kind::Scale;
                fallback = 1;
            } else if (type == "shear") {
                kind = Timeline::Kind::Shear;
            } else {
                throw ReadError("unknown bone timeline " + type);
            }
            Timeline timeline(kind, bone);
            ReadKeys(entry.value, [&](const Json& key, float time) {
                float values[2] = {Number(key, first, fallback) * keyScale,
                                   second ? Number(key, second, fallback) * keyScale : 0};
                timeline.addFrame(time, values, ReadCurve(key));
            });
            out.push_back(std::move(timeline));
        }
    }

    void ReadSlotTimelines(const std::string& slotName, const Json& timelines,
                           std::vector<Timeline>& out) {
        int slot = SlotIndex(slotName);
        for (auto& entry : timelines.GetObject()) {
            std::string type = entry.name.GetString();
            if (type == "attachment") {
                Timeline timeline(Timeline::Kind::Attachment, slot);
                ReadKeys(entry.value, [&](const Json& key, float time) {
                    timeline.addAttachmentFrame(time, Text(key, "name", ""));
                });
                out.push_back(std::move(timeline));
            } else if (type == "color") {
                Timeline timeline(Timeline::Kind::Color, slot);
                ReadKeys(entry.value, [&](const Json& key, float time) {
                    Color color = ReadColor(key, "color", Color());
                    float values[4] = {color.r, color.g, color.b, color.a};
                    timeline.addFrame(time, values, ReadCurve(key));
                });
                out.push_back(std::move(timeline));
            }
            // Two-colour (dark) keys are not used by this runtime.
        }
    }

    // A draw-order key lists moved slots with how far each moves; the others keep their order.
    std::vector<int> ReadDrawOrder(const Json& key) {
        const Json* offsets = Member(key, "offsets", true);
        if (!offsets) return {};
        int slotCount = static_cast<int>(data->slots.size());
        std::vector<int> order(slotCount, -1);
        std::vector<int> unchanged;
        int original = 0;
        for (const Json& item : offsets->GetArray()) {
            const Json& offset = ObjectAt(item, "a draw-order offset");
            int slot = SlotIndex(Text(offset, "slot", ""));
            if (slot < original) throw ReadError("draw-order offsets out of slot order");
            while (original != slot) unchanged.push_back(original++);
            int target = original + static_cast<int>(Number(offset, "offset", 0));
            if (target < 0 || target >= slotCount || order[target] != -1) {
                throw ReadError("draw-order offset out of range");
            }
            order[target] = original++;
        }
        while (original < slotCount) unchanged.push_back(original++);
        for (int i = slotCount - 1; i >= 0; --i) {
            if (order[i] != -1) continue;
            if (unchanged.empty()) throw ReadError("malformed draw-order key");
            order[i] = unchanged.back();
            unchanged.pop_back();
        }
        return order;
    }

    void ReadAnimation(const std::string& name, const Json& json) {
        std::vector<Timeline> timelines;
        if (const Json* bones = Member(json, "bones", false)) {
            for (auto& bone : bones->GetObject()) {
                ReadBoneTimelines(bone.name.GetString(), ObjectAt(bone.value, "bone timelines"),
                                  timelines);
            }
        }
        if (const Json* slots = Member(json, "slots", false)) {
            for (auto& slot : slots->GetObject()) {
                ReadSlotTimelines(slot.name.GetString(), ObjectAt(slot.value, "slot timelines"),
                                  timelines);
            }
        }
        const Json* drawOrder = Member(json, "drawOrder", true);
        if (!drawOrder) drawOrder = Member(json, "draworder", true);
        if (drawOrder) {
            Timeline timeline(Timeline::Kind::DrawOrder, 0);
            ReadKeys(*drawOrder, [&](const Json& key, float time) {
                timeline.addDrawOrderFrame(time, ReadDrawOrder(key));
            });
            timelines.push_back(std::move(timeline));
        }
        data->animations.push_back(std::make_unique<Animation>(name, std::move(timelines)));
    }

    Atlas* atlas;
    float scale;
    std::unique_ptr<SkeletonData> data;
};

}  // namespace

SkeletonData* SkeletonJson::readSkeletonDataFile(const String& path) {
    std::string text;
    if (!extension().readFile(path, text)) {
        error = "cannot read the skeleton file";
        return nullptr;
    }
    return readSkeletonData(text);
}

SkeletonData* SkeletonJson::readSkeletonData(const std::string& json) {
    error.clear();
    rapidjson::Document document;
    document.Parse(json.c_str(), json.size());
    if (document.HasParseError()) {
        error = std::string("invalid JSON at offset ") + std::to_string(document.GetErrorOffset()) +
                ": " + rapidjson::GetParseError_En(document.GetParseError());
        return nullptr;
    }
    try {
        return Reader(atlas, scale).Read(document).release();
    } catch (const ReadError& failure) {
        error = failure.what();
        return nullptr;
    }
}

}  // namespace spine
