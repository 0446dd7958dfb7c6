/*
 * Checks the easing curves, which map progress from 0 to 1 onto an eased fraction. A table holds
 * expected values at three inner points for each listed curve, and one loop compares them and both
 * ends. The default curve, clamping and the float form are tested apart. A curve added to the
 * table is covered without touching the loop.
 */
#include "engine/motion/Ease.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

// One row of expected values. As an example, OutQuad at a quarter is 1 - 0.75² = 0.4375.
struct EaseCase {
    Ease curve;
    double quarter;
    double half;
    double threeQuarters;
};

// Values of the customary published formulas at 1/4, 1/2 and 3/4, worked out separately.
const EaseCase kCases[] = {
    {Ease::Linear, 0.250000000, 0.500000000, 0.750000000},
    {Ease::InSine, 0.076120467, 0.292893219, 0.617316568},
    {Ease::OutSine, 0.382683432, 0.707106781, 0.923879533},
    {Ease::InOutSine, 0.146446609, 0.500000000, 0.853553391},
    {Ease::InQuad, 0.062500000, 0.250000000, 0.562500000},
    {Ease::OutQuad, 0.437500000, 0.750000000, 0.937500000},
    {Ease::InOutQuad, 0.125000000, 0.500000000, 0.875000000},
    {Ease::InCubic, 0.015625000, 0.125000000, 0.421875000},
    {Ease::OutCubic, 0.578125000, 0.875000000, 0.984375000},
    {Ease::InOutCubic, 0.062500000, 0.500000000, 0.937500000},
    {Ease::InQuart, 0.003906250, 0.062500000, 0.316406250},
    {Ease::OutQuart, 0.683593750, 0.937500000, 0.996093750},
    {Ease::InOutQuart, 0.031250000, 0.500000000, 0.968750000},
    {Ease::InQuint, 0.000976562, 0.031250000, 0.237304688},
    {Ease::OutQuint, 0.762695312, 0.968750000, 0.999023438},
    {Ease::InOutQuint, 0.015625000, 0.500000000, 0.984375000},
    {Ease::InExpo, 0.005524272, 0.031250000, 0.176776695},
    {Ease::OutExpo, 0.823223305, 0.968750000, 0.994475728},
    {Ease::InOutExpo, 0.015625000, 0.500000000, 0.984375000},
    {Ease::InCirc, 0.031754163, 0.133974596, 0.338562172},
    {Ease::OutCirc, 0.661437828, 0.866025404, 0.968245837},
    {Ease::InOutCirc, 0.066987298, 0.500000000, 0.933012702},
    {Ease::InElastic, -0.005524272, -0.015625000, 0.088388348},
    {Ease::OutElastic, 0.911611652, 1.015625000, 1.005524272},
    {Ease::InOutElastic, 0.011969444, 0.500000000, 0.988030556},
    {Ease::InBack, -0.064136563, -0.087697500, 0.182590312},
    {Ease::OutBack, 0.817409688, 1.087697500, 1.064136563},
    {Ease::InOutBack, -0.099681844, 0.500000000, 1.099681844},
    {Ease::InBounce, 0.027343750, 0.234375000, 0.527343750},
    {Ease::OutBounce, 0.472656250, 0.765625000, 0.972656250},
    {Ease::InOutBounce, 0.117187500, 0.500000000, 0.882812500},
};

TEST(EaseTest, CurvesMatchTheStandardFormulasAtTheirEndsAndInside) {
    for (const EaseCase& c : kCases) {
        // Names the curve by its number when a check in this pass fails, since the loop shares the
        // same lines.
        SCOPED_TRACE(static_cast<int>(c.curve));
        // The bare exponential 2^(10t - 10) still gives about 0.001 at 0, so such curves need
        // their ends handled specially to pass.
        EXPECT_NEAR(easeValue(c.curve, 0.0), 0.0, 1e-12);
        EXPECT_NEAR(easeValue(c.curve, 1.0), 1.0, 1e-12);
        EXPECT_NEAR(easeValue(c.curve, 0.25), c.quarter, 1e-8);
        EXPECT_NEAR(easeValue(c.curve, 0.5), c.half, 1e-8);
        EXPECT_NEAR(easeValue(c.curve, 0.75), c.threeQuarters, 1e-8);
    }
}

TEST(EaseTest, DefaultIsOutQuadAndProgressIsClamped) {
    // Exact equality holds only if the default runs the very same calculation.
    for (double t : {0.1, 0.5, 0.9}) EXPECT_EQ(easeValue(Ease::Default, t), easeValue(Ease::OutQuad, t));
    // Progress is clamped before the curve is applied, otherwise the formula would give about
    // -13.8 here.
    EXPECT_NEAR(easeValue(Ease::OutBack, -1.0), 0.0, 1e-12);
    EXPECT_NEAR(easeValue(Ease::InBack, 2.0), 1.0, 1e-12);
    // Only the input is clamped. The result may pass 1, as this overshoot does.
    EXPECT_NEAR(easeValue(Ease::OutElastic, 0.5f), 1.015625f, 1e-6f) << "the float form agrees";
}

} // namespace
} // namespace pw
