#pragma once
// The frame length the tests step their worlds by: the program's fixed step.

namespace pw::test {

inline constexpr float FRAME = 1.0f / 120.0f;

} // namespace pw::test
