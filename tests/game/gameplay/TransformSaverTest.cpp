/*
 * Exercises saving transforms as JSON under one preference key, loading them back, and copying
 * placement from one transform to another. The fixture opens the world's preference store over an
 * in-memory backend, so a test can look both at the store and at what was written through. Tests
 * build named objects in the world, pass pointers to their transforms to the static calls, then
 * inspect the stored text, the loaded entries, the log or the scene itself.
 */
#include "game/gameplay/TransformSaver.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/MemoryPrefsBackend.h"
#include "engine/core/PrefsStore.h"
#include "engine/core/Template.h"
#include "game/data/UserDataManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using GameAssets::Scripts::GameManager::UserDataManager;
using GameAssets::Scripts::GamePlay::TransformSaver;
using Json = nlohmann::ordered_json;
using pw::Quat;
using pw::Vec3;

// Gives the member names in stored order. Json is the ordered variant, which keeps insertion
// order, so comparing with this list also pins the order in the text: a sorting JSON type would
// yield w, x, y, z for a rotation instead of x, y, z, w.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

class TransformSaverTest : public ::testing::Test {
protected:
    // The store is attached to the backend before a test touches it. The log is reached through
    // static calls, so it is emptied here to keep the exact entry counts free of earlier tests'
    // entries.
    void SetUp() override {
        world.prefs().open(backend);
        pw::Log::clear();
    }

    // Sets local values. They equal the world values only while the object has no parent, which
    // matters once a test calls setParent.
    pw::Transform& make(const std::string& name, Vec3 pos, Quat rot, Vec3 scale) {
        pw::Transform& t = world.createObject(name).transform();
        t.setLocalPosition(pos);
        t.setLocalRotation(rot);
        t.setLocalScale(scale);
        return t;
    }

    std::shared_ptr<pw::MemoryPrefsBackend> backend = std::make_shared<pw::MemoryPrefsBackend>();
    pw::World world;
    // Refers to the store inside world, so it must stay declared after world: members are
    // initialised in declaration order.
    pw::PrefsStore& store = world.prefs();
};

