#pragma once

#include "platform/skeleton/VertexAttachment.h"

namespace spine {

struct SlotData;

// A polygon (its vertices in order around it) that clips what the slots after its own slot draw, up
// to and including the end slot in draw order; to the last slot when the end slot is unknown, is
// its own slot, or is drawn earlier.
class ClippingAttachment : public VertexAttachment {
public:
    explicit ClippingAttachment(const std::string& name)
        : VertexAttachment(name, AttachmentType::Clipping) {}

    SlotData* getEndSlot() const { return endSlot; }
    void setEndSlot(SlotData* slot) { endSlot = slot; }

private:
    SlotData* endSlot = nullptr;
};

}  // namespace spine
