#include "ui/PictureBytes.h"

#include <QBuffer>
#include <QImageReader>

namespace {

uchar at(const QByteArray& b, qsizetype i)
{
    return uchar(b.at(i));
}

bool isRestart(uchar marker)
{
    return marker >= 0xD0 && marker <= 0xD7;
}

// Walks the JPEG's segments and entropy-coded data up to its end-of-image marker.
bool jpegReachesEnd(const QByteArray& b)
{
    const qsizetype n = b.size();
    qsizetype i = 2; // after the start-of-image marker
    while (i + 1 < n) {
        if (at(b, i) != 0xFF) { // stray bytes between segments, which decoders skip too
            ++i;
            continue;
        }
        const uchar marker = at(b, i + 1);
        if (marker == 0xFF) { // fill byte before a marker
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || isRestart(marker))
            continue; // markers without a length
        if (i + 1 >= n)
            return false;
        const int length = (at(b, i) << 8) | at(b, i + 1);
        if (length < 2)
            return false;
        i += length;
        if (marker != 0xDA)
            continue;
        // Scan data runs to the next marker; FF 00 is a data byte and restarts belong to it.
        while (i + 1 < n) {
            if (at(b, i) == 0xFF) {
                const uchar next = at(b, i + 1);
                if (next == 0x00 || isRestart(next)) {
                    i += 2;
                    continue;
                }
                if (next != 0xFF)
                    break;
            }
            ++i;
        }
    }
    return false;
}

} // namespace

namespace PictureBytes {

bool decodeWhole(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.read().isNull())
        return false;
    const bool jpeg = bytes.size() >= 2 && at(bytes, 0) == 0xFF && at(bytes, 1) == 0xD8;
    return !jpeg || jpegReachesEnd(bytes);
}

} // namespace PictureBytes
