#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps onto the share of the way
// travelled. `Ease::Default` stands for the library's customary curve, out-quad, so that an author who
// picks no curve gets the usual soft stop. Elastic and back curves leave [0, 1] on purpose.

#include "engine/core/FieldNames.h"

#include <string_view>
#include <utility>

namespace pw {

enum class Ease {
    Default,  // out-quad
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

/// The curve `Ease::Default` stands for.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased share for progress t; t is clamped to [0, 1], and every curve gives 0 at 0 and 1 at 1.
double easeValue(Ease curve, double t);
inline float easeValue(Ease curve, float t) { return static_cast<float>(easeValue(curve, static_cast<double>(t))); }

template <>
struct EnumNames<Ease> {
    static constexpr std::pair<std::string_view, Ease> values[] = {
        {"Default", Ease::Default},       {"Linear", Ease::Linear},         {"InSine", Ease::InSine},
        {"OutSine", Ease::OutSine},       {"InOutSine", Ease::InOutSine},   {"InQuad", Ease::InQuad},
        {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},
        {"OutCubic", Ease::OutCubic},     {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},
        {"OutQuart", Ease::OutQuart},     {"InOutQuart", Ease::InOutQuart}, {"InQuint", Ease::InQuint},
        {"OutQuint", Ease::OutQuint},     {"InOutQuint", Ease::InOutQuint}, {"InExpo", Ease::InExpo},
        {"OutExpo", Ease::OutExpo},       {"InOutExpo", Ease::InOutExpo},   {"InCirc", Ease::InCirc},
        {"OutCirc", Ease::OutCirc},       {"InOutCirc", Ease::InOutCirc},   {"InElastic", Ease::InElastic},
        {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic}, {"InBack", Ease::InBack},
        {"OutBack", Ease::OutBack},       {"InOutBack", Ease::InOutBack},   {"InBounce", Ease::InBounce},
        {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
    };
};

} // namespace pw
