/*
 * Registers the interface's component types in the global registry, under the names that scene
 * data uses for them, their fields and their operations. Simple members are registered directly,
 * while fields with a setter or a range get a reader that decodes the value first and stores it
 * only if nothing was wrong, so a refused value leaves the component as it was. A reader returns
 * an error text, or nothing on success. The entries of a button's press list are looked up in the
 * object tree and bound to the button as they are read.
 */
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
#include "engine/ui/UiTextField.h"

#include <functional>
#include <string>
#include <utility>

namespace pw {

// The language requires a specialisation to be declared before any use that would instantiate the
// template, so these tables stand ahead of the registration code. They are written by hand: a
// value added to the enum needs its own entry here.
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

// V does not enter the function type, so Reader<UiLabel, float> and Reader<UiLabel, int> are the
// same type; it only shows in a signature what kind of value the field holds.
template <class T, class V>
using Reader = std::function<FieldError(T&, const Json&, FieldContext&)>;

// A field that goes through a setter of the component, so that its invariants hold after loading.
template <class T, class V>
Reader<T, V> throughSetter(void (T::*setter)(V)) {
    // V is deduced from the setter's parameter, so the codec that reads the JSON matches what the
    // setter takes.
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
        // Both ends are allowed. A value such as 1.2 is reported as an error, not clamped to 1.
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

Reader<UiTextField, std::int32_t> textLength() {
    return [](UiTextField& field, const Json& j, FieldContext& context) -> FieldError {
        std::int32_t value = 0;
        if (FieldError error = FieldCodec<std::int32_t>::read(j, value, context)) return error;
        // The value is read as a signed number, so a negative count can be recognised and refused
        // here together with 0.
        if (value < 1) return "expected a whole number of characters from 1";
        field.maxLength = value;
        return std::nullopt;
    };
}

Reader<UiCanvas, Vec2> referenceResolution() {
    return [](UiCanvas& canvas, const Json& j, FieldContext& context) -> FieldError {
        Vec2 value;
        if (FieldError error = FieldCodec<Vec2>::read(j, value, context)) return error;
        // One bad side refuses the pair: 1080 by 0 stores nothing, which keeps the canvas's rule
        // that both are above 0.
        if (value.x <= 0.0f || value.y <= 0.0f) return "expected sizes above 0";
        canvas.referenceResolution = value;
        return std::nullopt;
    };
}

// One entry of a press list: {"object": path in the tree, "component": registered type name,
// "operation": an operation that type registered}. Resolved now, so a name that means nothing fails
// the load instead of a later press.
FieldError bindOne(UiButton& button, const Json& j, FieldContext& context) {
    struct Entry {
        std::string object;
        std::string component;
        std::string operation;
    } entry;
    if (FieldError e = readRecord(j, entry, context, recordField("object", &Entry::object),
                                  recordField("component", &Entry::component), recordField("operation", &Entry::operation)))
        return e;
    // The strings start out empty, so a name that was left unset is caught here as well. An empty
    // object path is not refused at this point; objectAt decides what it means.
    if (entry.component.empty() || entry.operation.empty()) return "expected \"component\" and \"operation\" names";
    SceneObject* target = context.objectAt(entry.object);
    if (!target) return "no object at path \"" + entry.object + "\"";
    // Looked up before the object's components are searched, so a misspelt type name gets a
    // different message from a known type that the object lacks.
    const ComponentType* type = ComponentTypes::global().find(entry.component);
    if (!type) return "unknown component type \"" + entry.component + "\"";
    Component* component = nullptr;
    for (std::size_t i = 0; i < target->componentCount() && !component; ++i) {
        // The loop stops at the first match, so if an object carries two components of the same
        // type, the one with the lower index is bound.
        if (ComponentTypes::global().nameOf(target->componentAt(i)) == entry.component) component = &target->componentAt(i);
    }
    if (!component) return "the object at \"" + entry.object + "\" has no " + entry.component;
    const ComponentOperation* operation = type->operation(entry.operation);
    if (!operation) {
        // The message lists the operations the type does have, so a misspelt name can be corrected
        // from the error alone.
        const std::string known = type->operationNames();
        return "no operation \"" + entry.operation + "\" on " + entry.component +
               (known.empty() ? " (it has none)" : " (it has: " + known + ")");
    }
    // The button holds a Ref to the component, not a bare pointer, because the target may be
    // destroyed before the button is. For object "Name", the label reads "Name:
    // UiTextField.Focus".
    button.bindOperation(Ref<Component>(component), operation->run,
                         entry.object + ": " + entry.component + "." + entry.operation);
    return std::nullopt;
}

Reader<UiButton, int> pressList() {
    return [](UiButton& button, const Json& j, FieldContext& context) -> FieldError {
        if (!j.is_array()) return "expected a list of {\"object\", \"component\", \"operation\"}";
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Entries are bound as they are read, so when entry 2 fails, entries 0 and 1 are
            // already on the button. The prefix counts from 0 and gives, for example, [2]: unknown
            // component type "Foo".
            if (FieldError e = bindOne(button, j[i], context)) return std::string("[").append(std::to_string(i)).append("]: ").append(*e);
        }
        return std::nullopt;
    };
}

template <class T>
void addDrawableFields(ComponentTypeBuilder<T>& builder) {
    // A pointer to an inherited member has the base class in its type, even when written as
    // &UiImage::color. The casts turn it into a member pointer of T, the class this builder is
    // for.
    builder.field("color", static_cast<Color T::*>(&UiDrawable::color))
        .field("raycastTarget", static_cast<bool T::*>(&UiDrawable::raycastTarget));
}

} // namespace

// The quoted names are what scene data and bindOne match against. A C++ member can be renamed
// freely, but changing a string here breaks data that still uses the old one.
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

    // The builder is kept in a variable because addDrawableFields takes it by non-const reference,
    // to which a temporary cannot bind.
    auto image = types.add<UiImage>("UiImage");
    addDrawableFields(image);
    image.field("sprite", &UiImage::sprite)
        .field("material", &UiImage::material)
        .field("filled", &UiImage::filled)
        .field("fillAmount", fillAmount());

    auto label = types.add<UiLabel>("UiLabel");
    addDrawableFields(label);
    label.field("text", &UiLabel::text).field("fontSize", fontSize()).field("alignment", &UiLabel::alignment);

    types.add<UiButton>("UiButton").field("interactable", &UiButton::interactable).field("onPress", pressList());
    types.add<UiTextField>("UiTextField")
        .field("label", &UiTextField::label)
        .field("maxLength", textLength())
        .field("placeholder", &UiTextField::placeholder)
        .field("textColor", &UiTextField::textColor)
        .field("placeholderColor", &UiTextField::placeholderColor)
        .field("visibleCharacters", &UiTextField::visibleCharacters)
        .field("caretBlinkSeconds", &UiTextField::caretBlinkSeconds);
    // Registering an operation is what lets an "onPress" entry name it; bindOne refuses other
    // methods of the component.
    types.operation<UiTextField>("Focus", &UiTextField::Focus);
    types.operation<UiTextField>("Paste", &UiTextField::Paste);
    types.add<FadeGroup>("FadeGroup")
        .field("alpha", &FadeGroup::alpha)
        .field("blocksPointer", &FadeGroup::blocksPointer)
        .field("interactable", &FadeGroup::interactable);
    types.add<UiLayoutOptions>("UiLayoutOptions").field("ignoreLayout", &UiLayoutOptions::ignoreLayout);
}

} // namespace pw
