/*
 * Turns a parsed JSON document into SkeletonData: bones, slots, constraints, skins with their
 * attachments, events and animations. Reader fills the data in a fixed order because each stage
 * looks up, by name, what earlier stages made. Linked meshes are recorded while skins are read and
 * joined to their parents once every skin exists. Any problem throws ReadError, which
 * readSkeletonData turns into the error text and a null result, discarding the partly built data.
 * Positions, lengths and deform offsets are multiplied by scale; angles, scale factors and shears
 * are not.
 */
#include "platform/skeleton/SkeletonJson.h"

#include <algorithm>
#include <limits>

#include "platform/json/JsonParser.h"
#include "platform/skeleton/ClippingAttachment.h"
#include "platform/skeleton/ConstraintJson.h"
#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "platform/skeleton/SkeletonJsonFields.h"
#include "platform/skeleton/SpineExtension.h"

namespace spine {

namespace {

using namespace jsonfields;

// A mesh's triangles index its vertices in 16 bits.
constexpr size_t kMaxMeshVertices = std::numeric_limits<unsigned short>::max() + 1;
// A clipping polygon is split into triangles every frame, at a cost growing with the cube of its
// vertex count in the worst case; artists' polygons have a handful of vertices.
constexpr int kMaxClippingVertices = 256;

// An unknown name fails the whole read instead of falling back to normal.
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
        // Slots look up bones, skins look up constraints, linked meshes need every skin, and
        // animation keys look up events and skins, so this order must be kept.
        if (const Json* bones = Member(root, "bones", true)) ReadBones(*bones);
        if (const Json* slots = Member(root, "slots", true)) ReadSlots(*slots);
        ConstraintJson(*data, scale).readConstraints(root);
        auto skins = root.FindMember("skins");
        if (skins != root.MemberEnd()) {
            if (!skins->value.IsArray()) throw ReadError("\"skins\" is not an array");
            for (const Json& skin : skins->value.GetArray()) ReadSkin(ObjectAt(skin, "a skin"));
        }
        LinkMeshes();
        if (const Json* events = Member(root, "events", false)) ReadEvents(*events);
        if (const Json* animations = Member(root, "animations", false)) {
            for (auto& animation : animations->GetObject()) {
                ReadAnimation(animation.name.GetString(),
                              ObjectAt(animation.value, "an animation"));
            }
        }
        // data is a member, so it must be moved out explicitly; the Reader keeps nothing after
        // this.
        return std::move(data);
    }

private:
    void ReadBones(const Json& bones) {
        for (const Json& item : bones.GetArray()) {
            const Json& bone = ObjectAt(item, "a bone");
            auto boneData = std::make_unique<BoneData>();
            // Each index is the bone's position in the data, which Skeleton uses to index its own
            // bone vector.
            boneData->index = static_cast<int>(data->bones.size());
            boneData->name = Text(bone, "name", "");
            if (boneData->name.empty()) throw ReadError("a bone has no name");
            std::string parent = Text(bone, "parent", "");
            if (!parent.empty()) {
                // findBone only sees bones read so far, so a parent listed later, or a bone naming
                // itself, throws; this keeps parents before children.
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
            boneData->skinRequired = Flag(bone, "skin", false);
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
            // Bone names are never empty, so a slot without "bone" is not found and throws.
            slotData->boneData = data->findBone(bone);
            if (!slotData->boneData) throw ReadError("slot bone not found: " + bone);
            slotData->color = ReadColor(slot, "color", Color());
            slotData->attachmentName = Text(slot, "attachment", "");
            ReadSlotLook(slot, *slotData);
            data->slots.push_back(std::move(slotData));
        }
    }

    void ReadSkin(const Json& skinJson) {
        // A skin without "name" gets the empty name, which Skeleton::setSkin can never select.
        auto skin = std::make_unique<Skin>(Text(skinJson, "name", ""));
        if (const Json* slots = Member(skinJson, "attachments", false)) {
            for (auto& slotEntry : slots->GetObject()) {
                int slotIndex = SlotIndex(slotEntry.name.GetString());
                for (auto& entry : ObjectAt(slotEntry.value, "a skin slot").GetObject()) {
                    std::string name = entry.name.GetString();
                    // A second entry would destroy the first, which a linked mesh may still name.
                    if (skin->getAttachment(slotIndex, name)) {
                        throw ReadError("skin " + skin->getName() + " lists attachment " + name +
                                        " of slot " + slotEntry.name.GetString() + " twice");
                    }
                    skin->setAttachment(
                        slotIndex, name,
                        ReadAttachment(ObjectAt(entry.value, name), name, slotIndex));
                }
            }
        }
        ReadSkinBonesAndConstraints(skinJson, *skin);
        // If two skins are named "default", the later one becomes the default skin.
        if (skin->getName() == "default") data->defaultSkin = skin.get();
        data->skins.push_back(std::move(skin));
    }

    // The names in one of a skin's lists ("bones", "ik", "transform", "path"), each found by find.
    template <class Found, class Find>
    void ReadSkinList(const Json& skinJson, const char* list, const Skin& skin, Find find,
                      std::vector<const Found*>& out) {
        // Each name must be a string naming an existing part; anything else throws with the list's
        // name.
        const Json* names = Member(skinJson, list, true);
        if (!names) return;
        for (const Json& name : names->GetArray()) {
            const Found* found = name.IsString() ? find(name.GetString()) : nullptr;
            if (!found) {
                throw ReadError("skin " + skin.getName() + ": " + list + " entry not found: " +
                                (name.IsString() ? name.GetString() : "(not a name)"));
            }
            out.push_back(found);
        }
    }

    void ReadSkinBonesAndConstraints(const Json& skinJson, Skin& skin) {
        const SkeletonData& skeleton = *data;
        // The three kinds of constraint all go into one list; Skeleton::UpdateActiveParts searches
        // it by data pointer.
        ReadSkinList<BoneData>(
            skinJson, "bones", skin,
            [&](const std::string& name) { return skeleton.findBone(name); }, skin.bones);
        ReadSkinList<ConstraintData>(
            skinJson, "ik", skin,
            [&](const std::string& name) { return skeleton.findIkConstraint(name); },
            skin.constraints);
        ReadSkinList<ConstraintData>(
            skinJson, "transform", skin,
            [&](const std::string& name) { return skeleton.findTransformConstraint(name); },
            skin.constraints);
        ReadSkinList<ConstraintData>(
            skinJson, "path", skin,
            [&](const std::string& name) { return skeleton.findPathConstraint(name); },
            skin.constraints);
    }

    std::unique_ptr<Attachment> ReadAttachment(const Json& json, const std::string& key,
                                               int slotIndex) {
        // The name defaults to the skin key and the atlas path defaults to the name, so a bare
        // entry uses its key for both.
        std::string name = Text(json, "name", key);
        std::string path = Text(json, "path", name);
        std::string type = Text(json, "type", "region");
        if (type == "region") return ReadRegion(json, name, path);
        if (type == "mesh") return ReadMesh(json, name, path);
        // Bounding boxes and points read nothing beyond their name here.
        if (type == "boundingbox")
            return std::make_unique<Attachment>(name, AttachmentType::BoundingBox);
        if (type == "path") return ConstraintJson(*data, scale).readPath(json, name);
        if (type == "point") return std::make_unique<Attachment>(name, AttachmentType::Point);
        if (type == "clipping") return ReadClipping(json, name);
        if (type == "linkedmesh") return ReadLinkedMesh(json, name, path, slotIndex);
        throw ReadError("unsupported attachment type " + type + " (" + name + ")");
    }

    AtlasRegion* FindRegion(const std::string& path, const std::string& name) {
        // Without an atlas every lookup fails, so any textured attachment throws.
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
        // A region without a size defaults to 32 by 32 before scaling.
        region->width = Number(json, "width", 32) * scale;
        region->height = Number(json, "height", 32) * scale;
        region->color = ReadColor(json, "color", Color());
        // The region must be set before updateOffset, which uses it.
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
        // Two UV floats per vertex. The limit is 65536, so the highest vertex index, 65535, still
        // fits an unsigned short.
        const size_t vertexCount = mesh->regionUVs.size() / 2;
        if (vertexCount > kMaxMeshVertices) {
            throw ReadError("mesh " + name + " has more vertices than 16-bit indices reach");
        }
        ReadVertices(json, vertexCount, data->bones.size(), scale, "mesh", *mesh);
        const int lastVertex = static_cast<int>(vertexCount) - 1;
        if (const Json* triangles = Member(json, "triangles", true)) {
            for (const Json& index : triangles->GetArray()) {
                // Each index is checked against 0..vertexCount-1 before it is narrowed.
                mesh->triangles.push_back(static_cast<unsigned short>(
                    Whole(index, 0, lastVertex, "a triangle index in mesh " + name)));
            }
        }
        // Indices come in threes; seven indices, for example, throw.
        if (mesh->triangles.size() % 3 != 0) throw ReadError("partial triangle in mesh " + name);
        mesh->setRegion(FindRegion(path, name));
        return mesh;
    }

    // The slot's two-colour tint and blend mode.
    void ReadSlotLook(const Json& slot, SlotData& slotData) {
        std::string dark = Text(slot, "dark", "");
        if (!dark.empty()) {
            // Exactly six characters that setFromHex accepts; anything else throws.
            if (dark.size() != 6 || !slotData.darkColor.setFromHex(dark)) {
                throw ReadError("invalid dark colour " + dark);
            }
            slotData.hasDarkColor = true;
        }
        std::string blend = Text(slot, "blend", "normal");
        if (blend == "normal") {
            slotData.blendMode = BlendMode::Normal;
        } else if (blend == "additive") {
            slotData.blendMode = BlendMode::Additive;
        } else if (blend == "multiply") {
            slotData.blendMode = BlendMode::Multiply;
        } else if (blend == "screen") {
            slotData.blendMode = BlendMode::Screen;
        } else {
            throw ReadError("unknown blend mode " + blend);
        }
    }

    std::unique_ptr<Attachment> ReadClipping(const Json& json, const std::string& name) {
        auto clipping = std::make_unique<ClippingAttachment>(name);
        std::string end = Text(json, "end", "");
        // The end slot is found by name; an unknown name throws through SlotIndex.
        if (!end.empty()) clipping->setEndSlot(data->slots[SlotIndex(end)].get());
        auto count = json.FindMember("vertexCount");
        if (count == json.MemberEnd()) throw ReadError("clipping " + name + " has no vertexCount");
        // vertexCount is required and must be 0 to 256, which bounds the cost of splitting the
        // polygon into triangles each frame.
        ReadVertices(
            json,
            Whole(count->value, 0, kMaxClippingVertices, "the vertex count of clipping " + name),
            data->bones.size(), scale, "clipping", *clipping);
        return clipping;
    }

    // The geometry comes from the parent once every skin is read: the parent may be in a later
    // skin.
    std::unique_ptr<Attachment> ReadLinkedMesh(const Json& json, const std::string& name,
                                               const std::string& path, int slotIndex) {
        auto mesh = std::make_unique<MeshAttachment>(name);
        mesh->color = ReadColor(json, "color", Color());
        mesh->setRegion(FindRegion(path, name));
        // The parent is looked up in the same slot of the named skin, which defaults to "default";
        // deform inheritance defaults to true.
        std::string parent = Text(json, "parent", "");
        if (parent.empty()) throw ReadError("linked mesh " + name + " has no parent");
        // The raw pointer stays valid because the skin owns the attachment until the data is
        // destroyed.
        links.push_back({mesh.get(), Text(json, "skin", "default"), slotIndex, parent,
                         Flag(json, "deform", true)});
        return mesh;
    }

    void LinkMeshes() {
        for (const PendingLink& link : links) {
            const std::string what = "linked mesh " + link.mesh->getName();
            Skin* skin = data->findSkin(link.skinName);
            if (!skin) throw ReadError(what + ": skin not found: " + link.skinName);
            Attachment* parent = skin->getAttachment(link.slotIndex, link.parentName);
            // The parent must exist in that skin and slot and be a mesh; a bounding box of that
            // name, for example, throws.
            if (!parent || parent->getType() != AttachmentType::Mesh) {
                throw ReadError(what + ": parent mesh not found: " + link.parentName);
            }
            // A parent that is itself waiting in links has no geometry to give, so chains of
            // linked meshes are refused.
            auto isLinked = [parent](const PendingLink& other) { return other.mesh == parent; };
            if (std::any_of(links.begin(), links.end(), isLinked)) {
                throw ReadError(what + ": parent is itself a linked mesh");
            }
            link.mesh->linkTo(static_cast<const MeshAttachment&>(*parent), link.inheritDeform);
        }
        // Cleared so the pointers are not kept once the meshes are linked.
        links.clear();
    }

    void ReadEvents(const Json& events) {
        for (auto& entry : events.GetObject()) {
            const Json& json = ObjectAt(entry.value, "an event");
            auto event = std::make_unique<EventData>();
            // Events are keyed by their name in the "events" object.
            event->name = entry.name.GetString();
            event->intValue = Integer(json, "int", 0);
            event->floatValue = Number(json, "float", 0);
            event->stringValue = Text(json, "string", "");
            event->audioPath = Text(json, "audio", "");
            event->volume = Number(json, "volume", 1);
            event->balance = Number(json, "balance", 0);
            data->events.push_back(std::move(event));
        }
    }

    int Integer(const Json& object, const char* key, int fallback) {
        auto member = object.FindMember(key);
        if (member == object.MemberEnd()) return fallback;
        // A present value must be a whole number within int's range; a missing one gives the
        // fallback.
        return Whole(member->value, std::numeric_limits<int>::min(),
                     std::numeric_limits<int>::max(), std::string("\"") + key + "\"");
    }

    EventTimeline ReadEventKeys(const Json& keys) {
        EventTimeline timeline;
        ReadKeys(keys, [&](const Json& key, float time) {
            std::string name = Text(key, "name", "");
            // Events must be read before animations for this lookup to succeed.
            EventData* eventData = data->findEvent(name);
            if (!eventData) throw ReadError("event not found: " + name);
            // Each key starts from its event's defaults and overrides only the fields it gives;
            // the audio path always comes from the event data.
            Event event(*eventData);
            event.time = time;
            event.intValue = Integer(key, "int", eventData->intValue);
            event.floatValue = Number(key, "float", eventData->floatValue);
            event.stringValue = Text(key, "string", eventData->stringValue);
            event.volume = Number(key, "volume", eventData->volume);
            event.balance = Number(key, "balance", eventData->balance);
            timeline.addEvent(std::move(event));
        });
        return timeline;
    }

    // Deform keys by skin, slot and attachment; each key holds offsets from "offset" on, the
    // rest of the attachment's vertices staying where they are.
    void ReadDeforms(const Json& skins, Animation& animation) {
        for (auto& skinEntry : skins.GetObject()) {
            Skin* skin = data->findSkin(skinEntry.name.GetString());
            if (!skin)
                throw ReadError(std::string("deform skin not found: ") +
                                skinEntry.name.GetString());
            for (auto& slotEntry : ObjectAt(skinEntry.value, "deform slots").GetObject()) {
                int slot = SlotIndex(slotEntry.name.GetString());
                for (auto& entry : ObjectAt(slotEntry.value, "deform attachments").GetObject()) {
                    animation.addDeformTimeline(
                        ReadDeformKeys(*skin, slot, entry.name.GetString(), entry.value));
                }
            }
        }
    }

    DeformTimeline ReadDeformKeys(const Skin& skin, int slot, const std::string& name,
                                  const Json& keys) {
        // The cast yields null for attachments without vertices, so deforming a region, for
        // example, throws like a missing attachment.
        const auto* attachment =
            dynamic_cast<const VertexAttachment*>(skin.getAttachment(slot, name));
        if (!attachment) throw ReadError("deformed attachment not found: " + name);
        const size_t length = attachment->getDeformLength();
        DeformTimeline timeline(slot, *attachment);
        ReadKeys(keys, [&](const Json& key, float time) {
            std::vector<float> offsets(length, 0.0f);
            std::vector<float> values = Floats(key, "vertices");
            const int start = Integer(key, "offset", 0);
            // Example: with 8 deform values, offset 2 and 4 values fill entries 2 to 5, and the
            // rest stay 0; offset 6 with 4 values reaches 10 and throws.
            if (start < 0 || static_cast<size_t>(start) + values.size() > length) {
                throw ReadError("deform key of " + name + " runs past its vertices");
            }
            for (size_t i = 0; i < values.size(); ++i) offsets[start + i] = values[i] * scale;
            timeline.addFrame(time, std::move(offsets), ReadCurve(key));
        });
        return timeline;
    }

    // Keys of a light colour (RRGGBBAA) and a dark colour (RRGGBB).
    Timeline ReadTwoColorKeys(int slot, const Json& keys) {
        Timeline timeline(Timeline::Kind::TwoColor, slot);
        ReadKeys(keys, [&](const Json& key, float time) {
            Color light = ReadColor(key, "light", Color());
            // A missing dark colour is opaque black. Only its red, green and blue go into the
            // frame, making seven values.
            Color dark = ReadColor(key, "dark", Color{0, 0, 0, 1});
            float values[7] = {light.r, light.g, light.b, light.a, dark.r, dark.g, dark.b};
            timeline.addFrame(time, values, ReadCurve(key));
        });
        return timeline;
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

    void ReadBoneTimelines(const std::string& boneName, const Json& timelines,
                           std::vector<Timeline>& out) {
        int bone = BoneIndex(boneName);
        for (auto& entry : timelines.GetObject()) {
            std::string type = entry.name.GetString();
            Timeline::Kind kind;
            // Missing values default to 0, except for scale, which defaults to 1. Only translation
            // is multiplied by scale.
            float fallback = 0, keyScale = 1;
            const char* first = "x";
            const char* second = "y";
            if (type == "rotate") {
                kind = Timeline::Kind::Rotate;
                // Rotation keys have a single "angle" value; the second value is stored as 0.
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
                // Example: a scale key with only "x": 2 stores {2, 1}.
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
            } else if (type == "twoColor") {
                out.push_back(ReadTwoColorKeys(slot, entry.value));
            } else {
                throw ReadError("unknown slot timeline " + type);
            }
        }
    }

    // A draw-order key lists moved slots with how far each moves; the others keep their order.
    std::vector<int> ReadDrawOrder(const Json& key) {
        const Json* offsets = Member(key, "offsets", true);
        // With no offsets the key returns an empty list, and setDrawOrder treats a list of the
        // wrong length as the setup order.
        if (!offsets) return {};
        int slotCount = static_cast<int>(data->slots.size());
        // order[i] is the slot drawn at position i; -1 marks positions not yet filled.
        std::vector<int> order(slotCount, -1);
        std::vector<int> unchanged;
        int original = 0;
        for (const Json& item : offsets->GetArray()) {
            const Json& offset = ObjectAt(item, "a draw-order offset");
            int slot = SlotIndex(Text(offset, "slot", ""));
            // Offsets must name slots in rising order. Naming one slot twice also fails here,
            // because original has already passed it.
            if (slot < original) throw ReadError("draw-order offsets out of slot order");
            while (original != slot) unchanged.push_back(original++);
            auto shift = offset.FindMember("offset");
            // Whole keeps the target between 0 and slotCount-1, so order is never indexed out of
            // range.
            const int target =
                shift == offset.MemberEnd()
                    ? original
                    : original + Whole(shift->value, -original, slotCount - 1 - original,
                                       "a draw-order offset");
            if (order[target] != -1) throw ReadError("two slots drawn in one place");
            order[target] = original++;
        }
        while (original < slotCount) unchanged.push_back(original++);
        // Unmoved slots fill the free positions from the back, keeping their relative order.
        // Example: 4 slots and slot 1 moved by 2 give order[3] = 1, and slots 0, 2 and 3 fill
        // positions 0, 1 and 2, so the result is {0, 2, 3, 1}.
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
        // Both spellings are accepted; "drawOrder" wins when both are present.
        if (!drawOrder) drawOrder = Member(json, "draworder", true);
        if (drawOrder) {
            Timeline timeline(Timeline::Kind::DrawOrder, 0);
            ReadKeys(*drawOrder, [&](const Json& key, float time) {
                timeline.addDrawOrderFrame(time, ReadDrawOrder(key));
            });
            timelines.push_back(std::move(timeline));
        }
        auto animation = std::make_unique<Animation>(
            name, std::move(timelines), ConstraintJson(*data, scale).readTimelines(json));
        // Deform keys look up skins, which are all read by now, and are added to the animation
        // after it is built.
        if (const Json* deform = Member(json, "deform", false)) ReadDeforms(*deform, *animation);
        if (const Json* events = Member(json, "events", true)) {
            animation->setEventTimeline(ReadEventKeys(*events));
        }
        data->animations.push_back(std::move(animation));
    }

    // A linked mesh waiting for its parent's geometry.
    struct PendingLink {
        MeshAttachment* mesh;
        std::string skinName;
        int slotIndex;
        std::string parentName;
        bool inheritDeform;
    };

    Atlas* atlas;
    float scale;
    std::unique_ptr<SkeletonData> data;
    std::vector<PendingLink> links;
};

}  // namespace

SkeletonData* SkeletonJson::readSkeletonDataFile(const String& path) {
    std::string text;
    // A file that cannot be read reports an error and yields null without parsing.
    if (!extension().readFile(path, text)) {
        error = "cannot read the skeleton file";
        return nullptr;
    }
    return readSkeletonData(text);
}

SkeletonData* SkeletonJson::readSkeletonData(const std::string& json) {
    // Cleared first so a stale message never accompanies a later success.
    error.clear();
    rapidjson::Document document;
    if (!ParseJson(json, document, error)) return nullptr;
    try {
        // release() hands ownership to the caller. Only ReadError is caught; other exceptions
        // propagate.
        return Reader(atlas, scale).Read(document).release();
    } catch (const ReadError& failure) {
        error = failure.what();
        return nullptr;
    }
}

}  // namespace spine
