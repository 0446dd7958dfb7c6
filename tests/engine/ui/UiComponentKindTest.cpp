#include "engine/core/World.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

#include <gtest/gtest.h>

namespace pw {
namespace {

// Inherits UiImage's bit without owning one: found as an image by the bit, as itself by a cast.
class Badge final : public UiImage {};

// The interface's kinds are told by their bits, subclasses as their bases, and a class that only
// inherits a bit is still told by a type cast, so that an image is never taken for another kind.
TEST(UiComponentKindTest, KindsAreToldByTheirBitsAndSubclassesAsTheirBases) {
    World world;
    SceneObject& o = world.createObject("Widget");
    UiRect& rect = o.addComponent<UiRect>();
    UiLabel& label = o.addComponent<UiLabel>();
    Badge& badge = o.addComponent<Badge>();
    EXPECT_EQ(o.component<UiRect>(), &rect);
    EXPECT_EQ(o.component<UiDrawable>(), &label) << "the first drawable, whatever its kind";
    EXPECT_EQ(o.component<UiImage>(), &badge);
    EXPECT_EQ(o.component<UiLabel>(), &label);
    EXPECT_EQ(o.component<Badge>(), &badge);
    const Component* asComponent = &badge;
    EXPECT_EQ(componentAs<UiLabel>(asComponent), nullptr);
    EXPECT_EQ(componentAs<UiImage>(asComponent), &badge);
    EXPECT_EQ(componentAs<UiImage>(static_cast<const Component*>(&label)), nullptr);
    EXPECT_EQ(componentAs<Badge>(static_cast<Component*>(&rect)), nullptr);
}

} // namespace
} // namespace pw
