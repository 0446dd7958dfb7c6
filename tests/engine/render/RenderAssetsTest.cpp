/*
 * Checks the readers that turn JSON or binary glTF into materials, sprites, textures and meshes.
 * Materials and sprites refer to a texture by path, so their readers take the asset library, in
 * which SetUp() registers one atlas; the texture and mesh readers need just their input and a
 * source path. Readers return a Result whose error text names the source path and, where one is at
 * fault, the field, and the failure tests match that text. Binary meshes come from files on disk,
 * from altered copies of them or from a container built in memory.
 */
#include "engine/core/AssetLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <fstream>
#include <iterator>

#include <string>
#include <utility>
#include <vector>

namespace pw {
namespace {

class RenderAssetsTest : public ::testing::Test {
protected:
    AssetLibrary assets;
    std::shared_ptr<Texture> atlas = std::make_shared<Texture>(256, 128);

    void SetUp() override { assets.add("textures/atlas.json", atlas); }

    // Looks for the source path and the field together in the message. The path is fixed, so a
    // caller has to hand "things/bad.json" to the reader as its source.
    static void expectError(const std::string& error, const std::string& field) {
        EXPECT_NE(error.find("assets: [things/bad.json, field \"" + field + "\"]"), std::string::npos) << error;
    }
};

TEST_F(RenderAssetsTest, MaterialReadsShaderAndPropertiesByName) {
    const Json j = Json::parse(R"({"shader": "Toon", "floats": {"_Outline": 1},
        "colors": {"_Color": [1, 0, 0]}, "textures": {"_MainTex": "textures/atlas.json"}})");
    Result<std::shared_ptr<Material>> m = materialFromJson(j, "materials/body.json", assets);
    ASSERT_TRUE(m.ok()) << m.error();
    EXPECT_EQ(m.value()->shader, "Toon");
    // The JSON has no name, so the reader takes it from the source path without folder and
    // extension: "materials/body.json" gives "body".
    EXPECT_EQ(m.value()->name, "body");
    EXPECT_EQ(m.value()->assetPath, "materials/body.json");
    EXPECT_FLOAT_EQ(m.value()->getFloat(Material::propertyId("_Outline")), 1.0f);
    // The colour was given as three numbers; the missing alpha is filled in so that it equals
    // opaque red.
    EXPECT_EQ(m.value()->color(), Color::red());
    // Compares shared pointers: the material holds the very texture registered in the library, not
    // a copy of it.
    EXPECT_EQ(m.value()->mainTexture(), atlas);
}

TEST_F(RenderAssetsTest, SpriteDefaultsToTheWholeTextureOrTakesARectangle) {
    Result<std::shared_ptr<Sprite>> whole = spriteFromJson(Json::parse(R"({"texture": "textures/atlas.json"})"),
                                                           "sprites/all.json", assets);
    ASSERT_TRUE(whole.ok()) << whole.error();
    // Without a rect the sprite covers the whole 256 x 128 atlas.
    EXPECT_EQ(whole.value()->size(), Vec2(256, 128));

    Result<std::shared_ptr<Sprite>> part = spriteFromJson(
        Json::parse(R"({"name": "Handle", "texture": "textures/atlas.json", "rect": [128, 0, 64, 64],
                        "pixelsPerUnit": 64, "pivot": [0.5, 0]})"),
        "sprites/handle.json", assets);
    ASSERT_TRUE(part.ok()) << part.error();
    EXPECT_EQ(part.value()->name, "Handle");
    // 64 pixels at 64 pixels per unit make one world unit in each direction.
    EXPECT_EQ(part.value()->worldSize(), Vec2(1, 1));
    // The rect in pixels is divided by the atlas size: x 128 / 256 = 0.5, width 64 / 256 = 0.25,
    // height 64 / 128 = 0.5.
    EXPECT_EQ(part.value()->uvRect(), (Rect{0.5f, 0.0f, 0.25f, 0.5f}));
    EXPECT_EQ(part.value()->pivot, Vec2(0.5f, 0));
}

