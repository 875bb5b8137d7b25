/*
 * Stores a skin's attachments in a map keyed by slot index and name; setting replaces and frees
 * any attachment already under that key.
 */
#include "platform/skeleton/Skin.h"

namespace spine {

void Skin::setAttachment(int slotIndex, const std::string& attachmentName,
                         std::unique_ptr<Attachment> attachment) {
    attachments[Key(slotIndex, attachmentName)] = std::move(attachment);
}

Attachment* Skin::getAttachment(int slotIndex, const std::string& attachmentName) const {
    auto found = attachments.find(Key(slotIndex, attachmentName));
    return found == attachments.end() ? nullptr : found->second.get();
}

}  // namespace spine
