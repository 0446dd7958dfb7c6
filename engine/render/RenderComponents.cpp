/*
 * Registers the visual components, the particle effect and the effect volume in the global
 * ComponentTypes, pairing each field name used in files with the member or reader that takes its
 * value. Plain members are bound directly; fields with a range, a setter or a special form get a
 * FieldReader, which either stores the value or returns a message. addVisual adds the fields
 * common to all visuals first and hands back the builder for the type's own. The enum names and
 * codecs at the top must precede the registrations that use them.
 */
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentTypes.h"
#include "engine/render/EffectVolume.h"
#include "engine/render/LineVisual.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SkinnedMeshVisual.h"
#include "engine/render/SpriteVisual.h"

#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

namespace pw {

// These texts are what files contain, so changing one stops existing files from loading; the
// enumerators themselves can be renamed freely.
template <>
struct EnumNames<PrimitiveShape> {
    static constexpr std::pair<std::string_view, PrimitiveShape> values[] = {{"Box", PrimitiveShape::Box},
                                                                             {"Sphere", PrimitiveShape::Sphere},
                                                                             {"Capsule", PrimitiveShape::Capsule},
                                                                             {"Quad", PrimitiveShape::Quad}};
};

template <>
struct EnumNames<ParticleStopAction> {
    static constexpr std::pair<std::string_view, ParticleStopAction> values[] = {
        {"None", ParticleStopAction::None}, {"SwitchOffObject", ParticleStopAction::SwitchOffObject}};
};

// Lets a bloom be read as a nested object. It stands before the codec of EffectProfile, which uses
// it for its "bloom" field.
template <>
struct FieldCodec<EffectProfile::Bloom> {
    static FieldError read(const Json& j, EffectProfile::Bloom& out, FieldContext& context) {
        using B = EffectProfile::Bloom;
        return readRecord(j, out, context, recordField("enabled", &B::enabled), recordField("intensity", &B::intensity),
                          recordField("threshold", &B::threshold), recordField("tint", &B::tint));
    }
};

template <>
struct FieldCodec<EffectProfile> {
    static FieldError read(const Json& j, EffectProfile& out, FieldContext& context) {
        return readRecord(j, out, context, recordField("bloom", &EffectProfile::bloom));
    }
};

namespace {

// Gets the whole component, not just one member, so a reader can call a setter or write a member
// of another name, as "primitive" does with `mesh`. Returns nothing on success.
template <class T>
using FieldReader = std::function<FieldError(T&, const Json&, FieldContext&)>;

// Stream formatting drops trailing zeros: 180 gives "180", where std::to_string would give
// "180.000000" in the error message.
std::string plain(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// A number field that must lie in [least, most] (or above least when `strictly`); values outside
// fail the file instead of being clamped, so that an author's slip is seen.
template <class T, class N>
FieldReader<T> bounded(N T::*member, N least, N most, bool strictly, std::string expectation) {
    // Captures by copy, because the reader is stored and runs long after the arguments of this
    // call are gone.
    return [=](T& component, const Json& j, FieldContext& context) -> FieldError {
        N value{};
        if (FieldError error = FieldCodec<N>::read(j, value, context)) return error;
        // `strictly` affects the lower end only; `most` itself is always accepted. With least 0, a
        // value of 0 passes when `strictly` is off and fails when it is on.
        if (value < least || value > most || (strictly && value == least)) return expectation;
        // Assigned only after the checks, so a refused value leaves the component as it was.
        component.*member = value;
        return std::nullopt;
    };
}

template <class T, class N>
FieldReader<T> atLeastZero(N T::*member) {
    // Works for int and float members alike; N{0} keeps the limit in the member's own type, which
    // the deduction of N in `bounded` requires. The largest value of the type means no practical
    // upper limit.
    return bounded(member, N{0}, std::numeric_limits<N>::max(), false, "expected a number of at least 0");
}

template <class T>
FieldReader<T> aboveZero(float T::*member) {
    return bounded(member, 0.0f, std::numeric_limits<float>::max(), true, "expected a number above 0");
}

template <class T>
FieldReader<T> between(float T::*member, float least, float most) {
    // Both ends are allowed, and the message is built from the same limits that are checked, as in
    // "expected a number from 0 to 180".
    return bounded(member, least, most, false,
                   "expected a number from " + plain(least) + " to " + plain(most));
}

// T must derive from Visual. The builder is returned so that the caller can go on chaining fields
// onto the same type.
template <class T>
ComponentTypeBuilder<T> addVisual(const char* name) {
    auto builder = ComponentTypes::global().add<T>(name);
    builder
        .field("material",
               FieldReader<T>([](T& visual, const Json& j, FieldContext& context) -> FieldError {
                   std::shared_ptr<Material> material;
                   if (FieldError error = FieldCodec<std::shared_ptr<Material>>::read(j, material, context)) return error;
                   // Goes through the visual's setter instead of writing a member, which is why
                   // this field needs its own reader.
                   visual.setSharedMaterial(std::move(material));
                   return std::nullopt;
               }))
        .field("sortingOrder", &Visual::sortingOrder);
    return builder;
}

// A mesh visual's mesh: an asset path, or one of the shared primitive shapes by name.
template <class T>
void addMeshFields(ComponentTypeBuilder<T>& builder) {
    // Both fields write the same member, so if a file gives both, the one read later wins. T must
    // be MeshVisual or derive from it.
    builder.field("mesh", &MeshVisual::mesh)
        .field("primitive", FieldReader<T>([](T& visual, const Json& j, FieldContext& context) -> FieldError {
                   PrimitiveShape shape{};
                   if (FieldError error = FieldCodec<PrimitiveShape>::read(j, shape, context)) return error;
                   visual.mesh = Mesh::primitive(shape);
                   return std::nullopt;
               }));
}

} // namespace

void registerRenderComponents() {
    // The builder is kept in a variable because addMeshFields takes it by non-const reference,
    // which can't bind to a temporary.
    auto mesh = addVisual<MeshVisual>("MeshVisual");
    addMeshFields(mesh);

    auto skinned = addVisual<SkinnedMeshVisual>("SkinnedMeshVisual");
    addMeshFields(skinned);
    skinned.field("bones", &SkinnedMeshVisual::bones).field("rootBone", &SkinnedMeshVisual::rootBone);

    addVisual<SpriteVisual>("SpriteVisual")
        .field("sprite", &SpriteVisual::sprite)
        .field("color", &SpriteVisual::color)
        .field("flipX", &SpriteVisual::flipX)
        .field("flipY", &SpriteVisual::flipY);

    addVisual<LineVisual>("LineVisual")
        .field("positions", &LineVisual::positions)
        .field("width", atLeastZero(&LineVisual::width))
        .field("useWorldSpace", &LineVisual::useWorldSpace);

    using P = ParticleEffect;
    // The limits repeat the ranges documented at the members in ParticleEffect.h and must change
    // together with them. startSpeed and gravityScale have none, so negative values are accepted.
    addVisual<P>("ParticleEffect")
        .field("duration", aboveZero(&P::duration))
        .field("looping", &P::looping)
        .field("playOnStart", &P::playOnStart)
        .field("emissionRate", atLeastZero(&P::emissionRate))
        .field("burstCount", atLeastZero(&P::burstCount))
        .field("lifetime", aboveZero(&P::lifetime))
        .field("startSpeed", &P::startSpeed)
        .field("startSize", atLeastZero(&P::startSize))
        .field("startColor", &P::startColor)
        .field("startColors", &P::startColors)
        .field("spreadAngle", between(&P::spreadAngle, 0.0f, 180.0f))
        .field("gravityScale", &P::gravityScale)
        .field("maxParticles", atLeastZero(&P::maxParticles))
        .field("randomSeed", &P::randomSeed)
        .field("stopAction", &P::stopAction);

    // Added directly and not through addVisual, so it has no "material" or "sortingOrder" field.
    ComponentTypes::global()
        .add<EffectVolume>("EffectVolume")
        .field("weight", between(&EffectVolume::weight, 0.0f, 1.0f))
        .field("isGlobal", &EffectVolume::isGlobal)
        .field("priority", &EffectVolume::priority)
        .field("size", &EffectVolume::size)
        .field("profile", &EffectVolume::profile);
}

} // namespace pw
