#pragma once

#include <QByteArray>
#include <QImage>

// Decodes a JPEG held in memory with the libjpeg API. Any failure, including a
// damaged or truncated file that libjpeg would only warn about, gives a null image;
// nothing here ends the program.
QImage decodeJpeg(const QByteArray& data);
