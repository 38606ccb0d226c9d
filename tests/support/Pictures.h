#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// A 64 by 64 picture with detail in every pixel, encoded as `format` ("JPG", "PNG"): its image
// data runs well past its headers, so a cut in the middle leaves the headers whole.
inline QByteArray detailedPicture(const char* format)
{
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}
