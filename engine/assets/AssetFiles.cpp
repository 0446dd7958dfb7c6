/*
 * Turns asset paths into assets for a world's library, and scene names into objects in the world.
 * A load normalises the path, finds the file in a mounted folder or the main one, reads its text
 * and hands it to a binary builder or, by the document's "kind", to a JSON reader. Readers may ask
 * the library for further assets, which comes back into load; the set of paths being loaded and
 * the nesting count are shared by these nested calls and stop loops and overlong chains. Failures
 * travel up as messages naming the asset, and building a scene logs them.
 */
#include "engine/assets/AssetFiles.h"

#include "engine/core/AssetError.h"
#include "engine/assets/AssetJson.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/DataTypes.h"
#include "engine/assets/NodeReader.h"
#include "engine/assets/SceneFile.h"
#include "engine/core/Instantiator.h"
#include "engine/core/Log.h"
#include "engine/core/StartSteps.h"
#include "engine/core/World.h"
#include "engine/core/Template.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace pw {
namespace {

// Data records and plugged-in kinds refer to assets only; there is no tree to find objects in.
class LibraryReferences final : public FieldContext {
public:
    explicit LibraryReferences(World& world) : _world(world) {}
    // Gives null for every path, so a field here cannot be bound to a scene object.
    SceneObject* objectAt(std::string_view) override { return nullptr; }
    std::shared_ptr<Asset> assetAt(std::string_view path, std::string& error) override {
        return _world.assets().get(path, error);
    }
    LazyAssetSource lazyAssetAt(std::string_view path, std::string& error) override {
        // Only checks the path instead of fetching the asset, so a wrong path is still reported
        // while the record is read. The source gets the path and the library's handle to fetch
        // with later.
        if (!_world.assets().check(path, error)) return {};
        return LazyAssetSource(std::string(path), _world.assets().handle());
    }

private:
    World& _world;
};

// Marks a path as being loaded for as long as its own references are read.
class LoadingMark {
public:
    // Remembers whether this mark put the path in. If the path was marked already, the outer mark
    // still needs it, so the inner one must not erase it on leaving.
    LoadingMark(std::set<std::string, std::less<>>& loading, const std::string& path)
        : _loading(loading), _path(path), _added(loading.insert(path).second) {}
    ~LoadingMark() {
        if (_added) _loading.erase(_path);
    }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    std::set<std::string, std::less<>>& _loading;
    std::string _path;
    bool _added;
};

// Counts one more nested read for as long as it lives. The destructor counts down again, so each
// early return of a reader leaves the count right.
class NestingCount {
public:
    explicit NestingCount(int& count) : _count(++count) {}
    ~NestingCount() { --_count; }
    NestingCount(const NestingCount&) = delete;
    NestingCount& operator=(const NestingCount&) = delete;

private:
    int& _count;
};

// Stops at the first key outside the known ones and gives its name in badKey, which is left alone
// when all keys are known.
FieldError checkKeys(const Json& document, std::initializer_list<std::string_view> known, std::string& badKey) {
    for (auto it = document.begin(); it != document.end(); ++it) {
        bool found = false;
        for (std::string_view key : known) found = found || key == it.key();
        if (!found) {
            badKey = it.key();
            return "unknown key";
        }
    }
    return std::nullopt;
}

// Lists the three kinds handled by read itself, then the registered ones, for the message about an
// unknown kind.
std::string kindList() {
    std::string names = "template, scene, data";
    for (const std::string& name : AssetKinds::global().names()) names += ", " + name;
    return names;
}

// Every text in a component's field values that could name a file: "dir/name.ext".
void collectPaths(const Json& value, std::vector<std::string>& paths) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // A cheap guess: "textures/face.png" is taken and "Hello" is not. Ordinary text holding
        // both a slash and a dot gets through as well, so the caller still has to check that a
        // file exists.
        if (text.find('/') != std::string::npos && text.find('.') != std::string::npos) paths.push_back(text);
        return;
    }
    if (value.is_structured()) {
        for (const Json& item : value) collectPaths(item, paths);
    }
}

