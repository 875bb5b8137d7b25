/*
 * Keeps each entity's LocalToWorldMatrix in step with its Position, Rotation and Scale, and
 * registers these components and the glm vectors with the reflection. UpdateLocalToWorldMatrices
 * fetches the four component lists by registered name and passes each entity's components, or
 * null, to UpdateLocalToWorldMatrix. That function records the changes and rebuilds only when one
 * of the three moved since its last build. BuildModelMatrix forms the same product from values at
 * hand, with no change test.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/ComponentManager.h"
#include "engine/core/ComponentRequireMap.h"
#include "engine/core/EntityList.h"
#include "engine/core/Registration.h"

namespace {

// This is pi/180: 90 degrees times it gives about 1.5708 radians.
constexpr float DegreesToRadians = 0.017453292f;

template <class T>
ComponentList* ListOf(ComponentManager& components) {
    // The name is resolved once per T and kept. The list is fetched on every call, since it
    // belongs to the manager passed in.
    static const std::string name = rttr::type::get<T>().get_name().to_string();
    return components.GetComponentList(name);
}

template <class T>
T* Get(ComponentList* list, Entity entity) {
    // The stored object is cast back to T without a check, so the list must be the one registered
    // for T.
    return static_cast<T*>(list->GetObject(entity));
}

// Written component by component so that a NaN always counts as a change.
bool Differs(float a, float b) {
    // != is true when either side is NaN, so a NaN value never settles and its matrix is rebuilt
    // on every pass.
    return a != b;
}
bool Differs(const glm::vec3& a, const glm::vec3& b) {
    return a.x != b.x || a.y != b.y || a.z != b.z;
}

// Takes the component's value as built; true when it differs from the last build.
template <class T>
bool TakeChange(T* component) {
    // A missing component counts as unchanged.
    if (!component || !Differs(component->value, component->previous)) return false;
    // Recording the value here means the next pass finds no change unless the value moves again.
    component->previous = component->value;
    return true;
}

template <int N>
void RegisterVector(const char* name) {
    using Vector = glm::vec<N, float>;
    const auto& asObject = rttr::policy::ctor::as_object;
    rttr::registration::class_<Vector> vector(name);
    // as_object has the reflection create vectors as plain values rather than through pointers.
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
    // These properties are the fields that property-wise serialization reads and writes.
    vector.property("x", &Vector::x).property("y", &Vector::y);
    if constexpr (N >= 3) vector.property("z", &Vector::z);
    if constexpr (N == 4) vector.property("w", &Vector::w);
}

template <class T>
void RegisterTransformComponent(const char* name) {
    rttr::registration::class_<T> component(name);
    // The requirement ties each transform component to a LocalToWorldMatrix, the target that the
    // rebuild writes.
    component(rttr::metadata(Metadata::ComponentRequirements,
                             ComponentRequireMap{rttr::type::get<LocalToWorldMatrix>()}));
    AddComponentConstructors(component);
    component.property("value", &T::value);
}

}  // namespace

void UpdateLocalToWorldMatrices(EntityList& entities) {
    ComponentManager& components = *entities.GetComponentManager();
    ComponentList* positions = ListOf<Position>(components);
    ComponentList* rotations = ListOf<Rotation>(components);
    ComponentList* scales = ListOf<Scale>(components);
    ComponentList* matrices = ListOf<LocalToWorldMatrix>(components);
    // A list is null when its component kind is absent; every entity then gets null for that kind.
    for (Entity entity : entities.GetEntities()) {
        UpdateLocalToWorldMatrix(positions ? Get<Position>(positions, entity) : nullptr,
                                 rotations ? Get<Rotation>(rotations, entity) : nullptr,
                                 scales ? Get<Scale>(scales, entity) : nullptr,
                                 matrices ? Get<LocalToWorldMatrix>(matrices, entity) : nullptr);
    }
}

void UpdateLocalToWorldMatrix(Position* position, Rotation* rotation, Scale* scale,
                              LocalToWorldMatrix* target) {
    // Each of the three takes its change, whether or not another one changed too.
    const bool positionChanged = TakeChange(position);
    const bool rotationChanged = TakeChange(rotation);
    const bool scaleChanged = TakeChange(scale);
    // Without a target the changes are still recorded, so a LocalToWorldMatrix added later is
    // built only once a value moves again.
    if (!(positionChanged || rotationChanged || scaleChanged) || !target) return;

    // Built from the identity every time, so an entity without a Position does not compound its
    // rotation or scale onto the matrix of its last build.
    glm::mat4 matrix(1.0f);
    // The product applies scale first, then rotation, then translation to a point. For example,
    // (1,0,0) scaled by 2 gives (2,0,0), rotated 90 degrees gives (0,2,0), and translated by
    // (5,0,0) gives (5,2,0).
    if (position) matrix = glm::translate(matrix, position->value);
    if (rotation) {
        matrix = glm::rotate(matrix, rotation->value * DegreesToRadians, glm::vec3(0, 0, 1));
    }
    if (scale) matrix = glm::scale(matrix, scale->value);
    target->matrix = matrix;
}

glm::mat4 BuildModelMatrix(glm::vec2 scale, float rotationDegrees, const glm::vec3* position) {
    // position is dereferenced unchecked and must not be null.
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), *position);
    matrix = glm::rotate(matrix, rotationDegrees * DegreesToRadians, glm::vec3(0, 0, 1));
    // A z scale of 1 leaves depth unchanged.
    return glm::scale(matrix, glm::vec3(scale.x, scale.y, 1.0f));
}

// These names are the type names under which files and reflection lookups find the types.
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
