#pragma once
// How an author-set field is read from its JSON value. Each value kind has a codec; a read returns
// an error text (what was expected, what was found) or nothing on success. References are paths
// inside the tree being built, resolved through the FieldContext; assets are asset paths. Whatever
// looks inside a JSON value is compiled once, in FieldCodec.cpp: the many files that register
// fields need the JSON type by name only.

#include "engine/core/Asset.h"
#include "engine/core/FieldNames.h"
#include "engine/core/Handle.h"
#include "engine/core/JsonFwd.h"
#include "engine/core/LazyAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quat.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace pw {

class FieldContext {
public:
    virtual ~FieldContext() = default;
    /// The object at a "/"-separated path from the root of the tree being built ("" is the root).
    virtual SceneObject* objectAt(std::string_view path) = 0;
    /// The asset at an asset path, loaded once; null with `error` set when it cannot be had.
    virtual std::shared_ptr<Asset> assetAt(std::string_view path, std::string& error) = 0;
    /// An asset read on first use: its path checked now. Empty with `error` set when it cannot be
    /// had. A context without a library to defer to loads the asset at once.
    virtual LazyAssetSource lazyAssetAt(std::string_view path, std::string& error) {
        std::shared_ptr<Asset> asset = assetAt(path, error);
        return asset ? LazyAssetSource(std::move(asset)) : LazyAssetSource();
    }
};

template <class V, class Enable = void>
struct FieldCodec;

namespace detail {

/// "a flag", "a text", "a list", ...: what a value is, for error messages.
std::string kindOf(const Json& j);
FieldError expected(std::string_view what, const Json& j);
FieldError readFloats(const Json& j, float* out, std::size_t count, std::string_view what);
/// A whole number from `least` to `most`, as the bits of its two's complement form.
FieldError readWhole(const Json& j, std::int64_t least, std::uint64_t most, std::uint64_t& bits);
/// A finite number no larger than `most` either way.
FieldError readNumber(const Json& j, double most, double& out);
/// An enumeration's value: by name (`byName` set) or by number.
FieldError readEnumKey(const Json& j, std::string& name, std::int64_t& number, bool& byName);
/// The number of items of a list.
FieldError readListSize(const Json& j, std::size_t& size);
const Json& listItem(const Json& list, std::size_t index);
/// A path (`what` names it in the error), or null, which leaves `path` empty.
FieldError readPathOrNull(const Json& j, std::string_view what, std::optional<std::string>& path);
/// The first member of `j` not named in `names`, or `j` not being an object.
std::optional<RecordError> checkMembers(const Json& j, std::initializer_list<std::string_view> names);
/// The member of that name; null when there is none.
const Json* member(const Json& j, std::string_view name);

template <class T>
concept Enumeration = std::is_enum_v<T> && requires { EnumNames<T>::values; };

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
struct IsLazyAsset : std::false_type {};
template <class T>
struct IsLazyAsset<LazyAsset<T>> : std::true_type {};

template <class T>
struct IsSharedAsset : std::false_type {};
template <class T>
struct IsSharedAsset<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, std::remove_const_t<T>>> {};

} // namespace detail

template <>
struct FieldCodec<bool> {
    static FieldError read(const Json& j, bool& out, FieldContext&);
};

