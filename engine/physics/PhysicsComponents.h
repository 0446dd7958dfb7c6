#pragma once
// Registers the physics component types (colliders, rigid body) with their
// author-set fields, so that templates and scene files can name them. Called once at start-up.

namespace pw {

void registerPhysicsComponents();

} // namespace pw
