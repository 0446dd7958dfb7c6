#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiLayoutOptions.h"
#include "engine/ui/UiRect.h"

#include <functional>
#include <string>
#include <utility>

namespace pw {

template <>
struct EnumNames<UiScaleMatch> {
    static constexpr std::pair<std::string_view, UiScaleMatch> values[] = {
        {"Height", UiScaleMatch::Height}, {"Width", UiScaleMatch::Width}, {"None", UiScaleMatch::None}};
};

template <>
struct EnumNames<UiTextAlignment> {
    static constexpr std::pair<std::string_view, UiTextAlignment> values[] = {
        {"TopLeft", UiTextAlignment::TopLeft},       {"Top", UiTextAlignment::Top},
        {"TopRight", UiTextAlignment::TopRight},     {"Left", UiTextAlignment::Left},
        {"Center", UiTextAlignment::Center},         {"Right", UiTextAlignment::Right},
        {"BottomLeft", UiTextAlignment::BottomLeft}, {"Bottom", UiTextAlignment::Bottom},
        {"BottomRight", UiTextAlignment::BottomRight}};
};

namespace {

template <class T, class V>
using Reader = std::function<FieldError(T&, const Json&, FieldContext&)>;

// A field that goes through a setter of the component, so that its invariants hold after loading.
template <class T, class V>
Reader<T, V> throughSetter(void (T::*setter)(V)) {
    return [setter](T& component, const Json& j, FieldContext& context) -> FieldError {
        V value{};
        if (FieldError error = FieldCodec<V>::read(j, value, context)) return error;
        (component.*setter)(value);
        return std::nullopt;
    };
}

Reader<UiImage, float> fillAmount() {
    return [](UiImage& image, const Json& j, FieldContext& context) -> FieldError {
        float value = 0.0f;
        if (FieldError error = FieldCodec<float>::read(j, value, context)) return error;
        if (value < 0.0f || value > 1.0f) return "expected a number from 0 to 1";
        image.setFillAmount(value);
        return std::nullopt;
    };
}

Reader<UiLabel, float> fontSize() {
    return [](UiLabel& label, const Json& j, FieldContext& context) -> FieldError {
        float value = 0.0f;
        if (FieldError error = FieldCodec<float>::read(j, value, context)) return error;
        if (value <= 0.0f) return "expected a number above 0";
        label.fontSize = value;
        return std::nullopt;
    };
}

Reader<UiCanvas, Vec2> referenceResolution() {
    return [](UiCanvas& canvas, const Json& j, FieldContext& context) -> FieldError {
        Vec2 value;
        if (FieldError error = FieldCodec<Vec2>::read(j, value, context)) return error;
        if (value.x <= 0.0f || value.y <= 0.0f) return "expected sizes above 0";
        canvas.referenceResolution = value;
        return std::nullopt;
    };
}

template <class T>
void addDrawableFields(ComponentTypeBuilder<T>& builder) {
    builder.field("color", static_cast<Color T::*>(&UiDrawable::color))
        .field("raycastTarget", static_cast<bool T::*>(&UiDrawable::raycastTarget));
}

} // namespace

void registerUiComponents() {
    ComponentTypes& types = ComponentTypes::global();
    types.add<UiCanvas>("UiCanvas")
        .field("referenceResolution", referenceResolution())
        .field("match", &UiCanvas::match)
        .field("sortOrder", &UiCanvas::sortOrder);
    types.add<UiRect>("UiRect")
        .field("anchorMin", throughSetter(&UiRect::setAnchorMin))
        .field("anchorMax", throughSetter(&UiRect::setAnchorMax))
        .field("pivot", throughSetter(&UiRect::setPivot))
        .field("sizeDelta", throughSetter(&UiRect::setSizeDelta))
        .field("anchoredPosition", throughSetter(&UiRect::setAnchoredPosition));

    auto image = types.add<UiImage>("UiImage");
    addDrawableFields(image);
    image.field("sprite", &UiImage::sprite)
        .field("material", &UiImage::material)
        .field("filled", &UiImage::filled)
        .field("fillAmount", fillAmount());

    auto label = types.add<UiLabel>("UiLabel");
    addDrawableFields(label);
    label.field("text", &UiLabel::text).field("fontSize", fontSize()).field("alignment", &UiLabel::alignment);

    types.add<UiButton>("UiButton").field("interactable", &UiButton::interactable);
    types.add<FadeGroup>("FadeGroup")
        .field("alpha", &FadeGroup::alpha)
        .field("blocksPointer", &FadeGroup::blocksPointer)
        .field("interactable", &FadeGroup::interactable);
    types.add<UiLayoutOptions>("UiLayoutOptions").field("ignoreLayout", &UiLayoutOptions::ignoreLayout);
}

} // namespace pw
