#pragma once
// The title's ways into poses: "Play a code" and "Pose of the day".

namespace GameAssets::Scripts::GamePlay {

void RegisterPoseScreenComponents();

} // namespace GameAssets::Scripts::GamePlay
