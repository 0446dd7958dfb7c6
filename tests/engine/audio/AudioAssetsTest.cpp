/*
 * Checks how JSON becomes a SoundClip and how a template's fields reach a SoundSource in a World.
 * soundClipFromJson takes the parsed JSON together with the asset's path, which serves as a
 * fallback for the name and as the place named in errors. The scene test registers the components
 * and adds a ready clip to the world's assets first, because the template refers to that clip by
 * path when instantiate runs.
 */
#include "engine/audio/AudioAssets.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Instantiator.h"
#include "engine/core/World.h"
#include "engine/core/Template.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pw {
namespace {

TEST(AudioAssetsTest, ClipFromFileOrFromSamples) {
    Result<std::shared_ptr<SoundClip>> file = soundClipFromJson(
        Json::parse(R"({"name": "Background", "file": "audio/background.ogg", "length": 31.5})"), "audio/bg.json");
    ASSERT_TRUE(file.ok()) << file.error();
    EXPECT_EQ(file.value()->name, "Background");
    EXPECT_FLOAT_EQ(file.value()->length, 31.5f);
    EXPECT_FALSE(file.value()->hasSamples());

    // With no name given, the clip takes the stem of its path, "blip". Its length follows from the
    // samples: 8 values over 2 channels make 4 per channel, which at a rate of 4 last 1 second.
    Result<std::shared_ptr<SoundClip>> memory = soundClipFromJson(
        Json::parse(R"({"samples": [0, 0.5, -0.5, 1, 0, 0, 0, 0], "channels": 2, "sampleRate": 4})"), "audio/blip.json");
    ASSERT_TRUE(memory.ok()) << memory.error();
    EXPECT_EQ(memory.value()->name, "blip");
    EXPECT_FLOAT_EQ(memory.value()->length, 1.0f);
}

TEST(AudioAssetsTest, BadClipsNameTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // A file clip needs a numeric length that is not negative, 3 samples cannot be shared out over
    // 2 channels, and samples exclude a stated length because they already determine it.
    for (const Case& c : {Case{R"({"file": "a.ogg"})", "length"}, Case{R"({"length": 2})", "file"},
                          Case{R"({"file": "a.ogg", "length": -1})", "length"},
                          Case{R"({"file": "a.ogg", "length": "long"})", "length"},
                          Case{R"({"samples": [0, 0, 0], "channels": 2})", "samples"},
                          Case{R"({"samples": [0], "length": 1})", "length"},
                          Case{R"({"file": "a.ogg", "length": 1, "channels": 0})", "channels"}}) {
        SCOPED_TRACE(c.json);
        Result<std::shared_ptr<SoundClip>> clip = soundClipFromJson(Json::parse(c.json), "audio/bad.json");
        ASSERT_FALSE(clip.ok());
        EXPECT_NE(clip.error().find(std::string("assets: [audio/bad.json, field \"") + c.field + "\"]"),
                  std::string::npos)
            << clip.error();
    }
}

TEST(AudioAssetsTest, SceneFileSetsASourceAndRejectsVolumeAboveOne) {
    registerAudioComponents();
    World world;
    world.assets().add("audio/bg.json", SoundClip::ofLength("Background", 3.0f));
    Template t;
    t.name = "Audio";
    t.root.with("SoundSource", {{"clip", "audio/bg.json"}, {"volume", 0.25}, {"loop", true}, {"playOnStart", true}});
    Result<SceneObject*> built = instantiate(world, t);
    ASSERT_TRUE(built.ok()) << built.error();
    const SoundSource* source = built.value()->component<SoundSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip->name, "Background");
    EXPECT_FLOAT_EQ(source->volume, 0.25f);
    // No frame has been stepped yet, so the source must have started during instantiate itself.
    EXPECT_TRUE(source->isPlaying()) << "plays on start";

    *t.root.components[0].fields = {{"volume", 1.5}};
    // The replaced fields hold nothing but the volume, so no other field can cause the refusal.
    Result<SceneObject*> bad = instantiate(world, t);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find("field \"SoundSource.volume\""), std::string::npos) << bad.error();
}

} // namespace
} // namespace pw
