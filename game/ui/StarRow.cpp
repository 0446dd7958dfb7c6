/*
 * Colours each star by comparing its place in the list with the count.
 */
#include "game/ui/StarRow.h"

#include "engine/core/ComponentTypes.h"
#include "engine/ui/UiImage.h"

namespace GameAssets::Scripts::GameUI {

void StarRow::RegisterFields() {
    pw::ComponentTypes::global()
        .add<StarRow>("StarRow")
        .field("stars", &StarRow::stars)
        .field("earned", &StarRow::earned)
        .field("missing", &StarRow::missing);
}

void StarRow::Show(int count) {
    int i = 0;
    for (const auto& ref : stars) {
        if (pw::UiImage* star = ref.get()) star->color = i < count ? earned : missing;
        // Empty references advance the index too, so a gap still uses up one of the count.
        ++i;
    }
}

} // namespace GameAssets::Scripts::GameUI
