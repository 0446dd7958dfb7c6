/* The floor the limb solver is measured against: a plain C float backward/forward reaching solve on
   arrays of joints, with nothing of the game's around it. The same passes and stop test as the
   solver's: each pass pair puts the end on the target, walks back to the root and out again, and
   the solve stops once the end is within delta of the target or `iterations` pairs ran. */
#ifndef POSEWISE_BENCH_IK_FLOOR_H
#define POSEWISE_BENCH_IK_FLOOR_H

#ifdef __cplusplus
extern "C" {
#endif

/* joints: count x {x, y, z}, solved in place from where they are (count >= 2); lengths: count - 1
   segment lengths. Returns the pass pairs run. */
int ik_floor_solve(float* joints, const float* lengths, int count, const float target[3], int iterations, float delta);

#ifdef __cplusplus
}
#endif

#endif
