#pragma once

#include <rttr/variant.h>

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/Component.h"
#include "engine/graphics/PostProcessingPass.h"
#include "engine/graphics/ScratchTarget.h"

class RenderTexture;

namespace Graphics {
class StillPicture;
}

// The post-processing passes of a view, placed on the main camera's entity: "Passes" act on the
// scene target, "UI Passes" on the interface target, each front to back. Each element holds a
// shared pointer to a PostProcessingPass kind; a copy of the component shares the pass objects.
class PostProcessingComponent : public Component {
public:
    PostProcessingComponent() = default;
    PostProcessingComponent(const PostProcessingComponent& other);
    PostProcessingComponent& operator=(const PostProcessingComponent& other);

    // Every pass of "Passes" on scene, then every pass of "UI Passes" on ui, each drawn once over
    // the image as it stood before it. Elements holding no pass, and idle passes, are skipped.
    void ApplyPasses(RenderTexture& scene, RenderTexture& ui);
    // Whether every working pass of "Passes" only recolours pixels, in place (Graphics::
    // CanRecolourInPlace): the scene may then be drawn straight onto the output and recoloured
    // there (RecolourScene). The passes' sizes are the viewport's.
    bool RecoloursSceneOnly() const;
    // Every working pass of "Passes", which must all recolour only, drawn over what framebuffer
    // holds, in order.
    void RecolourScene(std::uint32_t framebuffer);
    // The same, but for the last working pass; and that pass alone.
    void RecolourSceneButLast(std::uint32_t framebuffer);
    void RecolourWithLastScenePass(std::uint32_t framebuffer);
    // Whether a working pass of "Passes" turns the whole picture black: nothing drawn before it
    // shows, and the scene need not be drawn.
    bool SceneDrawingIsHidden() const;
    // Whether the last working pass of "UI Passes" turns the whole interface layer opaque black,
    // which then hides everything below it.
    bool InterfaceDarkensAll() const;
    // Whether the interface may be drawn straight over the scene before the last working pass of
    // "Passes", which then recolours both as the interface passes would have recoloured the
    // interface: "UI Passes" has one working pass, drawing like that last pass, and both only
    // darken (RecolourArea::darkensOnly).
    bool InterfaceTakesLastSceneRecolour() const;
    // Adds the material of every working pass of "Passes", which must all recolour only, with this
    // frame's values, to the key of picture.
    void DescribeSceneRecolour(Graphics::StillPicture& picture);
    // Every working pass of "UI Passes" on ui, which then goes over framebuffer as a layer: a last
    // pass that recolours is drawn as the layer is composited, in the same draw.
    void ApplyUIPassesOver(RenderTexture& ui, std::uint32_t framebuffer);
    // Readies the draws of every recolouring pass of either list onto framebuffer, with ui as the
    // interface layer, without drawing a pixel (Graphics::PrepareRecolourDraws), so that none
    // holds up the first frame it works in.
    void PrepareRecolourDraws(const RenderTexture& ui, std::uint32_t framebuffer) const;
    // Whether some pass of "UI Passes" would change the interface this frame.
    bool HasWorkingUIPass() const;
    // Whether some pass of either list would change the picture this frame.
    bool HasWorkingPass() const;

    // Create a pass of that registered kind and append it to "Passes" / "UI Passes". A type that
    // is not a pass kind is logged and nothing is added; the new pass is returned, else null.
    PostProcessingPass* AddPass(const rttr::type& type);
    PostProcessingPass* AddUIPass(const rttr::type& type);

    // The first pass of "Passes" / "UI Passes" held as a shared pointer to exactly T; null when
    // there is none. The pointer lives as long as some list holds the pass.
    template <class T>
    T* GetPass() const {
        return FindPass<T>(passes);
    }
    template <class T>
    T* GetUIPass() const {
        return FindPass<T>(uiPasses);
    }

    std::deque<rttr::variant> passes;
    std::deque<rttr::variant> uiPasses;

    RTTR_ENABLE(Component)

private:
    template <class T>
    static T* FindPass(const std::deque<rttr::variant>& list) {
        for (const rttr::variant& element : list) {
            if (element.get_type() == rttr::type::get<std::shared_ptr<T>>()) {
                return element.get_value<std::shared_ptr<T>>().get();
            }
        }
        return nullptr;
    }

    static PostProcessingPass* Append(std::deque<rttr::variant>& list, const rttr::type& type);
    using PassIterator = std::deque<rttr::variant>::iterator;
    // The working passes from `from` up to `end`, in order, on what framebuffer holds: target's
    // framebuffer, or the output when target is null.
    static void ApplyRange(PassIterator from, PassIterator end, std::uint32_t framebuffer,
                           RenderTexture* target, ScratchTarget& scratch);

    // Copies of the targets for the passes to read; each component keeps its own.
    ScratchTarget sceneScratch;
    ScratchTarget interfaceScratch;
};
