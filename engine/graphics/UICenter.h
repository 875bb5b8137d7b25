#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

// Places the interface view of the main camera's entity: the view is centred on value and is
// viewHeight interface units high, its width following the output's aspect ratio. Read by the
// render system's interface pass and the mouse mapping.
class UICenter : public Component {
public:
    glm::vec2 value{0.0f, 0.0f};
    float viewHeight = 10.0f;

    RTTR_ENABLE(Component)
};
