// The limb solver's bend limits: unset, the solve is bit for bit the solve without them (hashes of
// every joint's world placement over seeded drags, taken from the solver before limits existed);
// set, every bone stays inside its range whatever the target, a chain already inside is left
// exactly as the plain solve leaves it, and a bend to the wrong side is mirrored onto the allowed one
// while the end still reaches.

#include "game/gameplay/BendLimits.h"
#include "game/gameplay/InverseKinematic.h"

#include "engine/core/World.h"
#include "tests/game/gameplay/PosingRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace posing_test;
using GameAssets::Scripts::GamePlay::BendLimits;
using GameAssets::Scripts::GamePlay::BendRange;
using pw::Vec3;

struct Hash {
    std::uint64_t value = 1469598103934665603ull;  // FNV-1a
    void add(float f) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xFFu;
            value *= 1099511628211ull;
        }
    }
};

void addChain(Hash& hash, const InverseKinematic& ik) {
    const pw::Transform* t = &ik.transform();
    for (int i = 0; i <= ik.chainBones && t; ++i, t = t->parent()) {
        const Vec3 p = t->position();
        const pw::Quat q = t->rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) hash.add(f);
    }
}

enum class Shape { Leg, LegWithPole, Spine, Reaching };

// Seeded drags of one chain's handle, reachable and not; the hash of every joint after every solve.
std::uint64_t solveHash(Shape shape, const std::vector<BendRange>& limits = {}) {
    registerTypes();
    pw::World world;
    InverseKinematic* ik = nullptr;
    switch (shape) {
    case Shape::Leg:
    case Shape::LegWithPole:
        ik = &makeChain(world, "Leg", {{0, 0, 0}, {0.05f, -0.43f, 0}, {0, -0.87f, 0}});
        break;
    case Shape::Spine:
        ik = &makeChain(world, "Spine", {{0, 1, 0}, {0.02f, 1.2f, 0}, {-0.01f, 1.4f, 0}, {0, 1.55f, 0}});
        break;
    case Shape::Reaching:
        ik = &makeChain(world, "Arm", {{0, 0, 0}, {0, 1, 0}, {-0.5f, 1.8660254f, 0}});
        ik->snapBackStrength = 0.4f;
        break;
    }
    if (shape == Shape::LegWithPole) {
        pw::SceneObject& pole = world.createObject("Pole");
        pole.transform().setPosition({0.7f, -0.45f, 0});
        ik->pole = &pole.transform();
    }
    ik->bendLimits = limits;
    ik->Init();
    std::mt19937 random(20270102u);
    std::uniform_real_distribution<float> spread(-1.2f, 1.2f);
    Hash hash;
    for (int i = 0; i < 300; ++i) {
        handleOf(*ik).setPosition({spread(random), spread(random), i % 3 == 0 ? spread(random) * 0.3f : 0.0f});
        world.step(FRAME);
        addChain(hash, *ik);
    }
    return hash.value;
}

// Taken with the solver as it stood before bend limits were added (commit 076c874); the leg with a
// pole since a stretched chain stays straight under its pole (it used to turn by rounding noise).
TEST(BendLimitsUnset, SolvesBitForBitAsWithoutLimits) {
    EXPECT_EQ(solveHash(Shape::Leg), 10304053778322498291ull);
    EXPECT_EQ(solveHash(Shape::LegWithPole), 7966907919725560715ull);
    EXPECT_EQ(solveHash(Shape::Spine), 5365278369521336649ull);
    EXPECT_EQ(solveHash(Shape::Reaching), 17098493567941294013ull);
}

TEST(BendLimitsSet, AChainInsideItsRangesIsLeftAsThePlainSolveLeavesIt) {
    EXPECT_EQ(solveHash(Shape::Leg, {{-180.0f, 180.0f}, {-180.0f, 180.0f}}), 10304053778322498291ull);
    EXPECT_NE(solveHash(Shape::Leg, {{-40.0f, 110.0f}, {-150.0f, 5.0f}}), 10304053778322498291ull)
        << "limits that bind change the solve";
}

float degreesOf(Vec3 v) { return std::atan2(v.y, v.x) * 57.29578f; }

float wrapped(float d) {
    while (d > 180.0f) d -= 360.0f;
    while (d <= -180.0f) d += 360.0f;
    return d;
}

// Each bone's turn against the bone before, measured from the start shape, about +z.
std::vector<float> bendsOf(const std::vector<Vec3>& now, const std::vector<Vec3>& start) {
    std::vector<float> out;
    float before = 0.0f;
    for (std::size_t i = 0; i + 1 < now.size(); ++i) {
        const float turn = wrapped(degreesOf(now[i + 1] - now[i]) - degreesOf(start[i + 1] - start[i]));
        out.push_back(wrapped(turn - before));
        before = turn;
    }
    return out;
}

