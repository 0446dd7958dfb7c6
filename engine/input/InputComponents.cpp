/*
 * Adds PointerCircle to the global component types by name, with its author-set fields, radius
 * having a lower bound of 0.
 */
#include "engine/input/InputComponents.h"

#include "engine/core/BoundedField.h"
#include "engine/core/ComponentTypes.h"
#include "engine/input/PointerCircle.h"

namespace pw {

void registerInputComponents() {
    ComponentTypes::global()
        .add<PointerCircle>("PointerCircle")
        .field("radius", bounded(&PointerCircle::radius, 0.0f, false))
        .field("offset", &PointerCircle::offset);
}

} // namespace pw
