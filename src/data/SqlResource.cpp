#include "data/SqlResource.h"

#include "data/Database.h"

#include <QFile>

// The SQL lives in a resource of a static library: it must be registered by hand.
static void initSqlResources()
{
    Q_INIT_RESOURCE(data);
}

namespace SqlResource {

QString text(const QString& name)
{
    initSqlResources();
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Missing resource ") + name);
    return QString::fromUtf8(f.readAll());
}

} // namespace SqlResource