TEST(BendLimitsSet, NoTargetBendsABoneOutsideItsRange) {
    struct Case {
        const char* name;
        std::vector<Vec3> joints;
        std::vector<BendRange> limits;
        bool pole;
    };
    const std::vector<Case> cases{
        {"knee with its pole", {{0, 0, 0}, {0.05f, -0.43f, 0}, {0, -0.87f, 0}}, {{-40, 110}, {-150, 5}}, true},
        {"knee bending the pole's other way", {{0, 0, 0}, {0.05f, -0.43f, 0}, {0, -0.87f, 0}}, {{-110, 40}, {-5, 150}}, true},
        {"spine", {{0, 1, 0}, {0.02f, 1.2f, 0}, {-0.01f, 1.4f, 0}, {0, 1.55f, 0}}, {{-25, 25}, {-25, 25}, {-40, 40}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        registerTypes();
        pw::World world;
        InverseKinematic& ik = makeChain(world, "Chain", c.joints);
        if (c.pole) {
            pw::SceneObject& pole = world.createObject("Pole");
            pole.transform().setPosition({0.7f, -0.45f, 0});
            ik.pole = &pole.transform();
        }
        ik.bendLimits = c.limits;
        ik.Init();
        std::mt19937 random(7u);
        std::uniform_real_distribution<float> spread(-1.5f, 1.5f);
        for (int i = 0; i < 500; ++i) {
            handleOf(ik).setPosition({spread(random), c.joints[0].y + spread(random), 0.0f});
            world.step(FRAME);
            const std::vector<float> bends = bendsOf(jointPositions(ik), c.joints);
            for (std::size_t b = 0; b < bends.size(); ++b) {
                ASSERT_GE(bends[b], c.limits[b].min - 0.01f) << "bone " << b << " after target " << i;
                ASSERT_LE(bends[b], c.limits[b].max + 0.01f) << "bone " << b << " after target " << i;
            }
        }
    }
}

// Where its ranges hold a two-bone limb back, its end lands as near the target as any pose inside
// them: no pose on a one-degree grid over both ranges comes nearer (a limb inside its ranges reaches
// to the solve's own tolerance).
TEST(BendLimitsSet, AHeldBackLegLandsAsNearAsAnyPoseItsRangesAllow) {
    registerTypes();
    pw::World world;
    const std::vector<Vec3> start{{0, 0, 0}, {0.05f, -0.43f, 0}, {0, -0.87f, 0}};
    const std::vector<BendRange> limits{{-40, 110}, {-150, 5}};
    InverseKinematic& ik = makeChain(world, "Leg", start);
    pw::SceneObject& pole = world.createObject("Pole");
    pole.transform().setPosition({0.7f, -0.45f, 0});
    ik.pole = &pole.transform();
    ik.bendLimits = limits;
    ik.Init();
    const float upper = Vec3::distance(start[0], start[1]), lower = Vec3::distance(start[1], start[2]);
    const float upperStart = degreesOf(start[1] - start[0]), lowerStart = degreesOf(start[2] - start[1]);
    const auto endAt = [&](float hip, float knee) {
        const float a = (upperStart + hip) / 57.29578f, b = (lowerStart + hip + knee) / 57.29578f;
        return Vec3{upper * std::cos(a) + lower * std::cos(b), upper * std::sin(a) + lower * std::sin(b), 0.0f};
    };
    std::mt19937 random(11u);
    std::uniform_real_distribution<float> spread(-1.2f, 1.2f);
    int heldBack = 0;
    for (int i = 0; i < 60; ++i) {
        const Vec3 target{spread(random), spread(random), 0.0f};
        handleOf(ik).setPosition(target);
        world.step(FRAME);
        float nearest = 1e9f;
        for (float hip = limits[0].min; hip <= limits[0].max; hip += 1.0f) {
            for (float knee = limits[1].min; knee <= limits[1].max; knee += 1.0f) {
                nearest = std::min(nearest, Vec3::distance(endAt(hip, knee), target));
            }
        }
        const float miss = Vec3::distance(jointPositions(ik)[2], target);
        EXPECT_LE(miss, nearest + 1.5e-3f) << "target " << i << " (" << target.x << ", " << target.y << ")";
        heldBack += nearest > 0.01f ? 1 : 0;
    }
    EXPECT_GT(heldBack, 10) << "too few targets the ranges hold the leg back from";
}

// The pole puts the knee on the side the limits forbid; the mirror bend reaches the same end.
TEST(BendLimitsSet, AWrongSideBendIsMirroredAndTheEndStillReaches) {
    registerTypes();
    pw::World world;
    const std::vector<Vec3> start{{0, 0, 0}, {0.05f, -0.43f, 0}, {0, -0.87f, 0}};
    InverseKinematic& ik = makeChain(world, "Leg", start);
    pw::SceneObject& pole = world.createObject("Pole");
    pole.transform().setPosition({-0.7f, -0.45f, 0});  // towards -x: a bend the limits below forbid
    ik.pole = &pole.transform();
    ik.bendLimits = {{-180, 180}, {-150, 5}};
    ik.Init();
    const Vec3 target{0.1f, -0.6f, 0};
    handleOf(ik).setPosition(target);
    world.step(FRAME);
    const auto joints = jointPositions(ik);
    EXPECT_LT(Vec3::distance(joints[2], target), 2e-3f);
    EXPECT_LE(bendsOf(joints, start)[1], 5.01f);
    EXPECT_GT(joints[1].x - 0.5f * (joints[0].x + joints[2].x), 0.0f) << "the knee went over to +x";
}

} // namespace
