#pragma once

#include <QString>

class QImage;

// Writes `image` as a baseline JFIF JPEG with three colour components through the
// libjpeg API. On failure returns false and says why in `error`.
bool writeBaselineJpeg(const QImage& image, const QString& path, int quality, QString* error);
