#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/skeleton/Attachment.h"

namespace spine {

struct BoneData;
struct ConstraintData;

// A named set of attachments, each under a slot index and an attachment name. The skin owns its
// attachments; their addresses stay valid for the skin's life.
class Skin {
public:
    using Key = std::pair<int, std::string>;

    explicit Skin(std::string name) : name(std::move(name)) {}

    const std::string& getName() const { return name; }
    // Replaces any attachment stored under the same slot and name.
    void setAttachment(int slotIndex, const std::string& attachmentName,
                       std::unique_ptr<Attachment> attachment);
    // The attachment, or null.
    Attachment* getAttachment(int slotIndex, const std::string& attachmentName) const;
    const std::map<Key, std::unique_ptr<Attachment>>& getAttachments() const { return attachments; }

    // The skin-required bones and constraints this skin brings: active while it is the skeleton's
    // skin (a listed bone makes its ancestors active too).
    std::vector<const BoneData*> bones;
    std::vector<const ConstraintData*> constraints;

private:
    std::string name;
    std::map<Key, std::unique_ptr<Attachment>> attachments;
};

}  // namespace spine