TEST_F(TransformSaverTest, SnapshotIsPrettyItemsUnderTransformFlushedAndLogged) {
    const Quat turn = Quat::euler(10, 20, 30);
    pw::Transform* save[] = {&make("Hips", {0.1f, -2, 3}, turn, {1, 2, 0.5f}), &make("Knee", {}, Quat::identity(), Vec3::one())};
    TransformSaver::SaveTransform(store, save);

    ASSERT_TRUE(backend->stored().contains("transform")) << "written through to the backend at once";
    const std::string text = store.get("transform");
    // Eight spaces is depth two at four per level: "items" sits at depth one and each entry of its
    // array opens at depth two.
    EXPECT_NE(text.find("\n        {"), std::string::npos) << "indented, one member per line:\n" << text;
    std::string oneLine = text;  // the log keeps every entry on one line
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    EXPECT_EQ(pw::Log::count("Saved transform: " + oneLine), 1u);

    const Json parsed = Json::parse(text);
    EXPECT_EQ(keysOf(parsed), std::vector<std::string>{"items"});
    ASSERT_EQ(parsed["items"].size(), 2u);
    const Json& hips = parsed["items"][0];
    EXPECT_EQ(keysOf(hips), (std::vector<std::string>{"name", "pos", "rot", "scale"}));
    EXPECT_EQ(hips["name"], "Hips");
    EXPECT_EQ(keysOf(hips["pos"]), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(keysOf(hips["rot"]), (std::vector<std::string>{"x", "y", "z", "w"}));
    EXPECT_EQ(keysOf(hips["scale"]), (std::vector<std::string>{"x", "y", "z"}));
    // Exact comparison: the text must carry enough digits for the same float to come back, here
    // the float nearest 0.1.
    EXPECT_EQ(hips["pos"]["x"].get<float>(), 0.1f);
    EXPECT_EQ(hips["rot"]["w"].get<float>(), turn.w);
    EXPECT_EQ(hips["scale"]["z"].get<float>(), 0.5f);
    EXPECT_EQ(parsed["items"][1]["name"], "Knee");
}

TEST_F(TransformSaverTest, LoadRoundTripsEveryComponentAndASecondSaveReplacesTheFirst) {
    EXPECT_EQ(TransformSaver::LoadTransform(store), std::nullopt) << "nothing stored yet";

    const Quat turn = Quat::euler(-45, 170, 3.5f);
    // The magnitudes are far apart on purpose. Written with six fixed decimals, 1e-7 would come
    // back as 0, and 123456.7 needs more than six significant digits.
    pw::Transform* first[] = {&make("A", {1e-7f, 123456.7f, -0.3f}, turn, {0.1f, 0.2f, 0.3f}), &make("B", {}, {}, {})};
    TransformSaver::SaveTransform(store, first);
    const auto loaded = TransformSaver::LoadTransform(store);
    ASSERT_TRUE(loaded.has_value());
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_EQ((*loaded)[0].name, "A");
    EXPECT_EQ((*loaded)[0].pos, first[0]->localPosition());
    EXPECT_EQ((*loaded)[0].rot, first[0]->localRotation());
    EXPECT_EQ((*loaded)[0].scale, first[0]->localScale());

    // One entry against the earlier two: a save that appended would load three, and one that
    // overwrote entry by entry would leave B behind.
    pw::Transform* second[] = {&make("C", {5, 5, 5}, Quat::identity(), Vec3::one())};
    TransformSaver::SaveTransform(store, second);
    const auto replaced = TransformSaver::LoadTransform(store);
    ASSERT_TRUE(replaced.has_value());
    ASSERT_EQ(replaced->size(), 1u);
    EXPECT_EQ((*replaced)[0].name, "C");

    TransformSaver::SaveTransform(store, {});
    // Compared after parsing, so the way an empty array is laid out in the text does not matter.
    EXPECT_EQ(Json::parse(store.get("transform")), Json::parse(R"({"items": []})"));
    const auto empty = TransformSaver::LoadTransform(store);
    ASSERT_TRUE(empty.has_value()) << "an empty snapshot is not a missing one";
    EXPECT_TRUE(empty->empty());
}

TEST_F(TransformSaverTest, AnUnreadableSnapshotLoadsAsNoneAndIsLogged) {
    // Three stages of failure: text that does not parse, "items" that is no array, and an entry
    // lacking pos, rot and scale. Each gives no snapshot at all rather than a partial one.
    for (const char* text : {"not json", R"({"items": 3})", R"({"items": [{"name": "A"}]})"}) {
        store.set("transform", text);
        EXPECT_EQ(TransformSaver::LoadTransform(store), std::nullopt) << text;
    }
    EXPECT_EQ(pw::Log::count("TransformSaver: [transform]"), 3u);
}

TEST_F(TransformSaverTest, CopyTransformCopiesWorldPlacementOrMakesAHiddenStandIn) {
    // The parent is moved, turned and scaled, so the target's local and world values differ.
    // Copying the source's local position straight across would put the target somewhere else.
    pw::Transform& parent = make("Parent", {10, 0, 0}, Quat::euler(0, 90, 0), {2, 2, 2});
    pw::Transform& source = make("Source", {1, 2, 3}, Quat::euler(0, 0, 30), {3, 1, 1});
    pw::Transform& target = make("Target", {}, Quat::identity(), Vec3::one());
    target.setParent(&parent, false);

    TransformSaver::CopyTransform(nullptr, &source, &target, false);
    // Approximate, because the world values pass through the parent's rotation and scale and pick
    // up rounding.
    EXPECT_TRUE(Vec3::approxEqual(target.position(), source.position(), 1e-4f));
    EXPECT_TRUE(Quat::approxEqual(target.rotation(), source.rotation(), 1e-4f));
    EXPECT_EQ(target.localScale(), source.localScale()) << "scale is copied as local";

    const Vec3 before = target.position();
    // Moving the source first makes a wrong write to the target visible: the two positions no
    // longer agree.
    source.setPosition({-7, 0, 0});
    TransformSaver::CopyTransform(nullptr, &source, &target, true);
    EXPECT_EQ(target.position(), before) << "createNewInstance leaves the given target alone";
    pw::SceneObject* standIn = world.findObject("_");
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->transform().position(), Vec3(-7, 0, 0));

    int objects = 0;
    world.forEachObject([&objects](pw::SceneObject&) { ++objects; });
    TransformSaver::CopyTransform(nullptr, nullptr, &target, true);
    TransformSaver::CopyTransform(nullptr, nullptr, nullptr, false);
    int after = 0;
    world.forEachObject([&after](pw::SceneObject&) { ++after; });
    EXPECT_EQ(after, objects) << "no source: nothing happens";
}

// There are three sources for two targets, so the targets set the number of pairs and C is left
// unused.
TEST_F(TransformSaverTest, ArrayCopyGoesPairwiseOverTheTargets) {
    pw::Transform& a = make("A", {1, 0, 0}, {}, Vec3::one());
    pw::Transform& b = make("B", {2, 0, 0}, {}, Vec3::one());
    pw::Transform& c = make("C", {3, 0, 0}, {}, Vec3::one());
    pw::Transform& x = make("X", {}, {}, Vec3::one());
    pw::Transform& y = make("Y", {}, {}, Vec3::one());
    pw::Transform* sources[] = {&a, &b, &c};
    pw::Transform* targets[] = {&x, &y};
    TransformSaver::CopyTransform(nullptr, sources, targets, false);
    EXPECT_EQ(x.position(), a.position());
    EXPECT_EQ(y.position(), b.position());

    x.setPosition({9, 9, 9});
    // The explicit span type selects the array overload. X was moved away beforehand, so that any
    // copy would show.
    TransformSaver::CopyTransform(nullptr, std::span<pw::Transform* const>{}, targets, false);
    EXPECT_EQ(x.position(), Vec3(9, 9, 9)) << "no sources: nothing happens";
}

} // namespace
