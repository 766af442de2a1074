#pragma once

#include <QImage>
#include <QString>

// The About page's slogan picture, 200 × 217 pixels: 管理学习 in red with a light
// outline above, 播种黄金 in green shading into gold below, on a blue-violet ground.
// Needs a CJK font (Noto CJK or AR PL); returns a null image and says why otherwise.
QImage drawSloganPicture(QString* error);
