#pragma once

// The transform-tool buttons (move, rotate, scale) and the tool they choose, which the scene
// view's handles show and drag.

namespace Editor {

enum GizmoMode { GizmoMove = 0, GizmoRotate = 1, GizmoScale = 2 };

}  // namespace Editor

// Draws the three buttons in one row; the first call loads their icons (needs a GL context).
void DrawGizmoToolbar();
// 0 move, 1 rotate, 2 scale.
int GetGizmoMode();
