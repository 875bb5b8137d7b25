#include "engine/graphics/PostProcessingComponent.h"

#include "engine/core/Log.h"
#include "engine/core/Registration.h"
#include "engine/graphics/Graphics.h"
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
// Without a target (the output itself, see RecoloursSceneOnly) only recolouring passes apply.
void PostProcessingComponent::ApplyRange(PassIterator from, PassIterator end,
                                         std::uint32_t framebuffer, RenderTexture* target,
                                         ScratchTarget& scratch) {
    for (; from != end; ++from) {
        PostProcessingPass* pass = PassOf(*from);
        if (pass == nullptr || pass->IsIdle()) continue;
        if (const Graphics::Material* recolour = pass->PrepareRecolour()) {
            Graphics::RecolourInPlace(*recolour, framebuffer);
        } else if (target != nullptr) {
            pass->Apply(scratch.CopyOf(*target), *target);
        }
    }
}

bool PostProcessingComponent::RecoloursSceneOnly() const {
    for (const rttr::variant& element : passes) {
        PostProcessingPass* pass = PassOf(element);
        if (pass != nullptr && !pass->IsIdle() && pass->PrepareRecolour() == nullptr) return false;
    }
    return true;
}

void PostProcessingComponent::RecolourScene(std::uint32_t framebuffer) {
    ApplyRange(passes.begin(), passes.end(), framebuffer, nullptr, sceneScratch);
}

void PostProcessingComponent::DescribeSceneRecolour(Graphics::StillPicture& picture) {
    for (const rttr::variant& element : passes) {
        PostProcessingPass* pass = PassOf(element);
        if (pass == nullptr || pass->IsIdle()) continue;
        if (const Graphics::Material* recolour = pass->PrepareRecolour()) {
            picture.AddMaterial(*recolour);
        }
    }
}

void PostProcessingComponent::ApplyUIPassesOver(RenderTexture& ui, std::uint32_t framebuffer) {
    auto last = uiPasses.end();
    for (auto element = uiPasses.begin(); element != uiPasses.end(); ++element) {
        const PostProcessingPass* pass = PassOf(*element);
        if (pass != nullptr && !pass->IsIdle()) last = element;
    }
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
