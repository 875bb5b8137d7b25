#pragma once

#include <cstdint>
#include <functional>
#include <rttr/type>

// A handle to an entity of a World: nothing but its id. The id with every bit set marks an invalid
// entity, which a default-constructed handle is, and which orders after every valid id.
class Entity final {
public:
    using Id = std::uint32_t;
    static constexpr Id InvalidId = 0xFFFFFFFFu;

    Entity() = default;
    explicit Entity(Id id) : id(id) {}

    Id GetID() const { return id; }
    bool IsValid() const { return id != InvalidId; }

    bool operator==(const Entity& other) const { return id == other.id; }
    bool operator!=(const Entity& other) const { return id != other.id; }
    bool operator<(const Entity& other) const { return id < other.id; }

    RTTR_ENABLE()

private:
    Id id = InvalidId;
};

// Copied wherever an entity handle is reset.
inline const Entity InvalidEntity{};

namespace std {
template <>
struct hash<Entity> {
    size_t operator()(const Entity& entity) const noexcept { return entity.GetID(); }
};
}  // namespace std
