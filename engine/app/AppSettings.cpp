/*
 * Makes the engine's default sounder here, so that AppSettings.h need not include
 * GenericFileSounder.
 */
#include "app/AppSettings.h"

#include "sound/GenericFileSounder.h"

std::shared_ptr<Sounder> createEngineSounder() {
    return std::make_shared<GenericFileSounder>();
}
