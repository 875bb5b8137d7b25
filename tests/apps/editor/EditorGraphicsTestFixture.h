#pragma once

// The editor fixture under a GL context, for the editor's windows that draw through graphics.

#include "apps/editor/EditorTestFixture.h"
#include "support/GraphicsTestEnvironment.h"

// Graphics start from the repository's folder, before the editor fixture moves into its own: a
// base constructed ahead of EditorTest.
struct GraphicsStarted {
    GraphicsStarted() { GraphicsTestEnvironment::Start(); }
};

class EditorGraphicsTest : private GraphicsStarted, public EditorTest {};
