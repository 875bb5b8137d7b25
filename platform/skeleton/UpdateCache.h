#pragma once

#include <vector>

namespace spine {

class Bone;
class IkConstraint;
class PathConstraint;
class Skeleton;
class TransformConstraint;
class Updatable;
class VertexAttachment;

// The order in which a skeleton's bones and constraints update their world transforms: constraints
// by their order, each after the bones it reads (its target and its bones' parents), and each bone
// after whatever last changed its parent. Bones that a constraint poses from their local pose
// without being updated first are listed to have their applied transform reset every pass.
class UpdateCache {
public:
    // Orders everything of the skeleton; call again when its bones or constraints change.
    void build(Skeleton& skeleton);
    // Runs one world-transform pass in that order.
    void run() const;

    const std::vector<Updatable*>& getOrder() const { return order; }

private:
    void SortBone(Bone& bone);
    // Lets the bone's descendants be ordered again, after whatever has just moved the bone.
    void SortChildrenAgain(const Bone& bone);
    // For a bone a constraint poses from its local pose: unless the pass updates it before, its
    // applied transform is reset at the start.
    void ResetIfNotUpdated(Bone& bone);
    // Adds the constraint after the bones it read; its bones count as updated by it.
    void Finish(Updatable& constraint, const std::vector<Bone*>& bones);
    void SortIk(IkConstraint& constraint);
    void SortTransform(TransformConstraint& constraint);
    void SortPath(Skeleton& skeleton, PathConstraint& constraint);
    void SortVertexBones(Skeleton& skeleton, const VertexAttachment& attachment, Bone& slotBone);

    std::vector<Updatable*> order;
    std::vector<Bone*> reset;
    std::vector<char> sorted, inOrder;
    std::vector<std::vector<Bone*>> children;
    std::vector<Bone*> pending;
};

}  // namespace spine
