/*
 * Turns JSON values into checked engine values, giving an error text instead of throwing when the
 * input has the wrong kind, size or range. The helpers in detail do the kind and range checks, and
 * the codecs below build their types from what the helpers return. Each codec writes its out
 * argument only after the whole value has passed, so a failed read leaves the caller's field as it
 * was.
 */
#include "engine/core/FieldCodec.h"

#include <nlohmann/json.hpp>

namespace pw {
namespace detail {

// The JSON library keeps signed, unsigned and floating numbers as separate kinds; the default case
// gives them one name.
std::string kindOf(const Json& j) {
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

FieldError expected(std::string_view what, const Json& j) { return "expected " + std::string(what) + ", got " + kindOf(j); }

// Fills out item by item, so a failure part way leaves the earlier numbers written; the codecs
// therefore pass a local array and not the field itself.
FieldError readFloats(const Json& j, float* out, std::size_t count, std::string_view what) {
    if (!j.is_array() || j.size() != count) return expected(what, j);
    for (std::size_t i = 0; i < count; ++i) {
        if (!j[i].is_number()) return expected(what, j);
        const double v = j[i].get<double>();
        if (!std::isfinite(v)) return "expected finite numbers";
        // Checked as a double before narrowing: 1e39 is finite as a double but beyond the largest
        // float, and converting it would be undefined.
        if (std::abs(v) > std::numeric_limits<float>::max()) return "number out of range";
        out[i] = static_cast<float>(v);
    }
    return std::nullopt;
}

// Hands the number back as 64 raw bits so one function serves signed and unsigned targets: -1
// comes back with all bits set, and casting to the signed target restores it. A number written as
// 2.0 is stored as floating and refused.
FieldError readWhole(const Json& j, std::int64_t least, std::uint64_t most, std::uint64_t& bits) {
    if (!j.is_number_integer()) return expected("a whole number", j);
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > most) return "number out of range";
        bits = v;
        return std::nullopt;
    }
    const auto v = j.get<std::int64_t>();
    // The v > 0 test keeps negatives out of the unsigned comparison, where -1 would turn into a
    // huge value and fail. With least -128 and most 127, -129 fails the first test and -1 passes
    // both.
    if (v < least || (v > 0 && static_cast<std::uint64_t>(v) > most)) return "number out of range";
    bits = static_cast<std::uint64_t>(v);
    return std::nullopt;
}

FieldError readNumber(const Json& j, double most, double& out) {
    if (!j.is_number()) return expected("a number", j);
    const double v = j.get<double>();
    if (!std::isfinite(v)) return "expected a finite number";
    if (std::abs(v) > most) return "number out of range";
    out = v;
    return std::nullopt;
}

// Sets either name or number, and byName tells which; whether the enumeration has such a value is
// not checked here.
FieldError readEnumKey(const Json& j, std::string& name, std::int64_t& number, bool& byName) {
    if (j.is_string()) {
        name = j.get<std::string>();
        byName = true;
        return std::nullopt;
    }
    if (j.is_number_integer()) {
        number = j.get<std::int64_t>();
        byName = false;
        return std::nullopt;
    }
    return expected("the name of a value", j);
}

FieldError readListSize(const Json& j, std::size_t& size) {
    if (!j.is_array()) return expected("a list", j);
    size = j.size();
    return std::nullopt;
}

// The index must be below the size from readListSize, since this lookup does no bounds check.
const Json& listItem(const Json& list, std::size_t index) { return list[index]; }

// Null is a success that empties path, so the caller tells "no reference" from an error by the
// return value.
FieldError readPathOrNull(const Json& j, std::string_view what, std::optional<std::string>& path) {
    if (j.is_null()) {
        path.reset();
        return std::nullopt;
    }
    if (!j.is_string()) return expected(what, j);
    path = j.get<std::string>();
    return std::nullopt;
}

// Refuses names outside the list, such as misspelt ones, but does not report absent ones. The
// error's field stays empty because the record as a whole is at fault.
std::optional<RecordError> checkMembers(const Json& j, std::initializer_list<std::string_view> names) {
    if (!j.is_object()) return RecordError{{}, *expected("an object", j)};
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view name : names) known = known || it.key() == name;
        if (!known) return RecordError{{}, "unknown member \"" + it.key() + "\""};
    }
    return std::nullopt;
}

// Null means the member is absent; a member whose value is JSON null still gives a pointer. It
// points into j, so it lasts only while j is unchanged.
const Json* member(const Json& j, std::string_view name) {
    const auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

} // namespace detail

FieldError FieldCodec<bool>::read(const Json& j, bool& out, FieldContext&) {
    if (!j.is_boolean()) return detail::expected("a flag", j);
    out = j.get<bool>();
    return std::nullopt;
}

FieldError FieldCodec<std::string>::read(const Json& j, std::string& out, FieldContext&) {
    if (!j.is_string()) return detail::expected("a text", j);
    out = j.get<std::string>();
    return std::nullopt;
}

FieldError FieldCodec<Vec2>::read(const Json& j, Vec2& out, FieldContext&) {
    float v[2];
    if (auto e = detail::readFloats(j, v, 2, "a list of 2 numbers")) return e;
    out = Vec2(v[0], v[1]);
    return std::nullopt;
}

FieldError FieldCodec<Vec3>::read(const Json& j, Vec3& out, FieldContext&) {
    float v[3];
    if (auto e = detail::readFloats(j, v, 3, "a list of 3 numbers")) return e;
    out = Vec3(v[0], v[1], v[2]);
    return std::nullopt;
}

FieldError FieldCodec<Vec4>::read(const Json& j, Vec4& out, FieldContext&) {
    float v[4];
    if (auto e = detail::readFloats(j, v, 4, "a list of 4 numbers")) return e;
    out = Vec4(v[0], v[1], v[2], v[3]);
    return std::nullopt;
}

FieldError FieldCodec<Rect>::read(const Json& j, Rect& out, FieldContext&) {
    float v[4];
    if (auto e = detail::readFloats(j, v, 4, "a list of 4 numbers (x, y, width, height)")) return e;
    out = Rect{v[0], v[1], v[2], v[3]};
    return std::nullopt;
}

FieldError FieldCodec<Quat>::read(const Json& j, Quat& out, FieldContext&) {
    float v[4];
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
    // The squared length is compared, so anything shorter than about 1e-6 is refused before
    // normalizing would divide by almost zero.
    if (Quat::dot(q, q) < 1e-12f) return "a rotation cannot be all zero";
    out = q.normalized();
    return std::nullopt;
}

FieldError FieldCodec<Color>::read(const Json& j, Color& out, FieldContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return "expected a colour like \"#FF8800\"";
        std::uint8_t c[4] = {0, 0, 0, 255};
        // Seven characters give three pairs and leave alpha at 255; nine give a fourth pair for
        // alpha. "#FF8800" becomes 255, 136, 0, 255.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            const std::string pair = s.substr(1 + i * 2, 2);
            // Needed before std::stoi, which would read "1G" as 1 and throw on "GG".
            if (pair.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                return "expected a colour like \"#FF8800\"";
            c[i] = static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16));
        }
        out = Color32(c[0], c[1], c[2], c[3]).toColor();
        return std::nullopt;
    }
    float v[4] = {0, 0, 0, 1};
    if (j.is_array() && j.size() == 3) {
        if (auto e = detail::readFloats(j, v, 3, "a colour")) return e;
    } else if (auto e = detail::readFloats(j, v, 4, "a colour of 3 or 4 numbers")) {
        return e;
    }
    out = Color(v[0], v[1], v[2], v[3]);
    return std::nullopt;
}

} // namespace pw
