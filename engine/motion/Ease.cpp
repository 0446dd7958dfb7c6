/*
 * Maps clamped progress to an eased share with one closed formula per curve, chosen by a switch,
 * with no state between calls. The power and bounce families are built from shared helpers, and
 * their in and in-out forms mirror or halve a basic shape. Formulas that miss 0 or 1 at an end
 * have that end pinned by hand.
 */
#include "engine/motion/Ease.h"

#include <cmath>

namespace pw {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kBack = 1.70158;             // overshoot of the back curves, about 10 %
// Each half of the in-out curve has half the height, so the constant rises to about 2.595 to keep
// the overshoot near 10 %.
constexpr double kBackInOut = kBack * 1.525;

// Four parabolas that meet at height 1. With n = d * d, the first reaches 1 at t = 1 / 2.75; the
// others dip to 0.75, 0.9375 and 0.984375, and the last ends at 1 when t = 1.
double outBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// The in, out and in-out forms of a power curve.
double powerIn(double t, int n) { return std::pow(t, n); }
double powerOut(double t, int n) { return 1.0 - std::pow(1.0 - t, n); }
double powerInOut(double t, int n) {
    // The factor 2^(n-1) makes the halves meet at 0.5: for n = 3, 4 * 0.125 = 0.5 on the left and
    // 1 - 1 / 2 on the right.
    return t < 0.5 ? std::pow(2.0, n - 1) * std::pow(t, n) : 1.0 - std::pow(-2.0 * t + 2.0, n) / 2.0;
}

} // namespace

double easeValue(Ease curve, double t) {
    // The clamp also keeps the square roots of the circular curves real; t = 1.1 would put a
    // negative number under the root in InCirc.
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    switch (curve) {
    // Recurses once, which holds only while `kDefaultEase` names a curve other than Default.
    case Ease::Default: return easeValue(kDefaultEase, t);
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::OutSine: return std::sin(t * kPi / 2.0);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::InQuad: return powerIn(t, 2);
    case Ease::OutQuad: return powerOut(t, 2);
    case Ease::InOutQuad: return powerInOut(t, 2);
    case Ease::InCubic: return powerIn(t, 3);
    case Ease::OutCubic: return powerOut(t, 3);
    case Ease::InOutCubic: return powerInOut(t, 3);
    case Ease::InQuart: return powerIn(t, 4);
    case Ease::OutQuart: return powerOut(t, 4);
    case Ease::InOutQuart: return powerInOut(t, 4);
    case Ease::InQuint: return powerIn(t, 5);
    case Ease::OutQuint: return powerOut(t, 5);
    case Ease::InOutQuint: return powerInOut(t, 5);
    // Without the test the curve would start at 2^-10, about 0.001, instead of 0.
    case Ease::InExpo: return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
    case Ease::OutExpo: return t == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::InOutExpo:
        if (t == 0.0 || t == 1.0) return t;
        return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::OutCirc: return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::InOutCirc:
        return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                       : (std::sqrt(1.0 - (-2.0 * t + 2.0) * (-2.0 * t + 2.0)) + 1.0) / 2.0;
    case Ease::InElastic:
        // The sine term is not zero at the start: unpinned, t = 0 would give about -0.0005.
        if (t == 0.0 || t == 1.0) return t;
        return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * (2.0 * kPi / 3.0));
    case Ease::OutElastic:
        if (t == 0.0 || t == 1.0) return t;
        return std::pow(2.0, -10.0 * t) * std::sin((10.0 * t - 0.75) * (2.0 * kPi / 3.0)) + 1.0;
    case Ease::InOutElastic: {
        if (t == 0.0 || t == 1.0) return t;
        const double s = std::sin((20.0 * t - 11.125) * (2.0 * kPi / 4.5));
        return t < 0.5 ? -(std::pow(2.0, 20.0 * t - 10.0) * s) / 2.0 : std::pow(2.0, -20.0 * t + 10.0) * s / 2.0 + 1.0;
    }
    case Ease::InBack: return (kBack + 1.0) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        const double u = t - 1.0;
        return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack: {
        const double u = 2.0 * t;
        return t < 0.5 ? (u * u * ((kBackInOut + 1.0) * u - kBackInOut)) / 2.0
                       : ((u - 2.0) * (u - 2.0) * ((kBackInOut + 1.0) * (u - 2.0) + kBackInOut) + 2.0) / 2.0;
    }
    case Ease::InBounce: return 1.0 - outBounce(1.0 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce: return t < 0.5 ? (1.0 - outBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + outBounce(2.0 * t - 1.0)) / 2.0;
    }
    // Reached only by a value outside the enumerators, such as a cast integer, which then behaves
    // as linear.
    return t;
}

} // namespace pw
