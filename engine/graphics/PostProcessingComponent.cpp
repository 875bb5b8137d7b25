#include "engine/graphics/PostProcessingComponent.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/StillPicture.h"

namespace {

PostProcessingPass* PassOf(const rttr::variant& element) {
    if (!element.is_valid()) return nullptr;
    // The instance view sees through the shared pointer to the most derived object.
    return rttr::instance(element).try_convert<PostProcessingPass>();
}

bool HasWorkingPassIn(const std::deque<rttr::variant>& list) {
    for (const rttr::variant& element : list) {
        const PostProcessingPass* pass = PassOf(element);
        if (pass != nullptr && !pass->IsIdle()) return true;
    }
    return false;
}

// The material of a pass that recolours, with this frame's values, when its shader can draw it in
// place; null for any other pass.
const Graphics::Material* InPlaceRecolourOf(PostProcessingPass& pass) {
    const Graphics::Material* recolour = pass.PrepareRecolour();
    return recolour != nullptr && Graphics::CanRecolourInPlace(*recolour) ? recolour : nullptr;
}

// The last working pass of the list, or its end.
template <class Iterator>
Iterator LastWorkingPass(Iterator from, Iterator end) {
    Iterator last = end;
    for (; from != end; ++from) {
        const PostProcessingPass* pass = PassOf(*from);
        if (pass != nullptr && !pass->IsIdle()) last = from;
    }
    return last;
}

// Whether the working pass at `element` recolours in place and leaves nothing of the picture.
bool DarkensAll(const rttr::variant& element, glm::ivec2 size) {
    PostProcessingPass* pass = PassOf(element);
    return pass != nullptr && !pass->IsIdle() && InPlaceRecolourOf(*pass) != nullptr &&
           pass->GetRecolourArea(size).DarkensAll();
}

}  // namespace

// The scratch targets are working storage of this object, never copied.
PostProcessingComponent::PostProcessingComponent(const PostProcessingComponent& other)
    : Component(other), passes(other.passes), uiPasses(other.uiPasses) {}

PostProcessingComponent& PostProcessingComponent::operator=(const PostProcessingComponent& other) {
    passes = other.passes;
    uiPasses = other.uiPasses;
    return *this;
}

void PostProcessingComponent::ApplyPasses(RenderTexture& scene, RenderTexture& ui) {
    ApplyRange(passes.begin(), passes.end(), scene.GetFramebuffer(), &scene, sceneScratch);
    ApplyRange(uiPasses.begin(), uiPasses.end(), ui.GetFramebuffer(), &ui, interfaceScratch);
}

// A pass that recolours draws over the framebuffer in place. Any other must not sample the texture
// it draws into: it reads a copy of the target taken just before it runs and draws over the
// target itself, so a pass that draws nothing (a missing shader) leaves the target as it was.
// Without a target (the output itself, see RecoloursSceneOnly) only recolouring passes apply. A
// pass that turns the whole picture black leaves nothing of what the passes before it made, which
// are skipped.
void PostProcessingComponent::ApplyRange(PassIterator from, PassIterator end,
                                         std::uint32_t framebuffer, RenderTexture* target,
                                         ScratchTarget& scratch) {
    const glm::ivec2 size = Graphics::GetDrawingSize();
    for (auto element = from; element != end; ++element) {
        if (DarkensAll(*element, size)) from = element;
    }
    for (; from != end; ++from) {
        PostProcessingPass* pass = PassOf(*from);
        if (pass == nullptr || pass->IsIdle()) continue;
        if (const Graphics::Material* recolour = InPlaceRecolourOf(*pass)) {
            Graphics::RecolourInPlace(*recolour, pass->GetRecolourArea(size), framebuffer);
        } else if (target != nullptr) {
            pass->Apply(scratch.CopyOf(*target), *target);
        }
    }
}

bool PostProcessingComponent::RecoloursSceneOnly() const {
    for (const rttr::variant& element : passes) {
        PostProcessingPass* pass = PassOf(element);
        if (pass != nullptr && !pass->IsIdle() && InPlaceRecolourOf(*pass) == nullptr) {
            return false;
        }
    }
    return true;
}

void PostProcessingComponent::RecolourScene(std::uint32_t framebuffer) {
    ApplyRange(passes.begin(), passes.end(), framebuffer, nullptr, sceneScratch);
}

bool PostProcessingComponent::SceneDrawingIsHidden() const {
    const glm::ivec2 size = Graphics::GetDrawingSize();
    return std::any_of(passes.begin(), passes.end(),
                       [size](const rttr::variant& element) { return DarkensAll(element, size); });
}

bool PostProcessingComponent::InterfaceDarkensAll() const {
    const auto last = LastWorkingPass(uiPasses.begin(), uiPasses.end());
    return last != uiPasses.end() && DarkensAll(*last, Graphics::GetDrawingSize());
}

