#include "data/ConnectionSettings.h"

#include <QDir>
#include <QSettings>

ConnectionSettings ConnectionSettings::load(const QString& programDir)
{
    ConnectionSettings s;
    QSettings ini(QDir(programDir).filePath(fileName()), QSettings::IniFormat);
    s.dataFile = ini.value(QStringLiteral("Connection/DataFile"), s.dataFile).toString();
    s.workgroupFile = ini.value(QStringLiteral("Connection/WorkgroupFile"), s.workgroupFile).toString();
    s.databasePassword = ini.value(QStringLiteral("Connection/DatabasePassword"), QString()).toString();
    s.invoiceClosingLine = ini.value(QStringLiteral("Print/InvoiceClosingLine"), QString()).toString();
    return s;
}

void ConnectionSettings::save(const QString& programDir) const
{
    QSettings ini(QDir(programDir).filePath(fileName()), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Connection/DataFile"), dataFile);
    ini.setValue(QStringLiteral("Connection/WorkgroupFile"), workgroupFile);
    ini.setValue(QStringLiteral("Connection/DatabasePassword"), databasePassword);
    ini.sync();
}

QString ConnectionSettings::absoluteDataFile(const QString& programDir) const
{
    return QDir::cleanPath(QDir(programDir).absoluteFilePath(dataFile));
}
