#pragma once

#include <QSettings>
#include <QString>

// The settings the window remembers and the terminal tool follows, in one INI file:
// $XDG_CONFIG_HOME/pellomar/pellomar.conf (~/.config when that is not set).
namespace SettingsFile {

// The file's path, worked out anew each time so it follows XDG_CONFIG_HOME as it stands now.
QString path();
// The settings read from that file.
QSettings open();

// Whether the school's first term is in spring (by the calendar year): a bool, false by
// default, when a school year runs from autumn.
inline constexpr char firstTermInSpringKey[] = "scores/firstTermInSpring";

} // namespace SettingsFile
