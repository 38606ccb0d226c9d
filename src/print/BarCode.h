#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Code 39 bar codes for item labels, drawn from the encoder's bars rather than a bar-code font.
class BarCode
{
public:
    struct Bar
    {
        double x = 0;     // in modules (narrow bar widths) from the left edge, quiet zone included
        double width = 0; // in modules
    };
    struct Symbol
    {
        bool ok = false;
        QString error;      // why the text cannot be encoded
        double modules = 0; // total width, quiet zones on both sides included
        QList<Bar> bars;
    };

    // Letters (any case), digits, space and - . $ / + % only. Text written for a bar-code
    // font, "*CODE*", has its start and stop asterisks dropped: the encoder adds its own.
    static Symbol code39(const QString& text);

    // The symbol drawn black on white, each module `moduleWidth` pixels wide; a null image
    // (and the reason in *error) when the text cannot be encoded.
    static QImage image(const QString& text, int moduleWidth, int height, QString* error = nullptr);
};
