/*
 * Turns the bytes of a .glb into a GlbMesh. GlbMesh::read first measures how deep the JSON nests,
 * then lets tinygltf parse the bytes with callbacks that keep it off the disk, and runs
 * readVertices, readSkin and readIndices on the one primitive of the first mesh. Each accessor
 * passes through values(), which checks its bounds and widens its numbers to double; the three
 * steps then convert them to the engine's types and mirror them in z. readIndices has to come
 * after readVertices, because it counts the positions when the file lists no indices.
 */
#include "engine/render/GlbMesh.h"

#include "engine/assets/AssetJson.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace pw {
namespace {

// A mesh file stands alone: no external buffers, no pictures decoded.
bool noFile(std::vector<unsigned char>*, std::string* err, const std::string&, void*) {
    if (err) *err += "a mesh file refers to no other file";
    return false;
}
bool noFileExists(const std::string&, void*) { return false; }
std::string samePath(const std::string& path, void*) { return path; }
bool noWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }
// Reports success without decoding, so a file with embedded pictures still loads; false would make
// the loader reject the whole file.
bool skipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// 0 marks a type that is not read, such as a double. values() turns it into an error, so
// component() never meets one.
std::size_t componentSize(int type) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
    }
}

// Widens one number to double, which holds every 32-bit unsigned value exactly, where a float
// would already round 16777217. The bytes may start at any address, so wider types are copied out
// with memcpy instead of being read through a cast pointer.
double component(const unsigned char* at, int type, bool normalized) {
    switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
        const auto v = static_cast<std::int8_t>(*at);
        // The signed range has one more step below zero than above: -128 / 127 is about -1.008, so
        // it is held at -1.
        return normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *at / 255.0 : *at;
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
        std::int16_t v;
        std::memcpy(&v, at, 2);
        return normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t v;
        std::memcpy(&v, at, 2);
        return normalized ? v / 65535.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        std::uint32_t v;
        std::memcpy(&v, at, 4);
        return v;
    }
    // Only float is left here, as values() has turned away the types componentSize does not know.
    default: {
        float v;
        std::memcpy(&v, at, 4);
        return v;
    }
    }
}

// The accessor's values, `width` per element; the data must lie inside its view and buffer.
Result<std::vector<double>> values(const tinygltf::Model& model, int index, int width, const std::string& what) {
    const auto fail = [&](const std::string& why) { return Error{what + ": " + why}; };
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) return fail("no such accessor");
    const tinygltf::Accessor& accessor = model.accessors[static_cast<std::size_t>(index)];
    // The loader gives -1 for a type it does not know, which matches no width and so ends here
    // too.
    if (tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type)) != width)
        return fail("expected " + std::to_string(width) + " components per element");
    const std::size_t size = componentSize(accessor.componentType);
    if (size == 0) return fail("unknown component type");
    // A sparse accessor keeps some of its elements in a separate list; reading the base data alone
    // would give wrong values without any sign of it.
    if (accessor.sparse.isSparse) return fail("sparse accessors are not read");
    if (accessor.bufferView < 0 || static_cast<std::size_t>(accessor.bufferView) >= model.bufferViews.size())
        return fail("no buffer view");
    const tinygltf::BufferView& view = model.bufferViews[static_cast<std::size_t>(accessor.bufferView)];
    if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model.buffers.size()) return fail("no buffer");
    const std::vector<unsigned char>& buffer = model.buffers[static_cast<std::size_t>(view.buffer)].data;
    const std::size_t element = size * static_cast<std::size_t>(width);
    // A stride of 0 means the elements are packed without gaps.
    const std::size_t stride = view.byteStride ? view.byteStride : element;
    const std::size_t count = accessor.count;
    // Compared by subtraction, since the sum of a huge offset and length could wrap round and
    // pass.
    if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
        return fail("the buffer view leaves its buffer");
    if (stride < element) return fail("elements overlap (byte stride below the element size)");
    // Bytes from the accessor's first element to the end of the view, or 0 when it starts past
    // that end.
    const std::size_t room = accessor.byteOffset <= view.byteLength ? view.byteLength - accessor.byteOffset : 0;
    // The last element needs only its own size, not a full stride. With 12-byte elements, a stride
    // of 16 and 44 bytes of room, (44 - 12) / 16 = 2, so a count of 3 fits and 4 does not. The
    // tests before it keep both subtractions from going below zero; a count of 0 gives an empty
    // list.
    if (count > 0 && (room < element || (room - element) / stride < count - 1))
        return fail("the accessor leaves its buffer view");
    std::vector<double> out;
    // Reserved only after the checks: by now the count is bounded by the bytes really present, so
    // a false count cannot ask for huge memory.
    out.reserve(count * static_cast<std::size_t>(width));
    const unsigned char* base = buffer.data() + view.byteOffset + accessor.byteOffset;
    for (std::size_t i = 0; i < count; ++i) {
        for (int k = 0; k < width; ++k)
            out.push_back(component(base + i * stride + static_cast<std::size_t>(k) * size, accessor.componentType,
                                    accessor.normalized));
    }
    return out;
}