void collectPaths(const TemplateNode& node, std::vector<std::string>& paths) {
    for (const ComponentSpec& component : node.components) collectPaths(*component.fields, paths);
    for (const TemplateNode& child : node.children) collectPaths(child, paths);
}

} // namespace

// Each of the three callbacks shares ownership of the object, so it lives as long as the world
// keeps any of them, even if the caller drops the returned pointer. It holds the world by
// reference, so it must not be used after the world is gone.
std::shared_ptr<AssetFiles> AssetFiles::install(World& world, std::filesystem::path assetsFolder) {
    auto files = std::make_shared<AssetFiles>(world, std::move(assetsFolder));
    world.assets().setLoader([files](std::string_view path, std::string& error) { return files->load(path, error); });
    world.assets().setChecker([files](std::string_view path, std::string& error) { return files->check(path, error); });
    world.setSceneSource([files](World& w, std::string_view name) { return files->buildScene(w, name); });
    return files;
}

AssetFiles::AssetFiles(World& world, std::filesystem::path assetsFolder)
    : _world(world), _folder(std::move(assetsFolder)) {}

// Serves as the library's loader: returns null and sets the error on any failure.
std::shared_ptr<Asset> AssetFiles::load(std::string_view assetPath, std::string& error) {
    Result<std::string> normal = AssetPath::normalise(assetPath);
    if (!normal) {
        error = assetError(assetPath, normal.error()).message;
        return nullptr;
    }
    // Another spelling of a path is the same asset: ask the library under the one spelling it keeps.
    if (*normal != assetPath) return _world.assets().get(*normal, error);
    // The path is marked while its document is read, so finding it here means that reading it led
    // back to it: a refers to b and b to a. Without this test the two would load each other until
    // the nesting limit.
    if (_loading.count(*normal)) {
        error = assetError(*normal, "is already being loaded: references between assets must not form a loop").message;
        return nullptr;
    }
    Result<std::string> text = readFile(*normal);
    if (!text) {
        error = text.error();
        return nullptr;
    }
    Result<std::shared_ptr<Asset>> asset = read(*normal, *text);
    if (!asset) {
        error = asset.error();
        return nullptr;
    }
    return *asset;
}

// Looks only at the file's presence, type and size, not at its content, so a file that passes can
// still fail to load. The error is written only on failure.
bool AssetFiles::check(std::string_view assetPath, std::string& error) const {
    std::uintmax_t size = 0;
    Result<std::filesystem::path> file = readableFile(assetPath, size);
    if (!file) error = file.error();
    return file.ok();
}

// Reads given text as if it were the file at that path. No file is opened and the library is not
// asked for the path, but references inside the text are resolved as usual.
Result<std::shared_ptr<Asset>> AssetFiles::loadText(std::string_view assetPath, std::string_view text) {
    Result<std::string> normal = AssetPath::normalise(assetPath);
    if (!normal) return assetError(assetPath, normal.error());
    return read(*normal, text);
}

bool AssetFiles::buildScene(World& world, std::string_view name) {
    const std::string path = "scenes/" + std::string(name) + ".json";
    Result<std::string> normal = AssetPath::normalise(path);
    // The name "menu" becomes "scenes/menu.json". A name such as "../menu" is refused here, either
    // because normalising fails or because the result no longer starts with "scenes/".
    if (!normal || normal->rfind("scenes/", 0) != 0) {
        Log::error(assetError(path, "a scene name is a file name inside scenes/").message);
        return false;
    }
    std::string error;
    std::shared_ptr<SceneFile> scene = world.assets().get<SceneFile>(*normal, error);
    if (!scene) {
        // No scene and no error text is taken to mean that the file loaded but holds another kind
        // of asset.
        Log::error(error.empty() ? assetError(*normal, "", "kind", "not a scene file").message : error);
        return false;
    }
    Result<std::vector<SceneObject*>> built = buildRoots(world, scene->roots, *normal);
    if (!built) {
        Log::error(built.error());
        return false;
    }
    return true;
}

