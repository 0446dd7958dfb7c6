#pragma once
// How an author-set field is read from its JSON value. Each value kind has a codec; a read returns
// an error text (what was expected, what was found) or nothing on success. References are paths
// inside the tree being built, resolved through the FieldContext; assets are asset paths.

#include "engine/core/Asset.h"
#include "engine/core/FieldNames.h"
#include "engine/core/Handle.h"
#include "engine/core/LazyAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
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

// Left undefined on purpose of the lookup: a field whose type matches no specialisation fails to
// compile. Enable serves the enable_if specialisations; the others select with a requires clause.
template <class V, class Enable = void>
struct FieldCodec;

namespace detail {

// Signed, unsigned and floating numbers are separate JSON kinds, and all of them end in the
// default branch.
inline std::string kindOf(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a flag";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "a list";
    case Json::value_t::object: return "an object";
    case Json::value_t::discarded: return "nothing";
    default: return "a number";
    }
}

// For instance, "a flag" read from the value 3 gives "expected a flag, got a number".
inline FieldError expected(std::string_view what, const Json& j) {
    return "expected " + std::string(what) + ", got " + kindOf(j);
}

// The list must have exactly `count` entries. A failure part-way leaves the earlier entries of
// `out` written, which is why the codecs pass a local array and build their value from it
// afterwards.
inline FieldError readFloats(const Json& j, float* out, std::size_t count, std::string_view what) {
    if (!j.is_array() || j.size() != count) return expected(what, j);
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return expected(what, j);
        const double v = j[i].get<double>();
        if (!std::isfinite(v)) return "expected finite numbers";
        // Tested as a double, because converting a value beyond the float range is undefined: 1e39
        // is refused here, while 1e38 passes.
        if (std::abs(v) > std::numeric_limits<float>::max()) return "number out of range";
        out[i] = static_cast<float>(v);
    }
    return std::nullopt;
}

// An enum without a visible EnumNames specialisation does not satisfy this, so a field of that
// type finds no codec and fails to compile.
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
// Matches pointers to const assets too. T must be a complete type at this point, since is_base_of
// needs its definition.
template <class T>
struct IsSharedAsset<std::shared_ptr<T>> : std::bool_constant<std::is_base_of_v<Asset, std::remove_const_t<T>>> {};

} // namespace detail

template <>
struct FieldCodec<bool> {
    static FieldError read(const Json& j, bool& out, FieldContext&) {
        if (!j.is_boolean()) return detail::expected("a flag", j);
        out = j.get<bool>();
        return std::nullopt;
    }
};

template <class N>
struct FieldCodec<N, std::enable_if_t<std::is_integral_v<N> && !std::is_same_v<N, bool>>> {
    static FieldError read(const Json& j, N& out, FieldContext&) {
        // Decided by how the number is stored, not by its value: 3.0 is a floating number and is
        // refused even for an integer field.
        if (!j.is_number_integer()) return detail::expected("a whole number", j);
        // The parser stores non-negative whole numbers as unsigned, so values above the int64
        // maximum are still compared correctly. For an 8-bit unsigned field 255 passes and 256
        // does not.
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<N>::max())) return "number out of range";
            out = static_cast<N>(v);
            return std::nullopt;
        }
        const auto v = j.get<std::int64_t>();
        // For an unsigned N the minimum is 0, so -1 is refused here. The v > 0 test keeps a
        // negative number from turning into a huge unsigned one in the second comparison, which
        // would refuse a valid -5 for a signed field.
        if (v < static_cast<std::int64_t>(std::numeric_limits<N>::min()) ||
            (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<N>::max())))
            return "number out of range";
        out = static_cast<N>(v);
        return std::nullopt;
    }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static FieldError read(const Json& j, F& out, FieldContext&) {
        // Whole numbers are accepted as well, so an author can write 2 for 2.0.
        if (!j.is_number()) return detail::expected("a number", j);
        const double v = j.get<double>();
        if (!std::isfinite(v)) return "expected a finite number";
        // Has an effect for types narrower than double, where the cast below would otherwise be
        // undefined for a value that does not fit.
        if (std::abs(v) > static_cast<double>(std::numeric_limits<F>::max())) return "number out of range";
        out = static_cast<F>(v);
        return std::nullopt;
    }
};

template <>
struct FieldCodec<std::string> {
    static FieldError read(const Json& j, std::string& out, FieldContext&) {
        if (!j.is_string()) return detail::expected("a text", j);
        out = j.get<std::string>();
        return std::nullopt;
    }
};

template <class E>
    requires detail::Enumeration<E>
