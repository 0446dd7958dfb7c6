#pragma once
// Something loaded once and shared by reference: templates, data records, sprites, clips. The
// asset library hands out shared pointers; an asset is never copied per user.

#include <string>

namespace pw {

class Asset {
public:
    virtual ~Asset() = default;
    /// Where the asset came from ("templates/handle.json", or a name given in code).
    std::string assetPath;
    /// A short name: the file name without folder and extension unless set otherwise.
    std::string name;
};

} // namespace pw
