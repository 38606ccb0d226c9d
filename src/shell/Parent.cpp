#include "shell/Parent.h"

#include "data/ConnectionSettings.h"
#include "shell/WindowRegistry.h"

#include <QMdiArea>
#include <QStatusBar>

Parent::Parent(AppContext context, QWidget* parent) : QMainWindow(parent), m_ctx(std::move(context))
{
    setObjectName(QStringLiteral("Parent"));
    setWindowTitle(QStringLiteral("Brevora"));
    m_mdi = new QMdiArea(this);
    setCentralWidget(m_mdi);
    m_ctx.Host = this;
}

Parent::~Parent() = default;

bool Parent::load(QString* error)
{
    const auto settings = ConnectionSettings::load(m_ctx.ProgramDir);
    if (!m_db.open(settings.absoluteDataFile(m_ctx.ProgramDir), error))
        return false;
    m_ctx.AppConn = &m_db;
    return true;
}

void Parent::setYearPanel(const QString& text)
{
    statusBar()->showMessage(text);
}

QString Parent::yearPanel() const
{
    return statusBar()->currentMessage();
}

QWidget* Parent::bringUp(const QString& windowName)
{
    Q_UNUSED(windowName);
    return nullptr;
}

bool Parent::isRegistered(const QString& windowName) const
{
    return WindowRegistry::all().contains(windowName);
}
