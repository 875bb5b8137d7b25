#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/skeleton/Attachment.h"

namespace spine {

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

private:
    std::string name;
    std::map<Key, std::unique_ptr<Attachment>> attachments;
};

}  // namespace spine
