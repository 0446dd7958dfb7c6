/*
 * Turns transforms into plain records, records into JSON text, and back again. Saving captures
 * first, then writes and flushes the text; loading returns the records and moves nothing, so
 * applying them is left to the caller. The copying functions are apart from this: they pass
 * placement straight from one transform to another and touch no store.
 */
#include "game/gameplay/TransformSaver.h"

#include "engine/core/Component.h"
#include "engine/core/FloatText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/core/PrefsStore.h"
#include "game/gameplay/JsonHelper.h"

namespace GameAssets::Scripts::GamePlay {

namespace {

using Json = nlohmann::ordered_json;

// The float's shortest text read as a double, so that 0.1f is written as 0.1 and reads back exactly.
// Infinity and NaN have no digits to read; they stay as they are.
double jsonNumber(float value) { return pw::readDouble(pw::shortestText(value)).value_or(static_cast<double>(value)); }

Json vectorJson(pw::Vec3 v) { return Json{{"x", jsonNumber(v.x)}, {"y", jsonNumber(v.y)}, {"z", jsonNumber(v.z)}}; }

pw::Vec3 vectorFrom(const Json& j) { return {j.at("x").get<float>(), j.at("y").get<float>(), j.at("z").get<float>()}; }

} // namespace

// The ordered JSON type keeps keys as they are inserted, so the text lists name, pos, rot and
// scale in this order.
void to_json(Json& j, const TransformSaver::TransformInfo& info) {
    j = Json::object();
    j["name"] = info.name;
    j["pos"] = vectorJson(info.pos);
    j["rot"] = Json{{"x", jsonNumber(info.rot.x)}, {"y", jsonNumber(info.rot.y)}, {"z", jsonNumber(info.rot.z)},
                    {"w", jsonNumber(info.rot.w)}};
    j["scale"] = vectorJson(info.scale);
}

// A missing key or a value of the wrong type throws here instead of leaving a default, and fields
// already read stay changed in `info`. The four numbers of the rotation are looked up by key, so
// their order in the text does not matter.
void from_json(const Json& j, TransformSaver::TransformInfo& info) {
    info.name = j.at("name").get<std::string>();
    info.pos = vectorFrom(j.at("pos"));
    const Json& r = j.at("rot");
    info.rot = pw::Quat(r.at("x").get<float>(), r.at("y").get<float>(), r.at("z").get<float>(), r.at("w").get<float>());
    info.scale = vectorFrom(j.at("scale"));
}

std::vector<TransformSaver::TransformInfo> TransformSaver::Capture(std::span<pw::Transform* const> transforms) {
    std::vector<TransformInfo> records;
    records.reserve(transforms.size());
    for (const pw::Transform* t : transforms) {
        // Records carry the bare object name, not a path, so two objects of the same name can only
        // be told apart by their place in the list. The pointers must not be null.
        records.push_back({t->object().name(), t->localPosition(), t->localRotation(), t->localScale()});
    }
    return records;
}

void TransformSaver::SaveTransform(pw::PrefsStore& store, std::span<pw::Transform* const> save) {
    const std::vector<TransformInfo> records = Capture(save);
    const std::string json = JsonHelper::ToJson<TransformInfo>(records, true);
    // Flushed at once: the replay of a later session must find this pose, not an older one.
    store.set(KEY, json);
    store.flush();
    pw::Log::info("Saved transform: " + json);
}

std::optional<std::vector<TransformSaver::TransformInfo>> TransformSaver::LoadTransform(const pw::PrefsStore& store) {
    // Nothing stored is a normal case and passes silently; only text that exists but cannot be
    // parsed is logged. The caller gets no records either way.
    if (!store.has(KEY)) return std::nullopt;
    auto records = JsonHelper::FromJson<TransformInfo>(store.get(KEY));
    if (!records) pw::Log::error("TransformSaver: [" + std::string(KEY) + "] the stored snapshot is not readable");
    return records;
}

void TransformSaver::CopyTransform(const pw::Component*, const pw::Transform* source, pw::Transform* target,
                                   bool createNewInstance) {
    if (!source) return;
    // `createNewInstance` wins over a given target, which is then left untouched. The new pointer
    // stays local to this call.
    if (!target || createNewInstance) {
        pw::SceneObject& hidden = source->object().world().createObject("_");
        // Stands in for an object that no scene owns: it outlives every scene load.
        source->object().world().keepAcrossLoads(hidden);
        target = &hidden.transform();
    }
    // Position and rotation are set in world terms, so they hold under any parent. The scale is
    // local: a source scale of 1 stays 1 even if the target's parent is scaled by 2.
    target->setPositionAndRotation(source->position(), source->rotation());
    target->setLocalScale(source->localScale());
}

void TransformSaver::CopyTransform(const pw::Component* t, std::span<pw::Transform* const> sources,
                                   std::span<pw::Transform* const> targets, bool createNewInstance) {
    if (sources.empty() || targets.empty()) return;
    // The number of targets sets the number of copies, so surplus sources are ignored: three
    // sources and two targets copy the first two. A null source skips its pair.
    for (std::size_t i = 0; i < targets.size(); ++i) CopyTransform(t, sources[i], targets[i], createNewInstance);
}

} // namespace GameAssets::Scripts::GamePlay
