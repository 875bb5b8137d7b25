#pragma once

// Where the editor windows go the first time they are ever shown: tiled over the main window below
// the menu bar as a docked editor lays them out, the entity list and assets on the left, the scene
// and game views in the middle above the log, the properties, systems and inputs on the right.
// A window opened while the one sharing its tile is up opens cascaded over it. Until the user moves
// or resizes a window it follows the main window's size; the GUI library's layout file keeps
// wherever the user moves them afterwards, as long as their title bar stays in the mouse's reach.

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace Editor {

struct WindowRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// The first-use rectangle of the window titled title, in a display of that size whose top menuBar
// pixels the menu bar takes. A title without a tile gets 250 by 250 at the top left of the area.
WindowRect DefaultWindowRect(const std::string& title, glm::vec2 display, float menuBar);

// Where the window must stand so that the mouse can still take its title bar, titleBar pixels
// tall: the bar wholly inside the area from top to bottom (the top edge winning in an area lower
// than the bar), and at least a few title bars' width of it, or all of it when the window is
// narrower, inside from left to right. The window's own position when it already stands so.
glm::vec2 TitleBarReachablePosition(const WindowRect& window, float titleBar,
                                    const WindowRect& area);

// Where the window must stand to show whole inside the area, or as much of it as fits there, its
// top left corner inside: the nearest such place. The window's own position when it already does.
glm::vec2 WholeInSightPosition(const WindowRect& window, const WindowRect& area);

// Where the window the user is moving may stand so that no other window is covered by it but for
// a strip too small to take: of what shows of each other window inside the area, a strip at least
// keep.x wide or keep.y tall (or all of it when it is smaller) stays uncovered, for the mouse to
// bring that window in front again. The window's own position when it leaves every other so;
// otherwise the nearest position that slides it back off the ones it would cover, with its title
// bar (titleBar pixels tall) still in reach inside the area.
glm::vec2 UncoveringPosition(const WindowRect& window, const std::vector<WindowRect>& others,
                             glm::vec2 keep, float titleBar, const WindowRect& area);

// Called before the window of that name begins: when it stands with its title bar out of reach
// of the mouse (dragged there, left there by a smaller main window or the layout file), it begins
// at the nearest place that brings the bar back below the menu bar and inside the main window;
// while the user moves a window other than a popup, it stops short of covering another window
// all but a strip as wide as the part of a title bar kept in reach, or a title bar tall. The GUI
// library itself keeps only some corner of a window in sight, which may be none of its title bar,
// and lets one window hide another wholly. Does nothing for a window not shown yet.
void KeepTitleBarReachable(const char* windowName);

// Called before the window of that name begins when the user asked for it (the Windows menu):
// it begins whole in sight below the menu bar, or with as much of it as fits there. Does nothing
// for a window not shown yet.
void BringWholeIntoSight(const char* windowName);

// Called once a frame before any window begins: the pointer belongs to the window drawn on top
// under it. The GUI library lets a window take the pointer a few pixels outside its edges, to be
// resized from there, even where another window lies under the pointer; so a grab near the edge
// or corner of one window could resize its neighbour.
void KeepPointerOnWindowUnderIt();

}  // namespace Editor
