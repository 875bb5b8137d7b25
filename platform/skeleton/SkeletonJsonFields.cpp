/*
 * Turns members of a parsed JSON skeleton file into floats, whole numbers, text, flags, colours,
 * curves and vertex lists. A value of the wrong kind or out of range throws ReadError, naming the
 * key or a description. Number, Text and Flag return their fallback when the key is absent.
 * Floats, ReadCurve and the vertex readers build on FloatOf and Whole. ReadVertices tells plain
 * from weighted vertex data by the array length and fills the attachment's vertices and bones.
 */
#include "platform/skeleton/SkeletonJsonFields.h"

#include "platform/json/BoundedNumber.h"

namespace spine {
namespace jsonfields {

// The value as a float; what is no number, or too large for a float, is refused.
float FloatOf(const Json& value, const char* key) {
    if (!value.IsNumber()) throw ReadError(std::string("\"") + key + "\" is not a number");
    const auto number = FloatValue(value);
    if (!number) throw ReadError(std::string("\"") + key + "\" is out of range");
    return *number;
}

// An absent key gives the fallback, but a key that is present with the wrong kind throws instead
// of falling back.
float Number(const Json& object, const char* key, float fallback) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return fallback;
    return FloatOf(member->value, key);
}

// A count, index or offset: a whole number inside [lowest, highest].
int Whole(const Json& value, int lowest, int highest, const std::string& what) {
    // A value BoundedInteger rejects is reported as out of range, whatever the reason.
    const auto whole = BoundedInteger(value, lowest, highest);
    if (!whole) throw ReadError(what + " is out of range");
    return static_cast<int>(*whole);
}

std::string Text(const Json& object, const char* key, const std::string& fallback) {
    auto member = object.FindMember(key);
    // A null value counts as absent.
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
    // setFromHex works on the copy in fallback, so an absent or empty key returns fallback
    // unchanged, and a string setFromHex rejects throws.
    if (!text.empty() && !fallback.setFromHex(text)) throw ReadError("invalid colour " + text);
    return fallback;
}

std::vector<float> Floats(const Json& object, const char* key) {
    std::vector<float> values;
    // An absent key yields an empty vector, and every item must be a number.
    if (const Json* array = Member(object, key, true)) {
        for (const Json& item : array->GetArray()) {
            values.push_back(FloatOf(item, key));
        }
    }
    return values;
}

Curve ReadCurve(const Json& key) {
    auto member = key.FindMember("curve");
    // A key with no curve eases linearly.
    if (member == key.MemberEnd()) return Curve::Linear();
    const Json& curve = member->value;
    if (curve.IsString()) {
        if (std::string(curve.GetString()) == "stepped") return Curve::Stepped();
        throw ReadError(std::string("unknown curve ") + curve.GetString());
    }
    // In the single-number form, curve holds the first control value and c2, c3 and c4 sit beside
    // it in the key, defaulting to 0, 1 and 1.
    if (curve.IsNumber()) {
        return Curve::Bezier(FloatOf(curve, "curve"), Number(key, "c2", 0), Number(key, "c3", 1),
                             Number(key, "c4", 1));
    }
    // In the array form, all four control values come from one array; any other shape falls
    // through to the malformed-curve error.
    if (curve.IsArray() && curve.Size() == 4 && curve[0].IsNumber() && curve[1].IsNumber() &&
        curve[2].IsNumber() && curve[3].IsNumber()) {
        return Curve::Bezier(FloatOf(curve[0], "curve"), FloatOf(curve[1], "curve"),
                             FloatOf(curve[2], "curve"), FloatOf(curve[3], "curve"));
    }
    throw ReadError("malformed curve");
}

bool Flag(const Json& object, const char* key, bool fallback) {
    auto member = object.FindMember(key);
    if (member == object.MemberEnd()) return fallback;
    if (!member->value.IsBool())
        throw ReadError(std::string("\"") + key + "\" is not true or false");
    return member->value.GetBool();
}

namespace {

// Weighted vertices: per vertex a bone count n, then n times (bone index, x, y, weight).
void ReadWeights(const Json* values, size_t vertexCount, size_t boneCount, float scale,
                 const std::string& kind, VertexAttachment& attachment) {
    const std::string what = "weighted vertices of " + kind + " " + attachment.getName();
    const rapidjson::SizeType size = values ? values->Size() : 0;
    const int lastBone = static_cast<int>(boneCount) - 1;
    rapidjson::SizeType cursor = 0;
    for (size_t v = 0; v < vertexCount; ++v) {
        // Each vertex needs at least its bone count. With no values array, size is 0, so a nonzero
        // vertexCount fails here before values is dereferenced.
        if (cursor >= size) throw ReadError(what + " end early");
        // This counts the whole four-value groups left after the count. For example, size 9 at
        // cursor 0 gives (9-0-1)/4 = 2, so a count above 2 is refused and cursor + 3 stays below
        // size.
        const int left = static_cast<int>((size - cursor - 1) / 4);
        const int influences = Whole((*values)[cursor++], 0, left, what + ": a bone count");
        // bones gets the count, then each bone index, so two influences store 2, b0, b1.
        attachment.bones.push_back(influences);
        for (int i = 0; i < influences; ++i, cursor += 4) {
            attachment.bones.push_back(Whole((*values)[cursor], 0, lastBone, what + ": a bone"));
            // x and y are scaled but the weight at cursor + 3 is not.
            attachment.vertices.push_back(FloatOf((*values)[cursor + 1], "vertices") * scale);
            attachment.vertices.push_back(FloatOf((*values)[cursor + 2], "vertices") * scale);
            attachment.vertices.push_back(FloatOf((*values)[cursor + 3], "vertices"));
        }
    }
    if (cursor != size) throw ReadError(what + " hold values no vertex uses");
}

}  // namespace

void ReadVertices(const Json& json, size_t vertexCount, size_t boneCount, float scale,
                  const std::string& kind, VertexAttachment& attachment) {
    // This sets two world coordinates per vertex, whether the data is weighted or not.
    attachment.worldVerticesLength = vertexCount * 2;
    const Json* vertices = Member(json, "vertices", true);
    // Exactly two values per vertex means plain x,y pairs; any other length, or no array at all,
    // is read as weighted data. For example, 3 vertices with 6 values are plain, while 3 vertices
    // with 15 values (1, b, x, y, w each) are weighted.
    if (vertices && vertices->Size() == vertexCount * 2) {
        attachment.vertices = Floats(json, "vertices");
        for (float& value : attachment.vertices) value *= scale;
    } else {
        ReadWeights(vertices, vertexCount, boneCount, scale, kind, attachment);
    }
}

}  // namespace jsonfields
}  // namespace spine
