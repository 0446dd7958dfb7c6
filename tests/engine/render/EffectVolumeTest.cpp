/*
 * Checks how effect volumes combine into the one profile seen at a point. Most tests put volumes
 * into the fixture's world, change their fields through the reference they get back and call
 * EffectVolume::blend() again, which works from the current fields. The last test builds a volume
 * from template data instead and checks which fields are refused.
 */
#include "engine/core/Instantiator.h"
#include "engine/core/World.h"
#include "engine/render/EffectVolume.h"
#include "engine/render/RenderComponents.h"
#include "engine/core/Template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pw {
namespace {

class EffectVolumeTest : public ::testing::Test {
protected:
    World world;

    EffectVolume& addVolume(const char* name, float intensity, float weight = 1.0f) {
        auto& v = world.createObject(name).addComponent<EffectVolume>();
        v.profile.bloom.intensity = intensity;
        v.weight = weight;
        return v;
    }
};

TEST_F(EffectVolumeTest, BloomIntensityIsSettableAndReachesTheBlend) {
    EffectVolume& volume = addVolume("PostFx", 1.0f);
    volume.profile.bloom.intensity = 105.0f;
    const EffectProfile seen = EffectVolume::blend(world, Vec3::zero());
    EXPECT_TRUE(seen.bloom.enabled);
    EXPECT_FLOAT_EQ(seen.bloom.intensity, 105.0f);
}

TEST_F(EffectVolumeTest, BlendWeighsVolumesInPriorityOrder) {
    EXPECT_FALSE(EffectVolume::blend(world, Vec3::zero()).bloom.enabled);
    EffectVolume& strong = addVolume("Strong", 10.0f);
    strong.priority = 1.0f;
    addVolume("Base", 2.0f);
    // Strong was created first, so going by creation order Base would come last and give 2. The
    // higher priority applies Strong last, and at full weight it replaces what came before.
    EXPECT_FLOAT_EQ(EffectVolume::blend(world, Vec3::zero()).bloom.intensity, 10.0f);
    strong.weight = 0.5f;
    // Base gives 2, then Strong moves that halfway to its own 10: 2 + (10 - 2) x 0.5 = 6.
    EXPECT_FLOAT_EQ(EffectVolume::blend(world, Vec3::zero()).bloom.intensity, 6.0f);
    strong.profile.bloom.enabled = false;
    // A volume whose bloom is off leaves the bloom of the others as it is instead of switching it
    // off.
    EXPECT_FLOAT_EQ(EffectVolume::blend(world, Vec3::zero()).bloom.intensity, 2.0f);
    strong.profile.bloom.enabled = true;
    strong.setEnabled(false);
    EXPECT_FLOAT_EQ(EffectVolume::blend(world, Vec3::zero()).bloom.intensity, 2.0f);
}

TEST_F(EffectVolumeTest, LocalVolumeReachesOnlyInsideItsBox) {
    EffectVolume& room = addVolume("Room", 4.0f);
    room.isGlobal = false;
    room.size = {2, 2, 2};
    // Sides of 2 around (10, 0, 0) span 9 to 11 in x and -1 to 1 in y, so the probe at (10.5, 0.9,
    // 0) is just inside and the origin far outside.
    room.transform().setPosition({10, 0, 0});
    EXPECT_FALSE(EffectVolume::blend(world, Vec3::zero()).bloom.enabled);
    EXPECT_FLOAT_EQ(EffectVolume::blend(world, {10.5f, 0.9f, 0}).bloom.intensity, 4.0f);
}

TEST_F(EffectVolumeTest, SceneFileSetsTheProfileAndRejectsABadWeight) {
    // The template names the component by a string, so its type must be registered before
    // instantiate(); the other tests add it by its C++ type.
    registerRenderComponents();
    Template good;
    good.name = "Fx";
    good.root.with("EffectVolume", {{"weight", 0.5}, {"profile", {{"bloom", {{"intensity", 3}, {"enabled", true}}}}}});
    Result<SceneObject*> built = instantiate(world, good);
    ASSERT_TRUE(built.ok()) << built.error();
    const EffectVolume* volume = built.value()->component<EffectVolume>();
    ASSERT_NE(volume, nullptr);
    EXPECT_FLOAT_EQ(volume->profile.bloom.intensity, 3.0f);
    EXPECT_FLOAT_EQ(volume->weight, 0.5f);

    Template bad = good;
    *bad.root.components[0].fields = {{"weight", 2}};
    Result<SceneObject*> failed = instantiate(world, bad);
    ASSERT_FALSE(failed.ok());
    EXPECT_NE(failed.error().find("weight"), std::string::npos) << failed.error();

    Template unknown = good;
    *unknown.root.components[0].fields = {{"profile", {{"bloom", {{"glow", 1}}}}}};
    Result<SceneObject*> rejected = instantiate(world, unknown);
    ASSERT_FALSE(rejected.ok());
    // The unknown member sits two levels down, inside bloom, so the check has to reach into nested
    // objects.
    EXPECT_NE(rejected.error().find("glow"), std::string::npos) << rejected.error();
}

} // namespace
} // namespace pw
