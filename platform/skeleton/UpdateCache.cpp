/*
 * Builds and runs a skeleton's update order. build sorts the active constraints by their order and
 * lets each pull in the bones it depends on through SortBone, then appends every bone not yet
 * placed. The sorted and inOrder flags, the children lists and the pending stack are scratch state
 * the helpers share while building. run resets the listed bones' applied transforms, then updates
 * each entry in order.
 */
#include "platform/skeleton/UpdateCache.h"

#include <algorithm>

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/VertexAttachment.h"

namespace spine {

namespace {

enum class Kind { Ik, Transform, Path };

// One constraint to place: its order, which list it is in and its index there.
struct Step {
    int order;
    Kind kind;
    size_t index;
};

int IndexOf(const Bone& bone) {
    return bone.getData().index;
}

const Updatable& ConstraintAt(Skeleton& skeleton, const Step& step) {
    switch (step.kind) {
        case Kind::Ik:
            return skeleton.getIkConstraints()[step.index];
        case Kind::Transform:
            return skeleton.getTransformConstraints()[step.index];
        case Kind::Path:
            break;
    }
    // Path breaks out of the switch so the function ends in a return on every path.
    return skeleton.getPathConstraints()[step.index];
}

}  // namespace

void UpdateCache::build(Skeleton& skeleton) {
    std::vector<Bone>& bones = skeleton.getBones();
    order.clear();
    reset.clear();
    // Inactive bones count as sorted: they never join the order.
    sorted.assign(bones.size(), 0);
    // Every flag array is indexed by the bone's data index.
    for (const Bone& bone : bones) sorted[IndexOf(bone)] = bone.isActive() ? 0 : 1;
    inOrder.assign(bones.size(), 0);
    children.assign(bones.size(), {});
    // Child lists let SortChildrenAgain walk down the tree.
    for (Bone& bone : bones) {
        if (bone.getParent()) children[IndexOf(*bone.getParent())].push_back(&bone);
    }

    std::vector<Step> steps;
    for (size_t i = 0; i < skeleton.getIkConstraints().size(); ++i) {
        steps.push_back({skeleton.getIkConstraints()[i].getData().order, Kind::Ik, i});
    }
    for (size_t i = 0; i < skeleton.getTransformConstraints().size(); ++i) {
        steps.push_back(
            {skeleton.getTransformConstraints()[i].getData().order, Kind::Transform, i});
    }
    for (size_t i = 0; i < skeleton.getPathConstraints().size(); ++i) {
        steps.push_back({skeleton.getPathConstraints()[i].getData().order, Kind::Path, i});
    }
    // Stable, so constraints with equal order keep IK, then transform, then path, each in list
    // order.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const Step& a, const Step& b) { return a.order < b.order; });

    for (const Step& step : steps) {
        // An inactive constraint adds nothing; its bones are placed by the final pass or another
        // constraint.
        if (!ConstraintAt(skeleton, step).isActive()) continue;
        switch (step.kind) {
            case Kind::Ik:
                SortIk(skeleton.getIkConstraints()[step.index]);
                break;
            case Kind::Transform:
                SortTransform(skeleton.getTransformConstraints()[step.index]);
                break;
            case Kind::Path:
                SortPath(skeleton, skeleton.getPathConstraints()[step.index]);
                break;
        }
    }
    // Adds every bone still unplaced; descendants a constraint unmarked land after that
    // constraint.
    for (Bone& bone : bones) SortBone(bone);
}

void UpdateCache::run() const {
    // Resets happen before any entry updates, so the listed bones start every pass from their
    // reset state.
    for (Bone* bone : reset) bone->resetAppliedTransform();
    for (Updatable* item : order) item->update();
}

// Both walks go without recursion: a hostile file may chain its bones deeper than the stack.
void UpdateCache::SortBone(Bone& bone) {
    // The unsorted ancestors come first, from the top down.
    const size_t first = pending.size();
    // Climbs until a sorted bone or the root: for C under B under A, none sorted, pending gets C,
    // B, A and pops them as A, B, C.
    for (Bone* next = &bone; next && !sorted[IndexOf(*next)]; next = next->getParent()) {
        pending.push_back(next);
    }
    while (pending.size() > first) {
        Bone* next = pending.back();
        pending.pop_back();
        sorted[IndexOf(*next)] = 1;
        inOrder[IndexOf(*next)] = 1;
        order.push_back(next);
    }
}

void UpdateCache::SortChildrenAgain(const Bone& bone) {
    std::vector<const Bone*> parents{&bone};
    while (!parents.empty()) {
        const Bone* parent = parents.back();
        parents.pop_back();
        for (Bone* child : children[IndexOf(*parent)]) {
            if (!child->isActive()) continue;
            // Descends only through children that were marked; inactive children are skipped and
            // stay marked, so they never join the order.
            if (sorted[IndexOf(*child)]) parents.push_back(child);
            sorted[IndexOf(*child)] = 0;
        }
    }
}

void UpdateCache::ResetIfNotUpdated(Bone& bone) {
    // A bone already in the order is updated before the constraint, so it needs no reset.
    if (!inOrder[IndexOf(bone)]) reset.push_back(&bone);
}

void UpdateCache::Finish(Updatable& constraint, const std::vector<Bone*>& bones) {
    order.push_back(&constraint);
    // The constrained bones' descendants must update after the constraint has moved them.
    for (Bone* bone : bones) SortChildrenAgain(*bone);
    // Marking after all unmarking matters when one constrained bone descends from another:
    // otherwise it would be unmarked and added again after the constraint.
    for (Bone* bone : bones) sorted[IndexOf(*bone)] = 1;
}

void UpdateCache::SortIk(IkConstraint& constraint) {
    SortBone(constraint.getTarget());
    const std::vector<Bone*>& bones = constraint.getBones();
    // The first bone's unsorted parents come with it, ahead of the constraint.
    SortBone(*bones.front());
    // A two-bone chain's child is posed by the constraint alone, from its local pose.
    if (bones.size() > 1) ResetIfNotUpdated(*bones.back());
    Finish(constraint, bones);
}

void UpdateCache::SortTransform(TransformConstraint& constraint) {
    SortBone(constraint.getTarget());
    for (Bone* bone : constraint.getBones()) {
        if (constraint.getData().local) {
            // Local constraints pose their bones from the local pose, after the parents.
            if (bone->getParent()) SortBone(*bone->getParent());
            ResetIfNotUpdated(*bone);
        } else {
            SortBone(*bone);
        }
    }
    Finish(constraint, constraint.getBones());
}

void UpdateCache::SortPath(Skeleton& skeleton, PathConstraint& constraint) {
    // The path follows the bones of whichever path attachment the slot shows, in any skin.
    const Slot& slot = constraint.getTarget();
    const int slotIndex = slot.getData().index;
    for (const auto& skin : skeleton.getData()->skins) {
        for (const auto& [key, attachment] : skin->getAttachments()) {
            // Only path attachments keyed to this slot count.
            if (key.first != slotIndex || attachment->getType() != AttachmentType::Path) continue;
            SortVertexBones(skeleton, static_cast<const VertexAttachment&>(*attachment),
                            slot.getBone());
        }
    }
    for (Bone* bone : constraint.getBones()) SortBone(*bone);
    Finish(constraint, constraint.getBones());
}

void UpdateCache::SortVertexBones(Skeleton& skeleton, const VertexAttachment& attachment,
                                  Bone& slotBone) {
    if (attachment.bones.empty()) {
        SortBone(slotBone);
        return;
    }
    const std::vector<int>& weights = attachment.bones;
    // Weighted bones lists, per vertex, a count followed by that many bone indices: [2, 4, 7, 1,
    // 3] places bones 4 and 7, then 3.
    for (size_t cursor = 0; cursor < weights.size();) {
        const int count = weights[cursor++];
        for (int i = 0; i < count; ++i) SortBone(skeleton.getBones()[weights[cursor++]]);
    }
}

}  // namespace spine
