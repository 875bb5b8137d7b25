#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

// Render targets kept per output size. Views of different sizes drawing in turn (the editor's
// scene and game views) each find their own targets ready, so no storage is specified again while
// no view changes size; resizing targets in place instead would reallocate and clear them at every
// change of view, which on a software rasteriser costs more than drawing the frame.
//
// Targets is default-constructible; a new size gets a fresh Targets, which the caller sizes and
// generates (its targets' Resize and GenerateTexture cost nothing when already done). A size not
// asked for in the last MaxIdleRequests requests is released, and beyond MaxSizes sizes (a view
// dragged through many sizes) the one asked for longest ago goes first. A copy starts with no
// targets, as a copied RenderTexture takes no GL objects: targets are never shared.
template <class Targets>
class TargetsBySize {
public:
    static constexpr std::uint64_t MaxIdleRequests = 120;
    static constexpr std::size_t MaxSizes = 4;

    TargetsBySize() = default;
    TargetsBySize(const TargetsBySize&) {}
    TargetsBySize& operator=(const TargetsBySize& other) {
        if (this != &other) Clear();
        return *this;
    }
    ~TargetsBySize() = default;

    // The targets of size. The reference stays valid until a later For asks for another size and
    // releases this one, or Clear.
    Targets& For(glm::ivec2 size) {
        ++requests;
        ReleaseIdle();
        auto found = std::find_if(entries.begin(), entries.end(),
                                  [size](const Entry& entry) { return entry.size == size; });
        if (found == entries.end()) {
            if (entries.size() >= MaxSizes) entries.erase(LeastRecentlyUsed());
            entries.push_back({size, requests, std::make_unique<Targets>()});
            return *entries.back().targets;
        }
        found->lastRequest = requests;
        return *found->targets;
    }

    void Clear() { entries.clear(); }
    std::size_t Size() const { return entries.size(); }

private:
    struct Entry {
        glm::ivec2 size;
        std::uint64_t lastRequest;
        std::unique_ptr<Targets> targets;
    };

    void ReleaseIdle() {
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [this](const Entry& entry) {
                                         return requests - entry.lastRequest > MaxIdleRequests;
                                     }),
                      entries.end());
    }

    typename std::vector<Entry>::iterator LeastRecentlyUsed() {
        return std::min_element(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return a.lastRequest < b.lastRequest;
        });
    }

    std::vector<Entry> entries;
    std::uint64_t requests = 0;
};
