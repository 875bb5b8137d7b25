#pragma once

#include <string>

namespace spine {

// The runtime's services that the application chooses: how files are read. The runtime asks the
// application for its extension once, through getDefaultExtension(), the first time it reads a
// file, and keeps it until the process ends.
class SpineExtension {
public:
    virtual ~SpineExtension() = default;
    // Reads the whole file at path into out. Returns false when the file cannot be read.
    virtual bool readFile(const std::string& path, std::string& out) = 0;
};

// Reads files from the local file system.
class DefaultSpineExtension : public SpineExtension {
public:
    bool readFile(const std::string& path, std::string& out) override;
};

// Supplied by the application; returns a new extension the runtime then owns.
SpineExtension* getDefaultExtension();

// The extension in use (created on first call).
SpineExtension& extension();

}  // namespace spine
