/*
 * Sets a slot's attachment and restores its setup colours and attachment.
 */
#include "platform/skeleton/Slot.h"

#include "platform/skeleton/Skeleton.h"

namespace spine {

void Slot::setAttachment(Attachment* newAttachment) {
    if (newAttachment == attachment) return;
    attachment = newAttachment;
    deform.clear();
}

void Slot::setToSetupPose() {
    color = data.color;
    darkColor = data.darkColor;
    setAttachment(skeleton.getAttachment(data.index, data.attachmentName));
    // This is needed because setAttachment keeps the deform when the attachment is unchanged.
    deform.clear();
}

}  // namespace spine
