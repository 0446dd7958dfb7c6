#pragma once
// Registers the interface component types (canvas, rectangle, image, label, button, fade group,
// layout options) with their author-set fields, so that templates and scene files can name them.
// Called once at start-up. Layout groups are abstract; their subclasses register themselves.

namespace pw {

void registerUiComponents();

} // namespace pw
