#pragma once

#include <QImage>

#include <array>

// The program icon in 16 colours: a grey dish antenna on a blue ground inside a red frame.
// The 32-pixel picture is placed pixel by pixel; every other size is drawn from the same
// shapes at that size, so small sizes stay sharp and large ones stay smooth.
QImage drawIconPicture(int size);

// The sizes the desktop's icon theme gets, in pixels.
constexpr std::array<int, 7> iconSizes = {16, 24, 32, 48, 64, 128, 256};
