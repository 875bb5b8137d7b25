#include "engine/graphics/RepeatedDrawFilter.h"

#include <cstdint>
#include <cstring>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace Graphics {

namespace {

bool DrawsTheSame(const Material& a, const Material& b) {
    return &a == &b || (a.DrawsLike(b) && a.GetTint() == b.GetTint());
}

}  // namespace

bool RepeatedDrawFilter::Repeats(const Material& material, const Mesh& mesh,
                                 const glm::mat4& model) {
    const std::size_t hash = HashOf(mesh, model);
    const auto [first, last] = seen.equal_range(hash);
    for (auto entry = first; entry != last; ++entry) {
        const Draw& earlier = entry->second;
        // A NaN in the matrix never compares equal: such draws are all kept.
        if (earlier.model == model && mesh.SharesBuffersWith(*earlier.mesh) &&
            DrawsTheSame(material, *earlier.material)) {
            return true;
        }
    }
    seen.emplace(hash, Draw{&material, &mesh, model});
    return false;
}

// Over the vertex array's name and the matrix's words: equal draws hash alike (but for 0 and -0,
// which only costs a repeat its detection).
std::size_t RepeatedDrawFilter::HashOf(const Mesh& mesh, const glm::mat4& model) {
    std::uint32_t words[17];
    words[0] = mesh.GetVertexArray();
    std::memcpy(&words[1], &model, sizeof model);
    std::uint64_t hash = 1469598103934665603ull;
    for (const std::uint32_t word : words) hash = (hash ^ word) * 1099511628211ull;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
}

}  // namespace Graphics
