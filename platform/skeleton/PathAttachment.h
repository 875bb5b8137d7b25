#pragma once

#include <vector>

#include "platform/skeleton/Color.h"
#include "platform/skeleton/VertexAttachment.h"

namespace spine {

// A chain of cubic Bezier curves that path constraints place bones along. Its vertices come in
// threes per knot: the incoming handle, the knot and the outgoing handle. An open path runs from
// the first knot to the last; a closed one returns to the first. lengths holds the setup length
// from the start to the end of each curve; constantSpeed spaces positions by distance along the
// posed path rather than by curve parameter.
class PathAttachment : public VertexAttachment {
public:
    explicit PathAttachment(const std::string& name)
        : VertexAttachment(name, AttachmentType::Path) {}

    std::vector<float> lengths;
    bool closed = false;
    bool constantSpeed = true;
    Color color;
};

}  // namespace spine
