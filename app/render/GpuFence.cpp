/*
 * Holds at most one GL sync object and polls it with a zero timeout; anything but a timeout, even
 * a failed wait, counts as passed.
 */
#include "app/render/GpuFence.h"

namespace pw::app {

GpuFence::~GpuFence() { drop(); }

void GpuFence::mark() {
    drop();
    _sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool GpuFence::passed() {
    if (!_sync) return true;
    if (glClientWaitSync(_sync, 0, 0) == GL_TIMEOUT_EXPIRED) return false;
    drop();
    return true;
}

void GpuFence::drop() {
    if (_sync) glDeleteSync(_sync);
    _sync = nullptr;
}

} // namespace pw::app