template <class N>
struct FieldCodec<N, std::enable_if_t<std::is_integral_v<N> && !std::is_same_v<N, bool>>> {
    static FieldError read(const Json& j, N& out, FieldContext&) {
        std::uint64_t bits = 0;
        if (auto e = detail::readWhole(j, static_cast<std::int64_t>(std::numeric_limits<N>::min()),
                                       static_cast<std::uint64_t>(std::numeric_limits<N>::max()), bits))
            return e;
        out = static_cast<N>(bits);
        return std::nullopt;
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static FieldError read(const Json& j, F& out, FieldContext&) {
        double v = 0.0;
        if (auto e = detail::readNumber(j, static_cast<double>(std::numeric_limits<F>::max()), v)) return e;
        out = static_cast<F>(v);
        return std::nullopt;
    }
};

template <>
struct FieldCodec<std::string> {
    static FieldError read(const Json& j, std::string& out, FieldContext&);
};

template <class E>
    requires detail::Enumeration<E>
struct FieldCodec<E> {
    static FieldError read(const Json& j, E& out, FieldContext&) {
        std::string name;
        std::int64_t number = 0;
        bool byName = false;
        if (auto e = detail::readEnumKey(j, name, number, byName)) return e;
        for (const auto& [valueName, value] : EnumNames<E>::values) {
            if (byName ? valueName == name : static_cast<std::int64_t>(value) == number) {
                out = value;
                return std::nullopt;
            }
        }
        if (!byName) return "no value " + std::to_string(number);
        std::string names;
        for (const auto& entry : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + std::string(entry.first);
        return "unknown value \"" + name + "\" (one of: " + names + ")";
    }
};

template <>
struct FieldCodec<Vec2> {
    static FieldError read(const Json& j, Vec2& out, FieldContext&);
};

template <>
struct FieldCodec<Vec3> {
    static FieldError read(const Json& j, Vec3& out, FieldContext&);
};

template <>
struct FieldCodec<Vec4> {
    static FieldError read(const Json& j, Vec4& out, FieldContext&);
};

/// A rectangle: x, y, width, height.
template <>
struct FieldCodec<Rect> {
    static FieldError read(const Json& j, Rect& out, FieldContext&);
};

/// A rotation: Euler angles in degrees as 3 numbers, or a quaternion (x, y, z, w) as 4.
template <>
struct FieldCodec<Quat> {
    static FieldError read(const Json& j, Quat& out, FieldContext&);
};

/// A colour: 3 or 4 numbers from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static FieldError read(const Json& j, Color& out, FieldContext&);
};

template <class T>
    requires detail::IsVector<T>::value
struct FieldCodec<T> {
    static FieldError read(const Json& j, T& out, FieldContext& context) {
        std::size_t size = 0;
        if (auto e = detail::readListSize(j, size)) return e;
        T values;
        values.reserve(size);
        for (std::size_t i = 0; i < size; ++i) {
            typename T::value_type item{};
            if (auto e = FieldCodec<typename T::value_type>::read(detail::listItem(j, i), item, context)) {
                // Built in steps: one long concatenation trips a false -Wrestrict in GCC 12 at -O3.
                std::string message = "[";
                message += std::to_string(i);
                message += "]: ";
                message += *e;
                return message;
            }
            values.push_back(std::move(item));
        }
        out = std::move(values);
        return std::nullopt;
    }
};

/// A reference to an object, its transform or one of its components: a path inside the tree, or null.
template <class T>
    requires detail::IsRef<T>::value
struct FieldCodec<T> {
    static FieldError read(const Json& j, T& out, FieldContext& context) {
        using Target = std::remove_cvref_t<decltype(*std::declval<T>().get())>;
        std::optional<std::string> path;
        if (auto e = detail::readPathOrNull(j, "a path to an object, or null", path)) return e;
        if (!path) {
            out.reset();
            return std::nullopt;
        }
        SceneObject* object = context.objectAt(*path);
        if (!object) return "no object at path \"" + *path + "\"";
        if constexpr (std::is_same_v<Target, SceneObject>) {
            out = T(object);
        } else if constexpr (std::is_same_v<Target, Transform>) {
            out = T(&object->transform());
        } else {
            Target* c = object->component<Target>();
            if (!c) return "the object at \"" + *path + "\" has no component of the needed type";
            out = T(c);
        }
        return std::nullopt;
    }
};

/// A shared asset (template, data record, sprite, clip): an asset path, or null.
template <class T>
    requires detail::IsSharedAsset<T>::value
struct FieldCodec<T> {
    static FieldError read(const Json& j, T& out, FieldContext& context) {
        using Target = typename T::element_type;
        std::optional<std::string> path;
        if (auto e = detail::readPathOrNull(j, "an asset path, or null", path)) return e;
        if (!path) {
            out.reset();
            return std::nullopt;
        }
        std::string error;
        std::shared_ptr<Asset> asset = context.assetAt(*path, error);
        if (!asset) return error.empty() ? "no asset \"" + *path + "\"" : error;
        auto typed = std::dynamic_pointer_cast<Target>(asset);
        if (!typed) return "the asset \"" + *path + "\" is not of the needed kind";
        out = std::move(typed);
        return std::nullopt;
    }
};

/// A shared asset read on first use: an asset path, or null. A wrong path fails here; a fault of
/// the asset's own comes with its first use.
template <class T>
    requires detail::IsLazyAsset<T>::value
struct FieldCodec<T> {
    static FieldError read(const Json& j, T& out, FieldContext& context) {
        std::optional<std::string> path;
        if (auto e = detail::readPathOrNull(j, "an asset path, or null", path)) return e;
        if (!path) {
            out = T();
            return std::nullopt;
        }
        std::string error;
        LazyAssetSource source = context.lazyAssetAt(*path, error);
        if (source.empty()) return error.empty() ? "no asset \"" + *path + "\"" : error;
        // Loaded at once after all: its kind is known now.
        using Target = typename T::element_type;
        if (source.atHand() && !std::dynamic_pointer_cast<Target>(source.atHand()))
            return "the asset \"" + *path + "\" is not of the needed kind";
        out = T(std::move(source));
        return std::nullopt;
    }
};

/// Reads a record (a plain struct) from a JSON object, member by member:
/// `return readRecord(j, out, context, recordField("bone", &Bone::bone), ...);`
template <class R, class V>
struct RecordField {
    const char* name;
    V R::*member;
};

template <class R, class V>
RecordField<R, V> recordField(const char* name, V R::*member) {
    return {name, member};
}

/// As readRecord, for a record that is a whole file: the failing member comes back on its own.
template <class R, class... Fields>
std::optional<RecordError> readRecordFields(const Json& j, R& out, FieldContext& context, Fields... fields) {
    if (auto e = detail::checkMembers(j, {std::string_view(fields.name)...})) return e;
    std::optional<RecordError> error;
    auto readOne = [&](auto field) {
        if (error) return;
        const Json* value = detail::member(j, field.name);
        if (!value) return;
        using V = std::remove_reference_t<decltype(out.*(field.member))>;
        if (auto e = FieldCodec<V>::read(*value, out.*(field.member), context)) error = RecordError{field.name, std::move(*e)};
    };
    (readOne(fields), ...);
    return error;
}

/// A record inside a field: the failing member leads the message ("member: what went wrong").
template <class R, class... Fields>
FieldError readRecord(const Json& j, R& out, FieldContext& context, Fields... fields) {
    std::optional<RecordError> e = readRecordFields(j, out, context, fields...);
    if (!e) return std::nullopt;
    return e->field.empty() ? std::move(e->message) : e->field + ": " + e->message;
}

} // namespace pw
