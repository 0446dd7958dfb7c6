#pragma once
// Per-child layout settings: put it on a child of a layout group to keep the child out of the
// group's layout children (it keeps its own rectangle) while it stays a child.

#include "engine/core/Component.h"

namespace pw {

class UiLayoutOptions : public Component {
public:
    /// Whether the enclosing layout group leaves this object alone.
    bool ignoreLayout = false;
};

} // namespace pw
