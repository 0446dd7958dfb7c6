#pragma once
// Sets up the publisher's advertising and analytics service when the scene starts. Every creation
// does it, a duplicate that removes itself included, so a reloaded scene sets it up again.

#include "game/core/BaseSingleton.h"

class SdkManaer : public GameAssets::Scripts::GameBase::BaseSingleton<SdkManaer> {
public:
    static void RegisterFields();

protected:
    void whenCreated() override;
};
