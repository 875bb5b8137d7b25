#pragma once

#include <string>

namespace spine {

// The kind of an attachment; the type record by which callers tell them apart.
enum class AttachmentType { Region, Mesh, BoundingBox, Path, Point, Clipping };

// Something a slot can show. Region and mesh attachments carry geometry; the other kinds are read
// from the skeleton file and kept, but have no geometry in this runtime.
class Attachment {
public:
    Attachment(std::string name, AttachmentType type) : name(std::move(name)), type(type) {}
    virtual ~Attachment() = default;

    const std::string& getName() const { return name; }
    AttachmentType getType() const { return type; }

private:
    std::string name;
    AttachmentType type;
};

}  // namespace spine
