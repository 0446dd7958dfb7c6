#pragma once
// Registers the input component types (the pointer circle) with their author-set fields, so that
// templates and scene files can name them. Called once at start-up.

namespace pw {

void registerInputComponents();

} // namespace pw
