#pragma once

// The value readers every section of a skeleton file shares. Each throws ReadError, naming the
// field, when a value is missing where required or of the wrong kind; the skeleton reader turns
// that into its error.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/json/JsonParser.h"
#include "platform/skeleton/Color.h"
#include "platform/skeleton/Curve.h"
#include "platform/skeleton/VertexAttachment.h"

namespace spine {
namespace jsonfields {

using Json = rapidjson::Value;

// Thrown inside the reader only; readSkeletonData turns it into getError().
struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The value as a float; what is no number, or too large for a float, is refused.
float FloatOf(const Json& value, const char* key);
float Number(const Json& object, const char* key, float fallback);
// A count, index or offset: a whole number inside [lowest, highest].
int Whole(const Json& value, int lowest, int highest, const std::string& what);
std::string Text(const Json& object, const char* key, const std::string& fallback);
bool Flag(const Json& object, const char* key, bool fallback);
// The member as the given kind, or null when absent.
const Json* Member(const Json& object, const char* key, bool wantArray);
const Json& ObjectAt(const Json& value, const std::string& what);
Color ReadColor(const Json& object, const char* key, Color fallback);
std::vector<float> Floats(const Json& object, const char* key);
Curve ReadCurve(const Json& key);
// Reads "vertices" for vertexCount vertices, weighted (bone indices below boneCount) or not;
// positions are multiplied by scale. kind ("mesh", "path") names the attachment in errors.
void ReadVertices(const Json& json, size_t vertexCount, size_t boneCount, float scale,
                  const std::string& kind, VertexAttachment& attachment);

// Reads the keys of one timeline in time order; read fills the values of a key.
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

}  // namespace jsonfields
}  // namespace spine
