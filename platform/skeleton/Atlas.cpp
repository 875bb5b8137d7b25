/*
 * Reads a text atlas into pages and regions, has the texture loader load each page, then turns
 * each region's pixel rectangle into texture coordinates on its page. Parse walks the file line by
 * line: a blank line ends the current page, the next line names a new page, an unindented line
 * without a colon starts a region of that page, and "key: value" lines fill the region or, before
 * any region, the page. Any failure sets error and Clear unloads and drops everything, leaving an
 * atlas without pages. Coordinates are worked out only after loading, since a page's size may come
 * from the loader.
 */
#include "platform/skeleton/Atlas.h"

#include <limits>
#include <sstream>

#include "platform/json/BoundedNumber.h"
#include "platform/skeleton/SpineExtension.h"

namespace spine {

namespace {

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    // first was found, so the last non-blank exists too; "  ab \n" gives first 2, last 3, and
    // substr(2, 2) is "ab".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Reads "a, b" (or a single "a") integers. Returns the number read, 0 on malformed text or a
// number outside an int.
int ReadInts(const std::string& value, int* out, int count) {
    std::stringstream stream(value);
    std::string item;
    int read = 0;
    // Stops after count items, so fields past the second are ignored; "7" read with count 2
    // returns 1, which the callers treat as malformed.
    while (read < count && std::getline(stream, item, ',')) {
        const auto number =
            BoundedInteger(item, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (!number) return 0;
        out[read++] = static_cast<int>(*number);
    }
    return read;
}

std::string FolderOf(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    // The slash is kept so the folder and a page name join directly: "art/hero.atlas" gives
    // "art/".
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

}  // namespace

void AtlasRegion::mapUV(float ru, float rv, float& outU, float& outV) const {
    if (rotate) {
        // The image's top edge lies along the packed rectangle's left edge, its left edge along the
        // bottom.
        outU = u + rv * (u2 - u);
        // (ru, rv) = (0, 0), the image's top-left, maps to (u, v2), the packed rectangle's
        // bottom-left; (1, 0) maps to (u, v), its top-left.
        outV = v2 - ru * (v2 - v);
    } else {
        outU = u + ru * (u2 - u);
        outV = v + rv * (v2 - v);
    }
}

Atlas::Atlas(const String& path, TextureLoader* loader) : loader(loader) {
    std::string text;
    if (!extension().readFile(path, text)) {
        error = "cannot read the atlas file";
        return;
    }
    if (!Parse(text)) {
        Clear();
        return;
    }
    std::string folder = FolderOf(path);
    for (auto& page : pages) {
        // The size check follows the load, so a page with no "size" line passes if the loader set
        // its size.
        if (loader) loader->load(*page, folder + page->name);
        if (page->width <= 0 || page->height <= 0) {
            error = "page " + page->name + " has no size";
            Clear();
            return;
        }
    }
    for (auto& region : regions) {
        const AtlasPage& page = *region->page;
        // A rotated region covers height by width pixels of the page.
        int packedWidth = region->rotate ? region->height : region->width;
        int packedHeight = region->rotate ? region->width : region->height;
        // For x 64, width 32 and a page 256 wide: u = 0.25 and u2 = 96 / 256 = 0.375.
        region->u = static_cast<float>(region->x) / page.width;
        region->v = static_cast<float>(region->y) / page.height;
        // Summed as floats: the int sum can overflow for far-off coordinates.
        region->u2 = (static_cast<float>(region->x) + packedWidth) / page.width;
        region->v2 = (static_cast<float>(region->y) + packedHeight) / page.height;
    }
}

Atlas::~Atlas() {
    Clear();
}

void Atlas::Clear() {
    if (loader) {
        for (auto& page : pages) {
            // Only pages that hold a renderer object are unloaded, so pages the loader never
            // reached are skipped.
            if (page->getRendererObject()) loader->unload(page->getRendererObject());
        }
    }
    pages.clear();
    regions.clear();
    regionsByName.clear();
}

AtlasRegion* Atlas::findRegion(const String& name) const {
    auto found = regionsByName.find(name);
    return found == regionsByName.end() ? nullptr : found->second;
}

bool Atlas::Parse(const std::string& text) {
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(lineNumber) + ": " + what;
        return false;
    };
    while (std::getline(lines, raw)) {
        ++lineNumber;
        std::string line = Trim(raw);
        if (line.empty()) {
            // Resetting both means the next non-blank line names a new page, not a region.
            page = nullptr;
            region = nullptr;
            continue;
        }
        if (!page) {
            pages.push_back(std::make_unique<AtlasPage>());
            page = pages.back().get();
            page->name = line;
            continue;
        }
        // Tested on raw: the trimmed line has lost its indentation.
        bool indented = raw[0] == ' ' || raw[0] == '\t';
        size_t colon = line.find(':');
        if (!indented && colon == std::string::npos) {
            regions.push_back(std::make_unique<AtlasRegion>());
            region = regions.back().get();
            region->name = line;
            region->page = page;
            // With a duplicate name emplace keeps the first entry, so findRegion returns the first
            // region while both stay in regions.
            regionsByName.emplace(line, region);
            continue;
        }
        if (colon == std::string::npos) return fail("expected 'key: value'");
        std::string key = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        int numbers[2] = {0, 0};
        // Page lines come before the page's first region.
        if (!region) {
            if (key == "size") {
                if (ReadInts(value, numbers, 2) != 2) return fail("malformed size");
                page->width = numbers[0];
                page->height = numbers[1];
            }
            continue;  // format, filter and repeat are the texture loader's business
        }
        if (key == "rotate") {
            if (value == "true" || value == "90") {
                region->rotate = true;
            } else if (value == "false" || value == "0") {
                region->rotate = false;
            } else {
                return fail("unsupported rotate value " + value);
            }
        } else if (key == "xy" || key == "size" || key == "orig" || key == "offset") {
            if (ReadInts(value, numbers, 2) != 2) return fail("malformed " + key);
            if (key == "xy") {
                region->x = numbers[0];
                region->y = numbers[1];
            } else if (key == "size") {
                region->width = numbers[0];
                region->height = numbers[1];
            } else if (key == "orig") {
                region->originalWidth = numbers[0];
                region->originalHeight = numbers[1];
            } else {
                region->offsetX = numbers[0];
                region->offsetY = numbers[1];
            }
        } else if (key == "index") {
            if (ReadInts(value, numbers, 1) != 1) return fail("malformed index");
            region->index = numbers[0];
        }
    }
    if (pages.empty()) {
        error = "no page";
        return false;
    }
    for (auto& each : regions) {
        // A region with no "orig" line takes its unrotated size as its original size.
        if (each->originalWidth == 0 && each->originalHeight == 0) {
            each->originalWidth = each->width;
            each->originalHeight = each->height;
        }
    }
    return true;
}

}  // namespace spine
