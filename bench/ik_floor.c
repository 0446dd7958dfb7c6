/*
 * Bends a chain of joints towards a target in place, with each placement moving one joint along
 * its line to a neighbour until the segment between them has its length again.
 */
#include "ik_floor.h"

#include <math.h>

/* p = from + unit(p - from) * length; a zero-length difference leaves p on from, as the solver does. */
static void ik_floor_place(float* p, const float* from, float length) {
    const float dx = p[0] - from[0], dy = p[1] - from[1], dz = p[2] - from[2];
    const float l = sqrtf(dx * dx + dy * dy + dz * dz);
    const float s = l > 1e-5f ? length / l : 0.0f;
    p[0] = from[0] + dx * s;
    p[1] = from[1] + dy * s;
    p[2] = from[2] + dz * s;
}

int ik_floor_solve(float* joints, const float* lengths, int count, const float target[3], int iterations, float delta) {
    const int last = count - 1;
    float* end = joints + 3 * last;
    int passes = 0;
    while (passes < iterations) {
        end[0] = target[0];
        end[1] = target[1];
        end[2] = target[2];
        /* Stops at joint 1, so the root is never moved; the outward pass starts from it and may
           pull the end off the target again, which the stop test measures. */
        for (int i = last - 1; i >= 1; --i) ik_floor_place(joints + 3 * i, joints + 3 * (i + 1), lengths[i]);
        for (int i = 1; i <= last; ++i) ik_floor_place(joints + 3 * i, joints + 3 * (i - 1), lengths[i - 1]);
        ++passes;
        const float dx = end[0] - target[0], dy = end[1] - target[1], dz = end[2] - target[2];
        if (dx * dx + dy * dy + dz * dz < delta * delta) break;
    }
    return passes;
}
