#pragma once
// Base of the shared records that authors write as data files (a level, a clip catalogue): loaded
// once, handed out by shared pointer, read by the game and never created by it. A record type
// registers its fields with DataTypes, in the same way a component type does.

#include "engine/core/Asset.h"

namespace pw {

class DataAsset : public Asset {
public:
    ~DataAsset() override = default;
};

} // namespace pw
