/*
 * Runs FcInit on a thread started at construction; wait joins it once.
 */
#include "EarlyFontConfiguration.h"

#include <fontconfig/fontconfig.h>

EarlyFontConfiguration::EarlyFontConfiguration() : reader_([] { FcInit(); }) {}

void EarlyFontConfiguration::wait() {
    if (reader_.joinable())
        reader_.join();
}
