#pragma once
// Whether the GPU has finished the frames handed to it: a fence after a frame, asked without
// waiting. A page that draws while its GPU is behind only queues more work for it, and the browser's
// main thread then waits for the GPU when it hands the frame on, input and all (a software GL pays
// seconds of that in the first frames, while it compiles each new pipeline).

#include "app/render/GlApi.h"

namespace pw::app {

class GpuFence {
public:
    GpuFence() = default;
    ~GpuFence();
    GpuFence(const GpuFence&) = delete;
    GpuFence& operator=(const GpuFence&) = delete;

    /// Marks the end of the commands given so far (a frame); replaces an earlier mark.
    void mark();
    /// True once the GPU has done everything up to the last mark (or there is none).
    bool passed();

private:
    void drop();

    GLsync _sync = nullptr;
};

} // namespace pw::app