// Adds one step that reads the scene file and, while it runs, adds a further step for each asset
// file the scene names, since those names are known only then. The step keeps references to this
// object and to the list, so both must outlive it.
void AssetFiles::addReadingSteps(std::string_view name, StartSteps& steps) {
    steps.add("scene file", [this, path = "scenes/" + std::string(name) + ".json", &steps] {
        std::string error;
        const std::shared_ptr<SceneFile> scene = _world.assets().get<SceneFile>(path, error);
        // A scene that cannot be read still counts as a finished step; its fault is reported when
        // the scene is built.
        if (!scene) return true;
        std::vector<std::string> paths;
        for (const TemplateNode& root : scene->roots) collectPaths(root, paths);
        std::set<std::string, std::less<>> named;
        for (const std::string& text : paths) {
            Result<std::string> normal = AssetPath::normalise(text);
            // Keeps a path only if it normalises, has not been seen and names a readable file. It
            // is noted before the file check, so a missing file named ten times is looked up once.
            if (!normal || !named.insert(*normal).second || !check(*normal, error)) continue;
            steps.add("asset " + *normal, [this, file = *normal] {
                // The error is dropped because the text may never have been meant as a reference;
                // a real one is asked for again when the scene is built.
                std::string ignored;
                _world.assets().get(file, ignored);
                return true;
            });
        }
        return true;
    });
}

// The prefix is given without a closing slash, as mountOf expects the slash right after it. When
// two mounts match a path, the one added first wins.
void AssetFiles::mount(std::string prefix, std::filesystem::path folder) {
    _mounts.emplace_back(std::move(prefix), std::move(folder));
}

Result<std::filesystem::path> AssetFiles::fileFor(std::string_view assetPath) const {
    Result<std::string> normal = AssetPath::normalise(assetPath);
    if (!normal) return assetError(assetPath, normal.error());
    // A normalised path has no ".." left, so what follows a mount's prefix stays inside its folder.
    const auto* mounted = mountOf(*normal);
    // With "mods" mounted, "mods/a/b.json" drops five characters, the prefix and its slash, and
    // leaves "a/b.json" inside the mount's folder.
    if (mounted) return mounted->second / std::filesystem::path(normal->substr(mounted->first.size() + 1));
    return _folder / std::filesystem::path(*normal);
}

const std::pair<std::string, std::filesystem::path>* AssetFiles::mountOf(std::string_view normal) const {
    for (const auto& mounted : _mounts) {
        const std::string& prefix = mounted.first;
        // Asking for a slash after the prefix keeps "modstuff/a.json" out of a mount named "mods".
        // The length test comes first so that the character after the prefix exists.
        if (normal.size() > prefix.size() && normal.compare(0, prefix.size(), prefix) == 0 && normal[prefix.size()] == '/')
            return &mounted;
    }
    return nullptr;
}

// Names the folder that was searched, for the message about a missing file. A path that does not
// normalise falls back to the main folder.
const std::filesystem::path& AssetFiles::folderOf(std::string_view assetPath) const {
    Result<std::string> normal = AssetPath::normalise(assetPath);
    const auto* mounted = normal ? mountOf(*normal) : nullptr;
    return mounted ? mounted->second : _folder;
}

// The one place that decides whether a path can be read, shared by check and readFile so that both
// give the same answer and message. The size is meant for use only when a file is returned.
Result<std::filesystem::path> AssetFiles::readableFile(std::string_view assetPath, std::uintmax_t& size) const {
    Result<std::filesystem::path> file = fileFor(assetPath);
    if (!file) return Error{file.error()};
    std::error_code code;
    const auto status = std::filesystem::status(*file, code);
    if (!std::filesystem::exists(status)) return assetError(assetPath, "no such file in " + folderOf(assetPath).string());
    if (!std::filesystem::is_regular_file(status)) return assetError(assetPath, "not a file");
    size = std::filesystem::file_size(*file, code);
    if (code) return assetError(assetPath, "cannot be read: " + code.message());
    // Tested before readFile sets aside memory for the text, so an oversized file costs nothing.
    if (size > LARGEST_FILE) return assetError(assetPath, "file too large");
    return file;
}

