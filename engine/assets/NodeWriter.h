#pragma once
// Writes a template as the asset file NodeReader reads: the same keys, members left out where they
// hold their defaults, rotations as quaternions, component fields as they were read. A template
// made in code (or changed after loading) becomes a file that loads back to the same tree.

#include "engine/core/Template.h"

namespace pw {

class NodeWriter {
public:
    /// `{"kind": "template", "root": ...}`.
    static Json templateFile(const Template& asset);
    static Json node(const TemplateNode& node);
};

} // namespace pw
