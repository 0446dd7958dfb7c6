#pragma once
// Reads the object trees of template and scene files into TemplateNodes, checking their structure
// on the way: unknown keys, values of the wrong kind, missing or bad names, placement values,
// unknown component types and field names. Field values are checked when a tree is built.

#include "engine/core/Result.h"
#include "engine/core/Template.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

class NodeReader {
public:
    /// `source` names the file in errors ("templates/handle.json").
    explicit NodeReader(std::string source) : _source(std::move(source)) {}

    /// A template document's root; a root without a name takes `defaultName` (the file's stem).
    Result<TemplateNode> readTemplate(const Json& document, std::string_view defaultName);
    /// A scene document's roots, in order.
    Result<std::vector<TemplateNode>> readScene(const Json& document);

private:
    bool readNode(const Json& j, TemplateNode& out, const std::string& parentPath, const std::string& slot,
                  std::string_view defaultName);
    bool readPlacement(const Json& j, TemplateNode& out, const std::string& path);
    bool readComponents(const Json& list, TemplateNode& out, const std::string& path);
    bool readComponent(const Json& j, ComponentSpec& out, const std::string& path, const std::string& slot);
    bool readChildren(const Json& list, TemplateNode& out, const std::string& path);
    bool checkKeys(const Json& j, std::initializer_list<std::string_view> known, const std::string& path,
                   const std::string& prefix);
    bool fail(std::string_view objectPath, std::string_view field, std::string_view message);

    std::string _source;
    std::optional<Error> _error;
};

} // namespace pw
