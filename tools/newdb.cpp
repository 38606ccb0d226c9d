// Makes a new Brevora data file: brevora-newdb <path>
#include "data/DataFileMaker.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: brevora-newdb <data file>\n");
        return 2;
    }
    const QString path = QFileInfo(args[1]).absoluteFilePath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString error;
    if (!DataFileMaker::create(path, QDate::currentDate(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("Made %s\n", qPrintable(path));
    return 0;
}
