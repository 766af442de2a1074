#include "AboutResources.h"

#include <QtGlobal>

// Resources of a static library are linked in only when referenced by name, and
// Q_INIT_RESOURCE must stand outside any namespace.
static void registerAboutQrc() {
    Q_INIT_RESOURCE(about);
}

namespace AboutResources {

void registerOnce() {
    static const bool registered = (registerAboutQrc(), true);
    Q_UNUSED(registered);
}

} // namespace AboutResources
