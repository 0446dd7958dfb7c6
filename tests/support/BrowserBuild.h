#pragma once
// Tests of what the browser build's platform does not have: node's file system shows special files
// (FIFOs, devices) as plain ones and the page has none, and the standard error stream of a program
// under node cannot be redirected into a file to be read back.

#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define POSEWISE_SKIP_IN_BROWSER_BUILD(why) GTEST_SKIP() << "not in the browser build: " << (why)
#else
#define POSEWISE_SKIP_IN_BROWSER_BUILD(why) static_cast<void>(0)
#endif
