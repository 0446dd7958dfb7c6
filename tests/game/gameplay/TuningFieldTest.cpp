/*
 * Checks that templates with field values a round cannot run with are refused at load, and that
 * the error names the field. Each case is turned into a small template text and passed to the
 * asset loader, once with bad values and once with good ones.
 */
#include "engine/assets/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/GameComponents.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Joins the pieces without escaping, so fields must already be a valid JSON object.
std::string templateWith(const std::string& type, const std::string& fields) {
    return R"({"kind": "template", "root": {"name": "R", "components": [{"type": ")" + type + R"(", "fields": )" + fields +
           "}]}}";
}

// Values that would stall or break a round are refused when the template loads, with the field named.
TEST(TuningFieldTest, ValuesThatBreakPlayAreRefusedAtLoadNamingTheField) {
    // The loader looks up components by type name, so they have to be registered first.
    GameAssets::Scripts::RegisterGameComponents();
    pw::World world;
    // The templates are passed in as text, so the asset folder does not have to exist.
    pw::AssetFiles files(world, "/nonexistent-assets");
    struct Case {
        const char* type;
        const char* fields;
        const char* field;
    };
    const Case refused[] = {
        {"InverseKinematic", R"({"iterations": -1})", "iterations"},
        {"Player", R"({"delay": 1e30})", "delay"},
        {"Player", R"({"delay": -1})", "delay"},
        {"Player", R"({"speed": -0.5})", "speed"},
        {"Npc", R"({"moveSpeed": -7})", "moveSpeed"},
        {"LevelManager", R"({"levels": []})", "levels"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.fields);
        auto loaded = files.loadText("templates/t.json", templateWith(c.type, c.fields));
        // ASSERT, because error() is read next and only a failed load has one.
        ASSERT_FALSE(loaded);
        EXPECT_NE(loaded.error().find(c.field), std::string::npos) << loaded.error();
    }
    // Ordinary values for the same fields must load, which shows that the refusals above come from
    // the values and not from the field names.
    const Case kept[] = {
        {"InverseKinematic", R"({"iterations": 10})", ""},
        {"Player", R"({"delay": 1.0, "speed": 0.6})", ""},
        {"Npc", R"({"moveSpeed": 7.0})", ""},
    };
    for (const Case& c : kept) {
        auto loaded = files.loadText("templates/t.json", templateWith(c.type, c.fields));
        EXPECT_TRUE(loaded) << c.fields << ": " << (loaded ? "" : loaded.error());
    }
}

} // namespace
