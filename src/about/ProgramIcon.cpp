/*
 * Registers the built-in resources, then makes the icon from its path.
 */
#include "ProgramIcon.h"

#include "AboutResources.h"

QIcon programIcon() {
    AboutResources::registerOnce();
    return QIcon(AboutResources::iconPath());
}
