#pragma once
// Keeps the local placement of a list of transforms as one JSON text in the preferences store under
// "transform" and reads it back: the player's starting pose, restored on replay. Also copies world
// placement between transforms.

#include "engine/core/JsonFwd.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pw {
class Component;
class PrefsStore;
}

namespace GameAssets::Scripts::GamePlay {

class TransformSaver {
public:
    /// The saved placement of one transform.
    struct TransformInfo {
        /// Name of the transform's object.
        std::string name;
        /// Local position.
        pw::Vec3 pos;
        /// Local rotation (x, y, z, w).
        pw::Quat rot;
        /// Local scale.
        pw::Vec3 scale{1.0f, 1.0f, 1.0f};
    };

    /// The preferences key of the snapshot.
    static constexpr const char* KEY = "transform";

    /// These transforms' local placement as records, in order: the snapshot before it is stored.
    static std::vector<TransformInfo> Capture(std::span<pw::Transform* const> transforms);
    /// Replaces the snapshot with these transforms' local placement (pretty-printed) and logs it.
    static void SaveTransform(pw::PrefsStore& store, std::span<pw::Transform* const> save);
    /// The stored records; none when nothing is stored (or the text is unreadable, which is logged).
    static std::optional<std::vector<TransformInfo>> LoadTransform(const pw::PrefsStore& store);
    /// World position, world rotation and local scale of `source` onto `target`; with no target or
    /// `createNewInstance`, onto a new hidden object "_" instead. The first argument is unused.
    static void CopyTransform(const pw::Component* t, const pw::Transform* source, pw::Transform* target,
                              bool createNewInstance);
    /// Pairwise by index over `targets`; `sources` must be at least as long.
    static void CopyTransform(const pw::Component* t, std::span<pw::Transform* const> sources,
                              std::span<pw::Transform* const> targets, bool createNewInstance);
};

void to_json(nlohmann::ordered_json& j, const TransformSaver::TransformInfo& info);
void from_json(const nlohmann::ordered_json& j, TransformSaver::TransformInfo& info);

} // namespace GameAssets::Scripts::GamePlay
