/*
 * Checks Material's property storage and the way a MeshVisual chooses between a shared material
 * and its own copy. Property names map to integer ids, and values can be set and read through
 * either. A visual draws the shared material until material() is first called; from then on it
 * draws a private copy, until another shared material is set.
 */
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace pw {
namespace {

TEST(MaterialTest, PropertyIdsAreStablePerNameAndDistinctAcrossNames) {
    const int outline = Material::propertyId("_Outline");
    const int mainTex = Material::propertyId("_MainTex");
    const int progress = Material::propertyId("_Progress");
    EXPECT_EQ(Material::propertyId("_Outline"), outline);
    // The name is put together at run time, so the id must depend on the text and not on the
    // address of a literal.
    EXPECT_EQ(Material::propertyId(std::string("_Prog") + "ress"), progress);
    // Four distinct ids, since names are case sensitive.
    EXPECT_EQ(std::set<int>({outline, mainTex, progress, Material::propertyId("_outline")}).size(), 4u);
    EXPECT_NE(outline, 0);
    EXPECT_EQ(Material::propertyName(progress), "_Progress");
    // Id 0 belongs to no name, and neither it nor an id never handed out is an error: both give an
    // empty name.
    EXPECT_EQ(Material::propertyName(0), "");
    EXPECT_EQ(Material::propertyName(1 << 30), "");
}

TEST(MaterialTest, ValuesSetByNameAreFoundByIdAndKindsAreSeparate) {
    Material m("Unlit/Color");
    m.setFloat("_Progress", 0.25f);
    EXPECT_TRUE(m.hasFloat(Material::propertyId("_Progress")));
    EXPECT_FLOAT_EQ(m.getFloat(Material::propertyId("_Progress")), 0.25f);
    EXPECT_FALSE(m.hasColor("_Progress"));
    m.setFloat(Material::propertyId("_Progress"), 1.1f);
    EXPECT_FLOAT_EQ(m.getFloat("_Progress"), 1.1f);
    // Setting by name and then by id wrote to the same entry.
    EXPECT_EQ(m.floats().size(), 1u);

    EXPECT_FALSE(m.hasFloat("_Missing"));
    // Reading an unset property gives a default: 0, white or null.
    EXPECT_EQ(m.getFloat("_Missing"), 0.0f);
    EXPECT_EQ(m.getColor("_Missing"), Color::white());
    EXPECT_EQ(m.getTexture("_Missing"), nullptr);

    auto picture = std::make_shared<Texture>(4, 4);
    m.setTexture("_MainTex", picture);
    EXPECT_EQ(m.mainTexture(), picture);
    m.setColor(Color::red());
    EXPECT_EQ(m.getColor("_Color"), Color::red());
}

class VisualMaterialTest : public ::testing::Test {
protected:
    World world;
    // Needs world to be declared first, because members are initialised in order of declaration.
    MeshVisual& body = world.createObject("Body").addComponent<MeshVisual>();
    std::shared_ptr<Material> shared = std::make_shared<Material>("Toon");

    void SetUp() override {
        shared->setFloat("_Outline", 1.0f);
        shared->assetPath = "materials/body.json";
        body.setSharedMaterial(shared);
    }
};

TEST_F(VisualMaterialTest, OwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
    EXPECT_EQ(body.drawnMaterial(), shared.get());
    Material& own = body.material();
    own.setFloat("_Outline", 0.0f);

    EXPECT_FLOAT_EQ(shared->getFloat("_Outline"), 1.0f);
    EXPECT_FLOAT_EQ(body.material().getFloat("_Outline"), 0.0f);
    EXPECT_EQ(&body.material(), &own);
    EXPECT_EQ(body.sharedMaterial(), shared);
    EXPECT_EQ(body.drawnMaterial(), &own);
    EXPECT_EQ(own.shader, "Toon");
    // The copy keeps the shader but not the asset path, as it no longer matches the file.
    EXPECT_TRUE(own.assetPath.empty());

    // A second visual sharing the asset is not touched by the first one's copy.
    auto& other = world.createObject("Other").addComponent<MeshVisual>();
    other.setSharedMaterial(shared);
    EXPECT_FLOAT_EQ(other.drawnMaterial()->getFloat("_Outline"), 1.0f);
}

TEST_F(VisualMaterialTest, NewSharedMaterialDropsTheOwnCopy) {
    body.material().setFloat("_Outline", 0.0f);
    auto replacement = std::make_shared<Material>("Unlit/Color");
    body.setSharedMaterial(replacement);
    EXPECT_FALSE(body.hasOwnMaterial());
    EXPECT_EQ(body.drawnMaterial(), replacement.get());
}

TEST(MaterialTest, VisualWithoutSharedMaterialGetsADefaultOwnOne) {
    World world;
    auto& visual = world.createObject("Bare").addComponent<MeshVisual>();
    // Nothing is drawn until material() creates a material, and creating it leaves the shared one
    // null.
    EXPECT_EQ(visual.drawnMaterial(), nullptr);
    visual.material().setColor(Color::blue());
    EXPECT_EQ(visual.drawnMaterial()->color(), Color::blue());
    EXPECT_EQ(visual.sharedMaterial(), nullptr);
}

} // namespace
} // namespace pw