// Whole numbers (indices, joints) are read only from integer types: a float's value could lie
// beyond the range of the type it becomes.
bool ofComponentTypes(const tinygltf::Model& model, int index, std::initializer_list<int> types) {
    if (index < 0 || static_cast<std::size_t>(index) >= model.accessors.size()) return true;  // values() names it
    const int type = model.accessors[static_cast<std::size_t>(index)].componentType;
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Points into the primitive's own map, so it lives as long as the primitive; null when the
// attribute is absent. The index found is not checked here, values() does that.
const int* attribute(const tinygltf::Primitive& primitive, const char* name) {
    const auto it = primitive.attributes.find(name);
    return it == primitive.attributes.end() ? nullptr : &it->second;
}

Result<bool> readVertices(const tinygltf::Model& model, const tinygltf::Primitive& primitive, GlbMesh& mesh) {
    // Only positions are required. Without normals or texture coordinates their lists stay empty
    // and the step still succeeds.
    const int* position = attribute(primitive, "POSITION");
    if (!position) return Error{"POSITION: a mesh needs positions"};
    Result<std::vector<double>> p = values(model, *position, 3, "POSITION");
    if (!p) return Error{p.error()};
    for (std::size_t i = 0; i < p->size(); i += 3)
        mesh.positions.emplace_back(static_cast<float>((*p)[i]), static_cast<float>((*p)[i + 1]),
                                    -static_cast<float>((*p)[i + 2]));
    // Normals are mirrored exactly like positions, by negating z. That keeps their length and
    // leaves them at right angles to the mirrored surface.
    if (const int* normal = attribute(primitive, "NORMAL")) {
        Result<std::vector<double>> n = values(model, *normal, 3, "NORMAL");
        if (!n) return Error{n.error()};
        for (std::size_t i = 0; i < n->size(); i += 3)
            mesh.normals.emplace_back(static_cast<float>((*n)[i]), static_cast<float>((*n)[i + 1]),
                                      -static_cast<float>((*n)[i + 2]));
    }
    if (const int* uv = attribute(primitive, "TEXCOORD_0")) {
        Result<std::vector<double>> t = values(model, *uv, 2, "TEXCOORD_0");
        if (!t) return Error{t.error()};
        // The file's pictures start at the top, the engine's at the bottom.
        for (std::size_t i = 0; i < t->size(); i += 2)
            mesh.uvs.emplace_back(static_cast<float>((*t)[i]), 1.0f - static_cast<float>((*t)[i + 1]));
    }
    return true;
}

Result<bool> readSkin(const tinygltf::Model& model, const tinygltf::Primitive& primitive, GlbMesh& mesh) {
    const int* joints = attribute(primitive, "JOINTS_0");
    const int* weights = attribute(primitive, "WEIGHTS_0");
    // Neither attribute means a rigid mesh: the bone lists and bind poses stay empty, even if the
    // file holds a skin.
    if (!joints && !weights) return true;
    if (!joints || !weights) return Error{std::string(joints ? "WEIGHTS_0" : "JOINTS_0") + ": a skinned mesh needs both"};
    if (!ofComponentTypes(model, *joints, {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT}))
        return Error{"JOINTS_0: expected unsigned bytes or shorts"};
    Result<std::vector<double>> j = values(model, *joints, 4, "JOINTS_0");
    if (!j) return Error{j.error()};
    // Weights may be floats or normalized integers; component() scales the latter, so a normalized
    // byte of 255 arrives as 1.
    Result<std::vector<double>> w = values(model, *weights, 4, "WEIGHTS_0");
    if (!w) return Error{w.error()};
    for (std::size_t i = 0; i < j->size(); i += 4)
        mesh.boneIndices.push_back({static_cast<int>((*j)[i]), static_cast<int>((*j)[i + 1]),
                                    static_cast<int>((*j)[i + 2]), static_cast<int>((*j)[i + 3])});
    for (std::size_t i = 0; i < w->size(); i += 4)
        mesh.boneWeights.push_back({static_cast<float>((*w)[i]), static_cast<float>((*w)[i + 1]),
                                    static_cast<float>((*w)[i + 2]), static_cast<float>((*w)[i + 3])});
    // A negative index means the skin names no matrices. glTF would then take identity matrices,
    // but this reader demands them.
    if (model.skins.empty() || model.skins.front().inverseBindMatrices < 0)
        return Error{"skins: a skinned mesh needs inverse bind matrices"};
    Result<std::vector<double>> m = values(model, model.skins.front().inverseBindMatrices, 16, "inverseBindMatrices");
    if (!m) return Error{m.error()};
    // S m S with S = diag(1, 1, -1, 1): the same matrix in the mirrored frame.
    constexpr float mirror[4] = {1.0f, 1.0f, -1.0f, 1.0f};
    for (std::size_t i = 0; i < m->size(); i += 16) {
        float sixteen[16];
        // Each element takes the sign of its row times that of its column. The z row and z column
        // are negated, while their crossing is negated twice and keeps its value. In this
        // column-major layout the z translation at 14 changes sign, and those of x and y at 12 and
        // 13 do not.
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row)
                sixteen[col * 4 + row] = static_cast<float>((*m)[i + static_cast<std::size_t>(col * 4 + row)]) * mirror[row] * mirror[col];
        }
        mesh.bindPoses.push_back(Mat4::fromColumnMajor(sixteen));
    }
    return true;
}