TEST_F(RenderAssetsTest, TextureReadsSizeFileAndPixels) {
    Result<std::shared_ptr<Texture>> t = textureFromJson(
        Json::parse(R"({"width": 2, "height": 1, "pixels": ["#FF0000", [0, 0, 1, 0.5]], "smooth": false})"),
        "textures/tiny.json");
    ASSERT_TRUE(t.ok()) << t.error();
    EXPECT_FALSE(t.value()->smooth);
    EXPECT_EQ(t.value()->pixel(0, 0), Color32(255, 0, 0, 255));
    // An alpha of 0.5 becomes 0.5 x 255 = 127.5, which is rounded up to 128. The two pixels also
    // show that hex strings and number lists may be mixed in one array.
    EXPECT_EQ(t.value()->pixel(1, 0), Color32(0, 0, 255, 128));
    // Column 2 lies outside a texture of width 2; reading there gives transparent black instead of
    // touching memory past the pixels.
    EXPECT_EQ(t.value()->pixel(2, 0), Color32(0, 0, 0, 0));

    Result<std::shared_ptr<Texture>> file =
        textureFromJson(Json::parse(R"({"width": 512, "height": 512, "file": "textures/ui.png"})"), "textures/ui.json");
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_FALSE(file.value()->hasPixels());
    EXPECT_EQ(file.value()->file, "textures/ui.png");
    // The path is normalized before it is stored: "." drops out and "x/.." cancels itself. Width
    // and height may be left out when a file is given.
    EXPECT_EQ(textureFromJson(Json::parse(R"({"file": "textures/./x/../ui.png"})"), "t.json").value()->file, "textures/ui.png");
}

TEST_F(RenderAssetsTest, MeshReadsTrianglesWeightsAndBindPoses) {
    Result<std::shared_ptr<Mesh>> m = meshFromJson(Json::parse(R"({
        "positions": [[0, 0, 0], [2, 0, 0], [0, 1, -1]], "normals": [[0, 0, -2], [0, 0, -1], [0, 0, -1]],
        "indices": [0, 2, 1], "boneIndices": [[0], [1], [0, 1]], "boneWeights": [[1], [1], [0.25, 0.75]],
        "bindPoses": [[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1], [1,0,0,0, 0,1,0,0, 0,0,1,0, -2,0,0,1]]})"),
                                                   "meshes/arm.json");
    ASSERT_TRUE(m.ok()) << m.error();
    const Mesh& mesh = *m.value();
    EXPECT_EQ(mesh.name, "arm");
    EXPECT_EQ(mesh.triangleCount(), 1u);
    // The file gives this normal as (0, 0, -2); the reader scales it to length one.
    EXPECT_EQ(mesh.normals[0], Vec3(0, 0, -1));
    EXPECT_TRUE(mesh.uvs.empty());
    // The bounds come from the positions, taking the smallest and largest value of each axis on
    // its own, so a corner need not be a vertex: (2, 1, 0) is none of the three.
    EXPECT_EQ(mesh.bounds().min(), Vec3(0, 0, -1));
    EXPECT_EQ(mesh.bounds().max(), Vec3(2, 1, 0));
    ASSERT_EQ(mesh.boneWeights.size(), 3u);
    EXPECT_EQ(mesh.boneWeights[1].bones[0], 1);
    EXPECT_EQ(mesh.boneWeights[2].bones[1], 1);
    // Vertex 2 lists bones 0 and 1 with weights 0.25 and 0.75, and a weight sits in the same slot
    // as its bone.
    EXPECT_FLOAT_EQ(mesh.boneWeights[2].weights[1], 0.75f);
    // Vertex 0 names a single bone, so its remaining slots must hold weight zero to add nothing.
    EXPECT_FLOAT_EQ(mesh.boneWeights[0].weights[1], 0.0f);
    ASSERT_EQ(mesh.bindPoses.size(), 2u);
    // The translation stands in the last four of the sixteen numbers, so the matrix is read column
    // by column. This one moves x by -2 and takes (2, 0, 0) to the origin.
    EXPECT_EQ(mesh.bindPoses[1].transformPoint({2, 0, 0}), Vec3(0, 0, 0));
}

