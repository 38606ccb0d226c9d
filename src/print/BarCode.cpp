/*
 * Encodes text as Code 39 with the zint library and keeps the bars as plain numbers measured in
 * modules. code39() checks the text, runs the encoder and converts its vector rectangles; image()
 * scales that symbol to pixels and paints it, passing on the reason when there is no symbol.
 */
#include "print/BarCode.h"

#include <QPainter>

#include <zint.h>

#include <memory>

BarCode::Symbol BarCode::code39(const QString& text)
{
    Symbol out;
    QString data = text;
    // The length test keeps a lone "*" from counting as both ends. "**" becomes empty and is
    // refused below.
    if (data.size() >= 2 && data.startsWith(QLatin1Char('*')) && data.endsWith(QLatin1Char('*')))
        data = data.mid(1, data.size() - 2);
    if (data.isEmpty()) {
        out.error = QStringLiteral("Nothing to encode.");
        return out;
    }
    for (QChar c : data) {
        // Ensures that toLatin1() below loses no character.
        if (c.unicode() > 127) {
            out.error = QStringLiteral("Invalid character in bar code text: %1").arg(c);
            return out;
        }
    }
    // The deleter frees the symbol and its vector on every return, so `out` holds copies.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> sym(ZBarcode_Create(), &ZBarcode_Delete);
    if (!sym) {
        out.error = QStringLiteral("The bar-code encoder could not start.");
        return out;
    }
    sym->symbology = BARCODE_CODE39;
    sym->show_hrt = 0; // the label prints its text through its own control
    sym->output_options = BARCODE_QUIET_ZONES;
    const QByteArray bytes = data.toLatin1();
    int rc = ZBarcode_Encode(sym.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                             int(bytes.size()));
    // Codes below ZINT_ERROR are warnings and do not stop the drawing.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(sym.get(), 0);
    if (rc >= ZINT_ERROR || !sym->vector) {
        out.error = QString::fromLatin1(sym->errtxt);
        if (out.error.isEmpty())
            out.error = QStringLiteral("The text cannot be drawn as a bar code.");
        return out;
    }
    // Vector output measures two units per module at scale 1.
    const double unit = 2.0 * (sym->scale > 0 ? sym->scale : 1.0);
    out.modules = sym->vector->width / unit;
    for (const zint_vector_rect* r = sym->vector->rectangles; r; r = r->next)
        out.bars.append(Bar{r->x / unit, r->width / unit});
    out.ok = !out.bars.isEmpty();
    if (!out.ok)
        out.error = QStringLiteral("The text cannot be drawn as a bar code.");
    return out;
}

QImage BarCode::image(const QString& text, int moduleWidth, int height, QString* error)
{
    const Symbol s = code39(text);
    if (!s.ok || moduleWidth < 1 || height < 1) {
        if (error)
            *error = s.ok ? QStringLiteral("Invalid bar-code size.") : s.error;
        return QImage();
    }
    QImage img(qRound(s.modules * moduleWidth), height, QImage::Format_RGB32);
    // A new QImage has undefined pixels, and the quiet zones must be white.
    img.fill(Qt::white);
    QPainter p(&img);
    for (const Bar& b : s.bars)
        p.fillRect(QRectF(b.x * moduleWidth, 0, b.width * moduleWidth, height), Qt::black);
    return img;
}
