#pragma once

#include <QByteArray>

// Checks on a picture file's content before it replaces a picture the program shows.
namespace PictureBytes {

// True when the bytes decode to a whole picture: a file cut short or a known header followed
// by junk is refused. Image readers draw what they could read of a cut JPEG and say nothing,
// so a JPEG must also run to its end-of-image marker.
bool decodeWhole(const QByteArray& bytes);

} // namespace PictureBytes
