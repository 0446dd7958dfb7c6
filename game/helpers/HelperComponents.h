#pragma once
// Registration of the stand-alone scene components a level author may place: the parabola flight,
// the line intersection probe, and the endless runner with its pool manager.

namespace GameAssets::Scripts::GameHelper {

void RegisterHelperComponents();

} // namespace GameAssets::Scripts::GameHelper
