#pragma once

#include <QHash>
#include <QString>

#include <functional>

class QWidget;
struct AppContext;

// Every window the menus, links and other windows can bring up, by the name the system gives it.
// Feature folders register theirs from registerAllWindows(); an entry whose window is not
// registered yet is shown disabled.
class WindowRegistry
{
public:
    enum class Kind { Child, Modal };
    using Factory = std::function<QWidget*(AppContext&, QWidget* parent)>;

    struct Entry
    {
        Kind kind = Kind::Modal;
        Factory make;
    };

    void add(const QString& name, Kind kind, Factory make);
    bool contains(const QString& name) const { return m_entries.contains(name); }
    const Entry* find(const QString& name) const;
    QStringList names() const { return m_entries.keys(); }

    // The registry with every window built so far.
    static const WindowRegistry& all();

private:
    QHash<QString, Entry> m_entries;
};

// Defined in WindowCatalog.cpp: calls each feature folder's registration.
void registerAllWindows(WindowRegistry& registry);