// Exact for passes that only darken (RecolourArea::darkensOnly): a pixel of the interface layer,
// recoloured and laid over the recoloured scene, is the pixel of the two laid over each other,
// recoloured.
bool PostProcessingComponent::InterfaceTakesLastSceneRecolour() const {
    const auto lastScene = LastWorkingPass(passes.begin(), passes.end());
    const auto lastInterface = LastWorkingPass(uiPasses.begin(), uiPasses.end());
    if (lastScene == passes.end() || lastInterface == uiPasses.end()) return false;
    for (auto element = uiPasses.begin(); element != lastInterface; ++element) {
        const PostProcessingPass* pass = PassOf(*element);
        if (pass != nullptr && !pass->IsIdle()) return false;
    }
    PostProcessingPass* scenePass = PassOf(*lastScene);
    PostProcessingPass* interfacePass = PassOf(*lastInterface);
    const Graphics::Material* sceneRecolour = InPlaceRecolourOf(*scenePass);
    const Graphics::Material* interfaceRecolour = InPlaceRecolourOf(*interfacePass);
    const glm::ivec2 size = Graphics::GetDrawingSize();
    return sceneRecolour != nullptr && interfaceRecolour != nullptr &&
           sceneRecolour->DrawsLike(*interfaceRecolour) &&
           sceneRecolour->GetTint() == interfaceRecolour->GetTint() &&
           scenePass->GetRecolourArea(size).darkensOnly &&
           interfacePass->GetRecolourArea(size).darkensOnly;
}

void PostProcessingComponent::RecolourSceneButLast(std::uint32_t framebuffer) {
    ApplyRange(passes.begin(), LastWorkingPass(passes.begin(), passes.end()), framebuffer, nullptr,
               sceneScratch);
}

void PostProcessingComponent::RecolourWithLastScenePass(std::uint32_t framebuffer) {
    const auto last = LastWorkingPass(passes.begin(), passes.end());
    if (last != passes.end()) ApplyRange(last, std::next(last), framebuffer, nullptr, sceneScratch);
}

void PostProcessingComponent::DescribeSceneRecolour(Graphics::StillPicture& picture) {
    for (const rttr::variant& element : passes) {
        PostProcessingPass* pass = PassOf(element);
        if (pass == nullptr || pass->IsIdle()) continue;
        if (const Graphics::Material* recolour = InPlaceRecolourOf(*pass)) {
            picture.AddMaterial(*recolour);
        }
    }
}

void PostProcessingComponent::ApplyUIPassesOver(RenderTexture& ui, std::uint32_t framebuffer) {
    const auto last = LastWorkingPass(uiPasses.begin(), uiPasses.end());
    const Graphics::Material* recolour =
        last != uiPasses.end() ? PassOf(*last)->PrepareRecolour() : nullptr;
    if (recolour == nullptr) {
        ApplyRange(uiPasses.begin(), uiPasses.end(), ui.GetFramebuffer(), &ui, interfaceScratch);
        const RenderTexture* layer = &ui;
        Graphics::CompositeLayers(&layer, 1, framebuffer);
        return;
    }
    ApplyRange(uiPasses.begin(), last, ui.GetFramebuffer(), &ui, interfaceScratch);
    Graphics::CompositeRecoloured(ui, *recolour, framebuffer);
}

void PostProcessingComponent::PrepareRecolourDraws(const RenderTexture& ui,
                                                   std::uint32_t framebuffer) const {
    for (const std::deque<rttr::variant>* list : {&passes, &uiPasses}) {
        for (const rttr::variant& element : *list) {
            PostProcessingPass* pass = PassOf(element);
            const Graphics::Material* recolour = pass ? pass->PrepareRecolour() : nullptr;
            if (recolour != nullptr) Graphics::PrepareRecolourDraws(ui, *recolour, framebuffer);
        }
    }
}

bool PostProcessingComponent::HasWorkingUIPass() const {
    return HasWorkingPassIn(uiPasses);
}

bool PostProcessingComponent::HasWorkingPass() const {
    return HasWorkingPassIn(passes) || HasWorkingPassIn(uiPasses);
}

PostProcessingPass* PostProcessingComponent::AddPass(const rttr::type& type) {
    return Append(passes, type);
}

PostProcessingPass* PostProcessingComponent::AddUIPass(const rttr::type& type) {
    return Append(uiPasses, type);
}

PostProcessingPass* PostProcessingComponent::Append(std::deque<rttr::variant>& list,
                                                    const rttr::type& type) {
    rttr::variant created = type.create();
    PostProcessingPass* pass = created.get_type().is_wrapper() ? PassOf(created) : nullptr;
    if (pass == nullptr) {
        Log(3, "%s is not a post-processing pass (PostProcessingComponent::AddPass)",
            type.get_name().to_string().c_str());
        return nullptr;
    }
    list.push_back(std::move(created));
    return pass;
}

RTTR_REGISTRATION {
    rttr::registration::class_<std::deque<rttr::variant>>("deque<rttr::variant>")
        .constructor<>()(rttr::policy::ctor::as_object);
    rttr::registration::class_<PostProcessingComponent> component("PostProcessingComponent");
    AddComponentConstructors(component);
    component.property("Passes", &PostProcessingComponent::passes)
        .property("UI Passes", &PostProcessingComponent::uiPasses);
}