struct FieldCodec<E> {
    // Accepts a listed name, matched exactly including case, or the whole number behind a listed
    // value. Numbers that no entry carries are refused, so `out` only receives values from the
    // table.
    static FieldError read(const Json& j, E& out, FieldContext&) {
        if (j.is_string()) {
            const std::string name = j.get<std::string>();
            for (const auto& [valueName, value] : EnumNames<E>::values) {
                if (valueName == name) {
                    out = value;
                    return std::nullopt;
                }
            }
            std::string names;
            // Lists the valid names in table order so the author can correct the file from the
            // message alone.
            for (const auto& entry : EnumNames<E>::values) names += (names.empty() ? "" : ", ") + std::string(entry.first);
            return "unknown value \"" + name + "\" (one of: " + names + ")";
        }
        if (j.is_number_integer()) {
            const std::int64_t number = j.get<std::int64_t>();
            for (const auto& entry : EnumNames<E>::values) {
                if (static_cast<std::int64_t>(entry.second) == number) {
                    out = entry.second;
                    return std::nullopt;
                }
            }
            return "no value " + std::to_string(number);
        }
        return detail::expected("the name of a value", j);
    }
};

template <>
struct FieldCodec<Vec2> {
    // Reads into a local array first, so a bad second number leaves `out` as it was. The codecs
    // for the other fixed-size types work the same way.
    static FieldError read(const Json& j, Vec2& out, FieldContext&) {
        float v[2];
        if (auto e = detail::readFloats(j, v, 2, "a list of 2 numbers")) return e;
        out = Vec2(v[0], v[1]);
        return std::nullopt;
    }
};

template <>
struct FieldCodec<Vec3> {
    static FieldError read(const Json& j, Vec3& out, FieldContext&) {
        float v[3];
        if (auto e = detail::readFloats(j, v, 3, "a list of 3 numbers")) return e;
        out = Vec3(v[0], v[1], v[2]);
        return std::nullopt;
    }
};

template <>
struct FieldCodec<Vec4> {
    static FieldError read(const Json& j, Vec4& out, FieldContext&) {
        float v[4];
        if (auto e = detail::readFloats(j, v, 4, "a list of 4 numbers")) return e;
        out = Vec4(v[0], v[1], v[2], v[3]);
        return std::nullopt;
    }
};

/// A rectangle: x, y, width, height.
template <>
struct FieldCodec<Rect> {
    static FieldError read(const Json& j, Rect& out, FieldContext&) {
        float v[4];
        if (auto e = detail::readFloats(j, v, 4, "a list of 4 numbers (x, y, width, height)")) return e;
        out = Rect{v[0], v[1], v[2], v[3]};
        return std::nullopt;
    }
};

/// A rotation: Euler angles in degrees as 3 numbers, or a quaternion (x, y, z, w) as 4.
template <>
struct FieldCodec<Quat> {
    static FieldError read(const Json& j, Quat& out, FieldContext&) {
        float v[4];
        // The length of the list selects the form. Anything else, including values that are not
        // lists, goes on to the four-number read, which produces the error.
        if (j.is_array() && j.size() == 3) {
            if (auto e = detail::readFloats(j, v, 3, "3 Euler angles or 4 quaternion numbers")) return e;
            out = Quat::euler(Vec3(v[0], v[1], v[2]));
            return std::nullopt;
        }
        if (auto e = detail::readFloats(j, v, 4, "3 Euler angles or 4 quaternion numbers")) return e;
        Quat q;
        q.x = v[0];
        q.y = v[1];
        q.z = v[2];
        q.w = v[3];
        // The dot product is the squared length, so this refuses lengths below about 0.000001, too
        // short to give a direction to normalise.
        if (Quat::dot(q, q) < 1e-12f) return "a rotation cannot be all zero";
        // Authors need not supply a unit quaternion: (0, 0, 0, 2) becomes (0, 0, 0, 1).
        out = q.normalized();
        return std::nullopt;
    }
};

/// A colour: 3 or 4 numbers from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static FieldError read(const Json& j, Color& out, FieldContext&) {
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return "expected a colour like \"#FF8800\"";
            // Alpha starts at 255, so the six-digit form is opaque.
            std::uint8_t c[4] = {0, 0, 0, 255};
            // Pair i begins at character 1 + 2i. Length 7 gives three pairs and length 9 gives
            // four; "#FF8800" yields 255, 136, 0 and keeps the alpha of 255.
            for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
                const std::string pair = s.substr(1 + i * 2, 2);
                // Must come before std::stoi, which throws when it finds no digits and would
                // accept a pair such as "+1" or one with a leading space.
                if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                    return "expected a colour like \"#FF8800\"";
                c[i] = static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16));
            }
            out = Color32(c[0], c[1], c[2], c[3]).toColor();
            return std::nullopt;
        }
        // The alpha of 1 survives when the list has three numbers, as readFloats then fills the
        // first three entries only.
        float v[4] = {0, 0, 0, 1};
        if (j.is_array() && j.size() == 3) {
            if (auto e = detail::readFloats(j, v, 3, "a colour")) return e;
        } else if (auto e = detail::readFloats(j, v, 4, "a colour of 3 or 4 numbers")) {
            return e;
        }
        out = Color(v[0], v[1], v[2], v[3]);
        return std::nullopt;
    }
};

template <class T>
    requires detail::IsVector<T>::value
