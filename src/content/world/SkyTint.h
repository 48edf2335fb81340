// Keeps the fog and the cameras' background in the colour of the sky the ambient light belongs to.
#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"

namespace dw {

// A scene's look table: when the ambient sky colour changes (evening, night), the fog and every
// camera's background take the colours of the row whose ambient is nearest, so distant streets fade
// into a sky of the same time of day.
class SkyTint : public Behaviour {
public:
    struct Row {
        Color ambient;  // the ambient sky colour of this time of day
        Color fog;      // fog and background colour that go with it
    };
    std::vector<Row> rows;  // designer

    void OnFrame() override;

private:
    Color applied_{-1, -1, -1, -1};  // the ambient colour last matched
};

}  // namespace dw
