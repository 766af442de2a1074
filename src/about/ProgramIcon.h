#pragma once

#include <QIcon>

// The program icon: 32 × 32 pixels in 16 colours, a grey dish antenna on a blue ground
// inside a red frame. For the main window and the application.
QIcon programIcon();