struct FieldCodec<T> {
    // Gathers the elements in a local list and moves it into `out` at the end, so one bad element
    // leaves the old list untouched. An empty JSON list gives an empty result.
    static FieldError read(const Json& j, T& out, FieldContext& context) {
        if (!j.is_array()) return detail::expected("a list", j);
        T values;
        values.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            // A fresh value for each element, so record members absent from one element keep their
            // defaults instead of taking those of the element before.
            typename T::value_type item{};
            if (auto e = FieldCodec<typename T::value_type>::read(j[i], item, context)) {
                // Built in steps: one long concatenation trips a false -Wrestrict in GCC 12 at -O3.
                std::string message = "[";
                // The index counts from 0 and nested lists stack their prefixes: "[1]: [0]:
                // expected a number, got a text".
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
        // Null clears the reference and counts as success; a path that finds nothing is an error,
        // so a mistyped path is not taken for an intended null.
        if (j.is_null()) {
            out.reset();
            return std::nullopt;
        }
        if (!j.is_string()) return detail::expected("a path to an object, or null", j);
        const std::string path = j.get<std::string>();
        SceneObject* object = context.objectAt(path);
        if (!object) return "no object at path \"" + path + "\"";
        // The target type decides what is taken from the object found: the object itself, its
        // transform, or a component looked up by type. Only the last can be missing once the
        // object exists.
        if constexpr (std::is_same_v<Target, SceneObject>) {
            out = T(object);
        } else if constexpr (std::is_same_v<Target, Transform>) {
            out = T(&object->transform());
        } else {
            Target* c = object->component<Target>();
            if (!c) return "the object at \"" + path + "\" has no component of the needed type";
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
        if (j.is_null()) {
            out.reset();
            return std::nullopt;
        }
        if (!j.is_string()) return detail::expected("an asset path, or null", j);
        std::string error;
        std::shared_ptr<Asset> asset = context.assetAt(j.get<std::string>(), error);
        // The context's own reason is preferred; the general text stands in when it gave none.
        if (!asset) return error.empty() ? "no asset \"" + j.get<std::string>() + "\"" : error;
        // The cast yields null when the asset is of another kind, and otherwise a pointer that
        // shares ownership with the one from the context.
        auto typed = std::dynamic_pointer_cast<Target>(asset);
        if (!typed) return "the asset \"" + j.get<std::string>() + "\" is not of the needed kind";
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
        if (j.is_null()) {
            out = T();
            return std::nullopt;
        }
        if (!j.is_string()) return detail::expected("an asset path, or null", j);
        std::string error;
        LazyAssetSource source = context.lazyAssetAt(j.get<std::string>(), error);
        if (source.empty()) return error.empty() ? "no asset \"" + j.get<std::string>() + "\"" : error;
        // Loaded at once after all: its kind is known now.
        using Target = typename T::element_type;
        if (source.atHand() && !std::dynamic_pointer_cast<Target>(source.atHand()))
            return "the asset \"" + j.get<std::string>() + "\" is not of the needed kind";
        out = T(std::move(source));
        return std::nullopt;
    }
};

/// Reads a record (a plain struct) from a JSON object, member by member:
/// `return readRecord(j, out, context, recordField("bone", &Bone::bone), ...);`
template <class R, class V>
struct RecordField {
    // Held as a bare pointer, so the text must outlive the read; a string literal does.
    const char* name;
    V R::*member;
};

// Lets R and V be deduced from the member pointer, so callers need not spell them out.
template <class R, class V>
RecordField<R, V> recordField(const char* name, V R::*member) {
    return {name, member};
}

/// As readRecord, for a record that is a whole file: the failing member comes back on its own.
template <class R, class... Fields>
std::optional<RecordError> readRecordFields(const Json& j, R& out, FieldContext& context, Fields... fields) {
    if (!j.is_object()) return RecordError{{}, *detail::expected("an object", j)};
    // Runs before any member is read, so a misspelt name is reported while `out` is still
    // unchanged.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const bool known = ((it.key() == fields.name) || ...);
        if (!known) return RecordError{{}, "unknown member \"" + it.key() + "\""};
    }
    std::optional<RecordError> error;
    auto readOne = [&](auto field) {
        // The first error stops the remaining reads. A member absent from the JSON is no error and
        // keeps the value `out` already had, which makes the struct's initial values its defaults.
        if (error || !j.contains(field.name)) return;
        using V = std::remove_reference_t<decltype(out.*(field.member))>;
        // Members are read in the order of the arguments, not of the file, and those read before a
        // failure stay written.
        if (auto e = FieldCodec<V>::read(j.at(field.name), out.*(field.member), context))
            error = RecordError{field.name, std::move(*e)};
    };
    (readOne(fields), ...);
    return error;
}

/// A record inside a field: the failing member leads the message ("member: what went wrong").
template <class R, class... Fields>
FieldError readRecord(const Json& j, R& out, FieldContext& context, Fields... fields) {
    std::optional<RecordError> e = readRecordFields(j, out, context, fields...);
    if (!e) return std::nullopt;
    // Inside a list the prefixes combine: a number given for the text member "bone" of the third
    // record reads "[2]: bone: expected a text, got a number".
    return e->field.empty() ? std::move(e->message) : e->field + ": " + e->message;
}

} // namespace pw
