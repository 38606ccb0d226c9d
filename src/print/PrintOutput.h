#pragma once

#include "print/PageModel.h"

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

namespace Print {

// Paints rendered pages: on screen, to a printer, into a PDF file.
namespace PrintOutput {

// Paints one page; the painter's coordinates must be twips from the page's top-left corner.
void paint(QPainter& painter, const Page& page);

// The page as a picture, `pixelsPerInch` pixels to the inch (96 is life size on most screens).
QImage image(const Page& page, double pixelsPerInch);

// Writes every page, each at its own size. False, with the reason, when the file cannot be written.
bool toPdf(const Document& doc, const QString& path, QString* error = nullptr);

// Prints every page on the printer the caller set up (e.g. through QPrintDialog).
bool toPrinter(const Document& doc, QPrinter& printer, QString* error = nullptr);

} // namespace PrintOutput

} // namespace Print