Result<bool> readIndices(const tinygltf::Model& model, const tinygltf::Primitive& primitive, GlbMesh& mesh) {
    // Without an index list the vertices form triangles in threes as they stand: 0 1 2, then 3 4
    // 5.
    if (primitive.indices < 0) {
        for (std::uint32_t i = 0; i < mesh.positions.size(); ++i) mesh.indices.push_back(i);
    } else {
        if (!ofComponentTypes(model, primitive.indices, {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                                         TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT}))
            return Error{"indices: expected unsigned whole numbers"};
        Result<std::vector<double>> v = values(model, primitive.indices, 1, "indices");
        if (!v) return Error{v.error()};
        // Exact, because the values came from unsigned integers of at most 32 bits.
        for (double index : *v) mesh.indices.push_back(static_cast<std::uint32_t>(index));
    }
    // With a count such as 4 the swap below would reach past the end of the list, so the indices
    // are left as read.
    if (mesh.indices.size() % 3 != 0) return true;  // the mesh check names it
    // Mirroring one axis turns each triangle to face the other way. Swapping two corners, 0 1 2
    // into 0 2 1, makes it face along its mirrored normals again.
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
    return true;
}

std::uint32_t littleEndian32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Starts at the highest byte and shifts down, so the result does not depend on the machine's
    // byte order: 01 02 00 00 gives 513. The cast stops bytes above 127 from being sign-extended.
    // The caller makes sure that four bytes exist at `at`.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The JSON chunk of a binary glTF file: a 12-byte header, then the chunk's length and type. Empty
// when the bytes are not laid out so; the loader then says what is wrong.
std::string_view jsonChunk(std::string_view bytes) {
    constexpr std::uint32_t kJson = 0x4E4F534A;
    // The size test comes first because the reads at 12 and 16 need the full 20 bytes of file
    // header and chunk header.
    if (bytes.size() < 20 || bytes.substr(0, 4) != "glTF" || littleEndian32(bytes, 16) != kJson) return {};
    const std::uint32_t length = littleEndian32(bytes, 12);
    return bytes.substr(20, std::min<std::size_t>(length, bytes.size() - 20));
}

} // namespace

Result<GlbMesh> GlbMesh::read(std::string_view bytes) {
    // The loader takes the length as an unsigned int, and the cast below would cut a longer one
    // short.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) return Error{std::string(UNREADABLE) + " (too large)"};
    // The loader's JSON reader recurses once per level: a deep enough file would overflow the stack.
    if (!AssetJson::nestsWithinLimit(jsonChunk(bytes)))
        return Error{std::string(UNREADABLE) + " (its JSON is nested deeper than " +
                     std::to_string(AssetJson::MOST_NESTING) + " levels)"};
    tinygltf::TinyGLTF loader;
    // Set before loading, as the loader calls these while it parses. A buffer that names an
    // outside file then makes the load fail.
    loader.SetFsCallbacks({&noFileExists, &samePath, &noFile, &noWrite, nullptr});
    loader.SetImageLoader(&skipImage, nullptr);
    tinygltf::Model model;
    std::string error, warning;
    if (!loader.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned int>(bytes.size())))
        return Error{std::string(UNREADABLE) + " (" + (error.empty() ? std::string("no reason given") : error) + ")"};
    if (model.meshes.empty()) return Error{"meshes: the file holds no mesh"};
    const tinygltf::Mesh& source = model.meshes.front();
    // GlbMesh has a single set of vertex and index lists, so there is no place for a second
    // primitive. Meshes after the first are ignored.
    if (source.primitives.size() != 1) return Error{"meshes: expected one primitive in the first mesh"};
    const tinygltf::Primitive& primitive = source.primitives.front();
    // -1 is the loader's value for a mode that was not set, and triangles are glTF's default.
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1)
        return Error{"meshes: expected a primitive of triangles"};
    GlbMesh mesh;
    mesh.name = source.name;
    // The first failing step ends the reading, and the half-filled mesh is dropped with it.
    for (auto step : {&readVertices, &readSkin, &readIndices}) {
        Result<bool> done = step(model, primitive, mesh);
        if (!done) return Error{done.error()};
    }
    return mesh;
}

} // namespace pw
