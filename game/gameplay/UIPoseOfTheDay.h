#pragma once
// "Pose of the day" on the title: plays today's pose (DailyPoseMaker: proved finishable when it is
// made) as a level, and shows the best stars earned on it today, kept per date in the preferences.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <chrono>

namespace pw {
class UiButton;
}

namespace GameAssets::Scripts::GameUI {
class StarRow;
}

namespace GameAssets::Scripts::GamePlay {

class UIPoseOfTheDay : public pw::Component {
public:
    static void RegisterFields();

    /// Plays the pose of `date`; today's from the button.
    void Play(std::chrono::year_month_day date);
    void PlayToday();

protected:
    void whenCreated() override;
    void whenStarted() override;

private:
    pw::Ref<pw::UiButton> btnPlay;
    /// Today's best stars.
    pw::Ref<GameUI::StarRow> stars;
};

} // namespace GameAssets::Scripts::GamePlay
