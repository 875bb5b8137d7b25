#pragma once

// Where a body can stand in a world, as a grid of cells over the box that holds every solid
// collider: a cell is free when the body's collider, its Position at the cell's centre and grown
// by a margin on every side, touches no solid collider that stands still (walls and props; movers
// and triggers are left out). Paths run breadth-first over the eight neighbours of a cell, a
// diagonal step only between two free straight neighbours: a mover that clips a corner is stopped
// on the blocked axis alone and slides along the wall on the other, so it ends in a straight
// neighbour, not in the diagonal cell. Built from what the world holds at construction; later
// changes do not reach it.

#include <algorithm>
#include <deque>
#include <functional>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Collider.h"
#include "engine/core/Position.h"
#include "engine/core/World.h"
#include "game/gameplay/Velocity.h"

class WalkGrid {
public:
    static constexpr float CellSize = 0.25f;
    static constexpr int NearStart = 2;

    // An axis-aligned box by its centre and half extents.
    struct Box {
        glm::vec2 centre{0.0f};
        glm::vec2 half{0.0f};

        bool Overlaps(const Box& other) const {
            return glm::all(glm::lessThanEqual(glm::abs(centre - other.centre), half + other.half));
        }
    };

    static Box BoxOf(const World& world, Entity entity) {
        const Collider* collider = world.GetComponent<Collider>(entity);
        const Position* position = world.GetComponent<Position>(entity);
        return {glm::vec2(position->value) + collider->offset, 0.5f * glm::abs(collider->size)};
    }

    WalkGrid(World& world, Entity body, float margin) {
        const Collider* bodyCollider = world.GetComponent<Collider>(body);
        bodyOffset = bodyCollider->offset;
        bodyHalf = 0.5f * glm::abs(bodyCollider->size) + glm::vec2(margin);
        std::vector<Box> solids;
        world.GetEntityManager().GetEntityList().ForEach<Collider, Position>(
            [&](Entity entity, Collider* collider, Position*) {
                if (entity == body || collider->isTrigger) return;
                if (world.GetComponent<Velocity>(entity) != nullptr) return;
                solids.push_back(BoxOf(world, entity));
            });
        if (solids.empty()) return;
        glm::vec2 low = solids.front().centre;
        glm::vec2 high = low;
        for (const Box& solid : solids) {
            low = glm::min(low, solid.centre - solid.half);
            high = glm::max(high, solid.centre + solid.half);
        }
        origin = low;
        size = glm::ivec2(glm::ceil((high - low) / CellSize)) + 1;
        free.resize(static_cast<std::size_t>(size.x * size.y));
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const Box standing{CentreOf({x, y}) + bodyOffset, bodyHalf};
                free[Index({x, y})] = std::none_of(solids.begin(), solids.end(), [&](const Box& s) {
                    return standing.Overlaps(s);
                });
            }
        }
    }

    // The body's box, grown by the margin, when its Position stands at the point; inset shrinks
    // it (a negative inset grows it further).
    Box BodyAt(glm::vec2 point, float inset) const {
        return {point + bodyOffset, bodyHalf - glm::vec2(inset)};
    }

    // The cell centres from the start's cell to the nearest cell whose centre satisfies the goal,
    // both included (one cell when the start's cell satisfies it); empty when no such cell is
    // reachable. A start in a cell that is not free (the body scraping a wall) still leaves
    // through the cells near it.
    std::vector<glm::vec2> PathTo(glm::vec2 start,
                                  const std::function<bool(glm::vec2)>& goal) const {
        const glm::ivec2 from = CellOf(start);
        if (!Inside(from)) return {};
        if (goal(CentreOf(from))) return {CentreOf(from)};
        std::vector<int> cameFrom(free.size(), -1);
        std::deque<glm::ivec2> open{from};
        cameFrom[Index(from)] = static_cast<int>(Index(from));
        while (!open.empty()) {
            const glm::ivec2 cell = open.front();
            open.pop_front();
            for (const glm::ivec2 step : Steps()) {
                const glm::ivec2 next = cell + step;
                if (!CanStep(from, cell, step) || cameFrom[Index(next)] != -1) continue;
                cameFrom[Index(next)] = static_cast<int>(Index(cell));
                if (goal(CentreOf(next))) {
                    return Unwind(cameFrom, static_cast<int>(Index(from)),
                                  static_cast<int>(Index(next)));
                }
                open.push_back(next);
            }
        }
        return {};
    }

    bool IsFree(glm::vec2 point) const {
        const glm::ivec2 cell = CellOf(point);
        return Inside(cell) && free[Index(cell)];
    }

private:
    static const std::vector<glm::ivec2>& Steps() {
        static const std::vector<glm::ivec2> steps{{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                                   {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        return steps;
    }

    bool Inside(glm::ivec2 cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < size.x && cell.y < size.y;
    }
    bool IsFreeCell(glm::ivec2 cell) const { return Inside(cell) && free[Index(cell)]; }
    bool CanStep(glm::ivec2 start, glm::ivec2 cell, glm::ivec2 step) const {
        const auto open = [&](glm::ivec2 to) { return IsOpen(start, to); };
        if (!open(cell + step)) return false;
        if (step.x == 0 || step.y == 0) return true;
        return open(cell + glm::ivec2(step.x, 0)) && open(cell + glm::ivec2(0, step.y));
    }
    // A free cell, or one next to the start: a body pressed into a corner stands where its grown
    // box touches the walls, and leaves through cells that touch them too. Two cells are less
    // than any wall is thick, so no path crosses a wall that way.
    bool IsOpen(glm::ivec2 start, glm::ivec2 cell) const {
        if (IsFreeCell(cell)) return true;
        const glm::ivec2 apart = glm::abs(cell - start);
        return Inside(cell) && std::max(apart.x, apart.y) <= NearStart;
    }

    std::size_t Index(glm::ivec2 cell) const {
        return static_cast<std::size_t>(cell.y * size.x + cell.x);
    }
    glm::ivec2 CellOf(glm::vec2 point) const {
        return glm::ivec2(glm::floor((point - origin) / CellSize + 0.5f));
    }
    glm::vec2 CentreOf(glm::ivec2 cell) const { return origin + glm::vec2(cell) * CellSize; }

    std::vector<glm::vec2> Unwind(const std::vector<int>& cameFrom, int from, int to) const {
        std::vector<glm::vec2> path;
        for (int index = to; index != from; index = cameFrom[static_cast<std::size_t>(index)]) {
            path.push_back(CentreOf({index % size.x, index / size.x}));
        }
        path.push_back(CentreOf({from % size.x, from / size.x}));
        std::reverse(path.begin(), path.end());
        return path;
    }

    glm::vec2 bodyOffset{0.0f};
    glm::vec2 bodyHalf{0.0f};
    glm::vec2 origin{0.0f};
    glm::ivec2 size{0, 0};
    std::vector<bool> free;
};
