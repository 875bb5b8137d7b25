#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>

#include "engine/core/ComponentManager.h"
#include "engine/core/ComponentRequireMap.h"
#include "engine/core/EntityList.h"
#include "engine/core/Registration.h"

namespace {

constexpr float DegreesToRadians = 0.017453292f;

template <class T>
ComponentList* ListOf(ComponentManager& components) {
    static const std::string name = rttr::type::get<T>().get_name().to_string();
    return components.GetComponentList(name);
}

template <class T>
T* Get(ComponentList* list, Entity entity) {
    return static_cast<T*>(list->GetObject(entity));
}

// Written component by component so that a NaN always counts as a change.
bool Differs(float a, float b) {
    return a != b;
}
bool Differs(const glm::vec3& a, const glm::vec3& b) {
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

// Adds to changed every entity whose T differs from its last build, and takes the value as built.
template <class T>
void CollectChanged(ComponentManager& components, const EntityList& entities, EntityList& changed) {
    ComponentList* list = ListOf<T>(components);
    if (!list) return;
    for (Entity entity : entities.GetEntities()) {
        T* component = Get<T>(list, entity);
        if (!component || !Differs(component->value, component->previous)) continue;
        changed.Add(entity);
        component->previous = component->value;
    }
}

// Runs apply(component, matrix) for every changed entity holding both a T and a matrix.
template <class T, class Apply>
void ApplyToMatrices(ComponentManager& components, const EntityList& changed, Apply apply) {
    ComponentList* list = ListOf<T>(components);
    ComponentList* matrices = ListOf<LocalToWorldMatrix>(components);
    if (!list || !matrices) return;
    for (Entity entity : changed.GetEntities()) {
        T* component = Get<T>(list, entity);
        LocalToWorldMatrix* matrix = Get<LocalToWorldMatrix>(matrices, entity);
        if (component && matrix) apply(*component, matrix->matrix);
    }
}

template <int N>
void RegisterVector(const char* name) {
    using Vector = glm::vec<N, float>;
    const auto& asObject = rttr::policy::ctor::as_object;
    rttr::registration::class_<Vector> vector(name);
    vector.template constructor<>()(asObject);
    vector.template constructor<float>()(asObject);
    vector.template constructor<const Vector&>()(asObject);
    if constexpr (N == 2) {
        vector.template constructor<float, float>()(asObject);
    } else if constexpr (N == 3) {
        vector.template constructor<float, float, float>()(asObject);
    } else {
        vector.template constructor<float, float, float, float>()(asObject);
    }
    vector.property("x", &Vector::x).property("y", &Vector::y);
    if constexpr (N >= 3) vector.property("z", &Vector::z);
    if constexpr (N == 4) vector.property("w", &Vector::w);
}

template <class T>
void RegisterTransformComponent(const char* name) {
    rttr::registration::class_<T> component(name);
    component(rttr::metadata(Metadata::ComponentRequirements,
                             ComponentRequireMap{rttr::type::get<LocalToWorldMatrix>()}));
    AddComponentConstructors(component);
    component.property("value", &T::value);
}

}  // namespace

void UpdateLocalToWorldMatrices(EntityList& entities) {
    ComponentManager& components = *entities.GetComponentManager();
    EntityList changed(&components, false);
    CollectChanged<Position>(components, entities, changed);
    CollectChanged<Rotation>(components, entities, changed);
    CollectChanged<Scale>(components, entities, changed);

    // Every changed matrix starts again from the identity, so an entity without a Position does
    // not compound its rotation or scale onto the matrix of its previous build.
    ApplyToMatrices<LocalToWorldMatrix>(
        components, changed,
        [](LocalToWorldMatrix&, glm::mat4& matrix) { matrix = glm::mat4(1.0f); });
    ApplyToMatrices<Position>(components, changed, [](const Position& position, glm::mat4& matrix) {
        matrix = glm::translate(matrix, position.value);
    });
    ApplyToMatrices<Rotation>(components, changed, [](const Rotation& rotation, glm::mat4& matrix) {
        matrix = glm::rotate(matrix, rotation.value * DegreesToRadians, glm::vec3(0, 0, 1));
    });
    ApplyToMatrices<Scale>(components, changed, [](const Scale& scale, glm::mat4& matrix) {
        matrix = glm::scale(matrix, scale.value);
    });
}

glm::mat4 BuildModelMatrix(glm::vec2 scale, float rotationDegrees, const glm::vec3* position) {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), *position);
    matrix = glm::rotate(matrix, rotationDegrees * DegreesToRadians, glm::vec3(0, 0, 1));
    return glm::scale(matrix, glm::vec3(scale.x, scale.y, 1.0f));
}

RTTR_REGISTRATION {
    RegisterVector<2>("vec2");
    RegisterVector<3>("vec3");
    RegisterVector<4>("vec4");

    rttr::registration::class_<LocalToWorldMatrix> matrix("LocalToWorldMatrix");
    AddComponentConstructors(matrix);

    RegisterTransformComponent<Position>("Position");
    RegisterTransformComponent<Rotation>("Rotation");
    RegisterTransformComponent<Scale>("Scale");
}
