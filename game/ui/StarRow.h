#pragma once
// A row of star pictures that shows a number of stars: the first `count` in the earned colour, the
// rest in the missing one.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"

#include <vector>

namespace pw {
class UiImage;
}

namespace GameAssets::Scripts::GameUI {

class StarRow : public pw::Component {
public:
    static void RegisterFields();

    void Show(int count);

    std::vector<pw::Ref<pw::UiImage>> stars;
    pw::Color earned{1.0f, 0.8f, 0.2f, 1.0f};
    pw::Color missing{0.3f, 0.32f, 0.4f, 1.0f};
};

} // namespace GameAssets::Scripts::GameUI
