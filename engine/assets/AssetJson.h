#pragma once
// How asset files are read as JSON: a nesting limit (deeper documents are refused before any tree
// is built, so nothing later recurses without bound) and a range check on numbers, which must fit
// the engine's 32-bit floats.

#include "engine/core/FieldCodec.h"
#include "engine/core/Result.h"
#include "engine/core/Template.h"

#include <string_view>

namespace pw {

class AssetJson {
public:
    static constexpr int MOST_NESTING = 200;

    /// The document, or why the text is not one (the error text carries no file name).
    static Result<Json> parse(std::string_view text);
    /// Whether `text` nests no deeper than MOST_NESTING, judged by its brackets outside strings
    /// alone, without reading it: for text another reader is about to parse (a mesh file's JSON).
    static bool nestsWithinLimit(std::string_view text);
    /// An error when a number anywhere in `value` is beyond the range of a float.
    static FieldError checkNumbers(const Json& value);
};

} // namespace pw