TEST_F(RenderAssetsTest, BadObjectsNameTheField) {
    const std::string source = "things/bad.json";
    // One input that must fail, with the field its error has to name.
    struct Case {
        const char* json;
        const char* field;
    };
    for (const Case& c : {Case{R"({"shader": 3})", "shader"}, Case{R"({"floats": {"_Outline": "off"}})", "floats"},
                          Case{R"({"textures": {"_MainTex": "textures/none.json"}})", "textures"}}) {
        SCOPED_TRACE(c.json);
        Result<std::shared_ptr<Material>> m = materialFromJson(Json::parse(c.json), source, assets);
        ASSERT_FALSE(m.ok());
        expectError(m.error(), c.field);
    }
    for (const Case& c : {Case{R"({})", "texture"}, Case{R"({"texture": "textures/atlas.json", "rect": [200, 0, 64, 64]})", "rect"},
                          Case{R"({"texture": "textures/atlas.json", "pixelsPerUnit": 0})", "pixelsPerUnit"}}) {
        SCOPED_TRACE(c.json);
        // The rect case starts inside the atlas but ends at 200 + 64 = 264, past its width of 256.
        // Zero pixels per unit is refused because the world size is a division by it.
        Result<std::shared_ptr<Sprite>> s = spriteFromJson(Json::parse(c.json), source, assets);
        ASSERT_FALSE(s.ok());
        expectError(s.error(), c.field);
    }
    // A picture file is an asset path like any other: it cannot leave the assets folder.
    for (const Case& c : {Case{R"({"width": -1})", "width"}, Case{R"({"width": 2, "height": 2, "pixels": ["#FFFFFF"]})", "pixels"},
                          Case{R"({"file": "../../../../etc/passwd"})", "file"}, Case{R"({"file": "/etc/passwd"})", "file"},
                          Case{R"({"file": "textures/../../outside.png"})", "file"},
                          Case{R"({"width": 2147483647, "height": 2, "pixels": ["#FFFFFF"]})", "pixels"}}) {
        SCOPED_TRACE(c.json);
        // The path "textures/../../outside.png" climbs twice from a single folder and so ends
        // above the root, whereas the accepted path with "x/.." in the test above stays within it.
        Result<std::shared_ptr<Texture>> t = textureFromJson(Json::parse(c.json), source);
        ASSERT_FALSE(t.ok());
        expectError(t.error(), c.field);
    }
    // The count in the message is worked out past the range of an int.
    const Result<std::shared_ptr<Texture>> huge =
        textureFromJson(Json::parse(R"({"width": 2147483647, "height": 2, "pixels": ["#FFFFFF"]})"), source);
    ASSERT_FALSE(huge.ok());
    // 2147483647 x 2 = 4294967294; wrapped to a signed 32-bit value it would come out as -2.
    EXPECT_NE(huge.error().find("width x height = 4294967294 colours, got 1"), std::string::npos) << huge.error();
    // These fragments have no outer braces, so that a case can append its own faulty field to an
    // otherwise valid mesh.
    const std::string triangle = R"("positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "indices": [0, 1, 2])";
    const std::string bind = R"("bindPoses": [[1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1]])";
    // In order: an index count that is no multiple of three; an index without a position; one
    // normal and then four uvs for three positions; a bind pose that is not sixteen numbers; bone
    // indices without weights; bone 1 where there is one bind pose; two bones with one weight;
    // weights that add up to 0.5; and bone data for two of three vertices. Where two arrays
    // disagree, the field beside each case settles which one the message must name.
    for (const auto& [json, field] : std::vector<std::pair<std::string, const char*>>{
             {R"({"positions": [[0, 0, 0]], "indices": [0, 0]})", "indices"},
             {R"({"positions": [[0, 0, 0]], "indices": [0, 0, 1]})", "indices"},
             {"{" + triangle + R"(, "normals": [[0, 0, 1]]})", "normals"},
             {"{" + triangle + R"(, "uvs": [[0, 0], [1, 0], [1, 1], [0, 1]]})", "uvs"},
             {"{" + triangle + R"(, "bindPoses": [[1, 0, 0]]})", "bindPoses"},
             {"{" + triangle + ", " + bind + R"(, "boneIndices": [[0], [0], [0]]})", "boneWeights"},
             {"{" + triangle + ", " + bind + R"(, "boneIndices": [[0], [0], [1]], "boneWeights": [[1], [1], [1]]})",
              "boneIndices"},
             {"{" + triangle + ", " + bind + R"(, "boneIndices": [[0], [0], [0, 0]], "boneWeights": [[1], [1], [1]]})",
              "boneWeights"},
             {"{" + triangle + ", " + bind + R"(, "boneIndices": [[0], [0], [0]], "boneWeights": [[1], [1], [0.5]]})",
              "boneWeights"},
             {"{" + triangle + ", " + bind + R"(, "boneIndices": [[0], [0]], "boneWeights": [[1], [1]]})",
              "boneIndices"}}) {
        SCOPED_TRACE(json);
        Result<std::shared_ptr<Mesh>> bad = meshFromJson(Json::parse(json), source);
        ASSERT_FALSE(bad.ok());
        expectError(bad.error(), field);
    }
    Result<std::shared_ptr<Material>> unknown = materialFromJson(Json::parse(R"({"tint": [1, 1, 1]})"), source, assets);
    ASSERT_FALSE(unknown.ok());
    // An unknown member is reported without the "field" part in the brackets, so expectError()
    // does not fit here.
    EXPECT_NE(unknown.error().find("assets: [things/bad.json] unknown member \"tint\""), std::string::npos)
        << unknown.error();
    // Valid JSON, but an array at the top level; the reader has to return an error instead of
    // failing on the member lookups.
    Result<std::shared_ptr<Material>> notObject = materialFromJson(Json::parse("[1]"), source, assets);
    ASSERT_FALSE(notObject.ok());
    EXPECT_NE(notObject.error().find("things/bad.json"), std::string::npos);
}

// Reads the whole file into a string. Binary mode matters, because text mode may translate line
// ends on some platforms and change the bytes. A file that cannot be opened gives an empty string,
// so callers check the content before they use it.
std::string shippedBody() {
    std::ifstream in(std::string(POSEWISE_ASSET_DIR) + "/meshes/PlayerBody.glb", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(RenderAssetsTest, BinaryMeshReadsTheShippedBody) {
    const std::string bytes = shippedBody();
    ASSERT_FALSE(bytes.empty());
    Result<std::shared_ptr<Mesh>> m = meshFromGlb(bytes, "meshes/PlayerBody.glb");
    ASSERT_TRUE(m.ok()) << m.error();
    const Mesh& mesh = *m.value();
    EXPECT_EQ(mesh.name, "PlayerBody");
    ASSERT_GT(mesh.vertexCount(), 0u);
    EXPECT_EQ(mesh.normals.size(), mesh.vertexCount());
    EXPECT_EQ(mesh.boneWeights.size(), mesh.vertexCount());
    EXPECT_GT(mesh.bindPoses.size(), 1u);
    // Mirrored back into the engine's frame, the triangles face along their normals again.
    int outward = 0;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
        const Vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
                   c = mesh.positions[mesh.indices[t + 2]];
        // The sum of the three corner normals serves as the direction of the face; its length does
        // not matter, since just the sign of the dot product is used.
        const Vec3 n = mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] + mesh.normals[mesh.indices[t + 2]];
        outward += Vec3::dot(Vec3::cross(b - a, c - a), n) > 0.0f ? 1 : 0;
    }
    // Mirroring one axis turns the winding of a triangle round, so a reader that mirrored the
    // positions without swapping the index order would give a negative dot product. One such
    // triangle is enough to make the counts differ.
    EXPECT_EQ(outward, static_cast<int>(mesh.triangleCount()));
    for (const BoneWeight& w : mesh.boneWeights) {
        ASSERT_LT(static_cast<std::size_t>(w.bones[0]), mesh.bindPoses.size());
        // In this mesh each vertex hangs on a single bone with full weight, and that bone must
        // have a bind pose.
        ASSERT_FLOAT_EQ(w.weights[0], 1.0f);
    }
}

// A binary glTF file of one JSON chunk.
std::string glbOfJson(std::string json) {
    // Chunks of a binary glTF file are aligned to four bytes, so the text is padded with spaces,
    // which JSON ignores at its end: a length of 5 becomes (5 + 3) / 4 * 4 = 8.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    // Writes a number as four bytes, lowest first, as the format wants on whatever machine the
    // test runs: 258 gives 2, 1, 0, 0.
    auto word = [](std::uint32_t v) {
        std::string out(4, '\0');
        for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    // The 20 bytes are the file header of 12 and the chunk header of 8. The first length counts
    // the whole file, the second just the padded JSON, so the padding has to come before both.
    return "glTF" + word(2) + word(static_cast<std::uint32_t>(20 + json.size())) +
           word(static_cast<std::uint32_t>(json.size())) + "JSON" + json;
}

// Whole numbers come from integer types only: a float index of -1279 has no unsigned value.
TEST_F(RenderAssetsTest, FloatIndicesAreRefused) {
    std::ifstream in(std::string(POSEWISE_TEST_DATA_DIR) + "/../fuzz/corpus/mesh/triangle.glb", std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // In glTF, 5123 stands for unsigned short and 5126 for float.
    const std::size_t type = bytes.find("\"componentType\":5123");
    ASSERT_NE(type, std::string::npos);
    // Old and new text are both 20 characters long, so the lengths stored in the file still hold
    // and the reader gets as far as the indices.
    bytes.replace(type, 20, "\"componentType\":5126");
    const Result<std::shared_ptr<Mesh>> mesh = meshFromGlb(bytes, "meshes/bad.glb");
    ASSERT_FALSE(mesh.ok());
    EXPECT_NE(mesh.error().find("indices: expected unsigned whole numbers"), std::string::npos) << mesh.error();
}

// The mesh fuzzer starts from these: each must be a mesh, or the fuzzing never gets past the header.
TEST_F(RenderAssetsTest, TheMeshFuzzSeedsAreMeshes) {
    for (const char* name : {"triangle.glb", "skinned-triangle.glb"}) {
        std::ifstream in(std::string(POSEWISE_TEST_DATA_DIR) + "/../fuzz/corpus/mesh/" + name, std::ios::binary);
        // A seed file that cannot be opened gives an empty string, which the reader refuses, so a
        // missing seed fails this test too.
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const Result<std::shared_ptr<Mesh>> mesh = meshFromGlb(bytes, name);
        ASSERT_TRUE(mesh.ok()) << name << ": " << mesh.error();
        EXPECT_EQ(mesh.value()->triangleCount(), 1u) << name;
    }
}

TEST_F(RenderAssetsTest, BrokenBinaryMeshesSayWhatIsWrong) {
    const std::string body = shippedBody();
    ASSERT_GT(body.size(), 64u);
    // Fewer positions than normals: the first accessor's count, respelled in the same bytes.
    std::string fewer = body;
    const std::size_t count = fewer.find("\"count\":");
    ASSERT_NE(count, std::string::npos);
    // The 8 is the length of "count": with its quotes and colon, so digits points at the first
    // figure of the number.
    const std::size_t digits = count + 8, end = fewer.find_first_not_of("0123456789", digits);
    // Pads the 3 with spaces in front to the old width, for instance "1234" to "   3". JSON allows
    // the spaces, and as no byte moves, the lengths in the headers stay right and the mismatch in
    // counts is what gets reported.
    fewer.replace(digits, end - digits, std::string(end - digits - 1, ' ') + "3");
    for (const auto& [bytes, says] : std::vector<std::pair<std::string, std::string>>{
             {"", "not a readable binary glTF file"},
             {"{\"kind\": \"mesh\"}", "not a readable binary glTF file"},
             {body.substr(0, body.size() / 2), "not a readable binary glTF file"},
             {fewer, "field \"normals\"] expected one entry per position (3)"},
             {glbOfJson(std::string(30000, '[') + std::string(30000, ']')), "not a readable binary glTF file (its JSON is nested deeper than 200 levels)"}}) {
        SCOPED_TRACE(says);
        // The deeply nested case sits in a well-formed container from glbOfJson(), so it is the
        // nesting limit that refuses it and not a broken header. The half file, by contrast, is
        // shorter than the length its own header states.
        Result<std::shared_ptr<Mesh>> bad = meshFromGlb(bytes, "meshes/bad.glb");
        ASSERT_FALSE(bad.ok());
        // An error about a field continues inside the brackets after a comma, the others follow
        // the closing bracket. The first letter tells them apart, so an expected text that starts
        // with "f" must be one about a field.
        EXPECT_NE(bad.error().find("assets: [meshes/bad.glb" + std::string(says[0] == 'f' ? ", " : "] ") + says), std::string::npos) << bad.error();
    }
}

} // namespace
} // namespace pw
