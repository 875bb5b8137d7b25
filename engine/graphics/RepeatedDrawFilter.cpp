#include "engine/graphics/RepeatedDrawFilter.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"

namespace Graphics {

namespace {

constexpr std::size_t FirstSlotCount = 256;

bool DrawsTheSame(const Material& a, const Material& b) {
    return &a == &b || (a.DrawsLike(b) && a.GetTint() == b.GetTint());
}

}  // namespace

void RepeatedDrawFilter::Clear() {
    draws.clear();
    if (++pass != 0) return;
    // After four billion passes the numbers come round: the stale marks go first.
    std::fill(slots.begin(), slots.end(), Slot{});
    pass = 1;
}

bool RepeatedDrawFilter::Repeats(const Material& material, const Mesh& mesh,
                                 const glm::mat4& model) {
    // At most half full, so probes stay short and always end at a free slot.
    if ((draws.size() + 1) * 2 > slots.size()) Grow();
    const std::size_t hash = HashOf(mesh, model);
    std::size_t index = hash & (slots.size() - 1);
    while (slots[index].pass == pass) {
        const Draw& earlier = draws[slots[index].draw];
        if (earlier.hash == hash && IsRepeat(earlier, material, mesh, model)) return true;
        index = (index + 1) & (slots.size() - 1);
    }
    slots[index] = Slot{pass, static_cast<std::uint32_t>(draws.size())};
    draws.push_back(Draw{&material, &mesh, model, hash});
    return false;
}

// A NaN in the matrix never compares equal: such draws are all kept.
bool RepeatedDrawFilter::IsRepeat(const Draw& earlier, const Material& material, const Mesh& mesh,
                                  const glm::mat4& model) {
    return earlier.model == model && mesh.SharesBuffersWith(*earlier.mesh) &&
           DrawsTheSame(material, *earlier.material);
}

RepeatedDrawFilter::Slot& RepeatedDrawFilter::Place(std::size_t hash) {
    std::size_t index = hash & (slots.size() - 1);
    while (slots[index].pass == pass) index = (index + 1) & (slots.size() - 1);
    return slots[index];
}

void RepeatedDrawFilter::Grow() {
    slots.assign(std::max(FirstSlotCount, slots.size() * 2), Slot{});
    for (std::size_t draw = 0; draw < draws.size(); ++draw) {
        Place(draws[draw].hash) = Slot{pass, static_cast<std::uint32_t>(draw)};
    }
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
