/*
 * Runs the singleton's creation step, then the publisher set-up, with no check between them on
 * which instance survives.
 */
#include "game/core/SdkManaer.h"

#include "engine/core/ComponentTypes.h"
#include "engine/platform/PublisherService.h"

void SdkManaer::RegisterFields() {
    pw::ComponentTypes::global().add<SdkManaer>("SdkManaer").field("isDontDestroy", &SdkManaer::isDontDestroy);
}

void SdkManaer::whenCreated() {
    BaseSingleton::whenCreated();
    pw::PublisherService::setUp();
}