Result<std::string> AssetFiles::readFile(std::string_view assetPath) const {
    std::uintmax_t size = 0;
    Result<std::filesystem::path> file = readableFile(assetPath, size);
    if (!file) return Error{file.error()};
    std::ifstream in(*file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // The size was taken before the file was opened. If the file has shrunk since, the read comes
    // up short and fails here rather than giving text padded with zero bytes.
    if (!in || in.gcount() != static_cast<std::streamsize>(text.size())) return assetError(assetPath, "cannot be read");
    return text;
}

Result<std::shared_ptr<Asset>> AssetFiles::read(const std::string& assetPath, std::string_view text) {
    // Binary kinds are found by the path and must be tried first, as their content is not JSON.
    // They return before the nesting count and the loading mark below.
    if (const BinaryAssetBuilder* binary = AssetKinds::global().findBinary(assetPath)) {
        Result<std::shared_ptr<Asset>> asset = (*binary)(assetPath, text);
        if (!asset) return asset;
        if (!*asset) return assetError(assetPath, "the binary reader gave no asset");
        (*asset)->assetPath = assetPath;
        if ((*asset)->name.empty()) (*asset)->name = AssetPath::stem(assetPath);
        return asset;
    }
    if (_nestedLoads >= MOST_NESTED_LOADS)
        return assetError(assetPath, "assets refer to assets more than " + std::to_string(MOST_NESTED_LOADS) + " deep");
    // Both guards last until this function returns, so they cover the reader called below and any
    // loads its references start. The limit is tested before counting, so a refused read leaves
    // the count unchanged.
    NestingCount nesting(_nestedLoads);
    LoadingMark mark(_loading, assetPath);
    Result<Json> document = AssetJson::parse(text);
    if (!document) return assetError(assetPath, document.error());
    if (!document->is_object()) return assetError(assetPath, detail::expected("an object", *document).value());
    const auto kind = document->find("kind");
    if (kind == document->end()) return assetError(assetPath, "", "kind", "missing");
    if (!kind->is_string()) return assetError(assetPath, "", "kind", detail::expected("a text", *kind).value());
    const std::string kindName = kind->get<std::string>();
    // The three built-in kinds are matched first, so a registered kind under one of their names
    // would not be reached from here.
    Result<std::shared_ptr<Asset>> asset = kindName == "template" ? readTemplate(assetPath, *document)
                                           : kindName == "scene"  ? readScene(assetPath, *document)
                                           : kindName == "data"   ? readData(assetPath, *document)
                                                                  : readOther(assetPath, kindName, *document);
    if (!asset) return asset;
    if (!*asset) return assetError(assetPath, "the \"" + kindName + "\" reader gave no asset");
    (*asset)->assetPath = assetPath;
    // Fills in the file's stem only where the reader set no name, so a name from the document is
    // kept.
    if ((*asset)->name.empty()) (*asset)->name = AssetPath::stem(assetPath);
    return asset;
}

Result<std::shared_ptr<Asset>> AssetFiles::readTemplate(const std::string& assetPath, const Json& document) {
    NodeReader reader(assetPath);
    Result<TemplateNode> root = reader.readTemplate(document, AssetPath::stem(assetPath));
    if (!root) return Error{root.error()};
    auto result = std::make_shared<Template>();
    result->assetPath = assetPath;
    result->name = AssetPath::stem(assetPath);
    result->root = std::move(*root);
    // Field values are only read by a build: build a copy inside a batch and give it up, so that no
    // lifecycle step of the copy runs and nothing of it stays behind.
    _world.beginBatch();
    Result<SceneObject*> copy = instantiate(_world, *result);
    // Closes the batch whether or not the build worked: a finished copy is handed over to be given
    // up, and a failed build passes an empty list. The error is returned only after that, so the
    // world is not left inside an open batch.
    _world.cancelBatch(copy ? std::vector<SceneObject*>{*copy} : std::vector<SceneObject*>{});
    if (!copy) return Error{copy.error()};
    return std::shared_ptr<Asset>(result);
}

// Unlike a template, a scene is not built on trial here, so a wrong field value in it shows up
// only in buildScene.
Result<std::shared_ptr<Asset>> AssetFiles::readScene(const std::string& assetPath, const Json& document) {
    NodeReader reader(assetPath);
    Result<std::vector<TemplateNode>> roots = reader.readScene(document);
    if (!roots) return Error{roots.error()};
    auto result = std::make_shared<SceneFile>();
    result->roots = std::move(*roots);
    return std::shared_ptr<Asset>(result);
}

// Creates a record of the named type and fills it field by field through the type's registered
// readers. The first fault drops the record, so a partly filled one is not returned.
Result<std::shared_ptr<Asset>> AssetFiles::readData(const std::string& assetPath, const Json& document) {
    std::string badKey;
    if (FieldError e = checkKeys(document, {"kind", "type", "fields"}, badKey)) return assetError(assetPath, "", badKey, *e);
    const auto typeName = document.find("type");
    if (typeName == document.end()) return assetError(assetPath, "", "type", "missing");
    if (!typeName->is_string()) return assetError(assetPath, "", "type", detail::expected("a text", *typeName).value());
    const DataType* type = DataTypes::global().find(typeName->get<std::string>());
    if (!type) return assetError(assetPath, "", "type", "unknown data type \"" + typeName->get<std::string>() + "\"");
    const auto fields = document.find("fields");
    if (fields != document.end() && !fields->is_object())
        return assetError(assetPath, "", "fields", detail::expected("an object", *fields).value());
    std::shared_ptr<DataAsset> record = type->create();
    record->assetPath = assetPath;
    record->name = AssetPath::stem(assetPath);
    // A record without "fields" is valid and stays as its type creates it.
    if (fields == document.end()) return std::shared_ptr<Asset>(record);
    LibraryReferences references(_world);
    for (auto it = fields->begin(); it != fields->end(); ++it) {
        const std::string field = type->name + "." + it.key();
        const DataField* registered = type->field(it.key());
        if (!registered) return assetError(assetPath, "", field, "no field of that name");
        // The numbers are checked before the field's reader sees the value, and the reader is
        // skipped if that check fails, so the first error is the one reported.
        FieldError e = AssetJson::checkNumbers(it.value());
        if (!e) e = registered->read(*record, it.value(), references);
        if (e) return assetError(assetPath, "", field, *e);
    }
    return std::shared_ptr<Asset>(record);
}

Result<std::shared_ptr<Asset>> AssetFiles::readOther(const std::string& assetPath, const std::string& kind,
                                                      const Json& document) {
    const AssetKindBuilder* builder = AssetKinds::global().find(kind);
    if (!builder) return assetError(assetPath, "", "kind", "unknown kind \"" + kind + "\" (one of: " + kindList() + ")");
    LibraryReferences references(_world);
    // The builder gets a copy without "kind", which has done its work by now, so a builder that
    // refuses unknown members need not know of it.
    Json members = document;
    members.erase("kind");
    Result<std::shared_ptr<Asset>> asset = (*builder)(AssetFile{assetPath, members, references, _world.assets(), *this});
    // An error that already starts with "assets: [" names its asset, perhaps one this file refers
    // to, and is passed on as it stands. Any other text gets this file's path added, so the reader
    // of the log can find the source.
    if (!asset && asset.error().rfind("assets: [", 0) != 0) return assetError(assetPath, asset.error());
    return asset;
}

} // namespace pw
