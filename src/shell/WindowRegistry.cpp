/*
 * Keeps the window factories by name and builds the shared registry on first use.
 */
#include "shell/WindowRegistry.h"

void WindowRegistry::add(const QString& name, Kind kind, Factory make)
{
    // A name added twice keeps only the later entry.
    m_entries.insert(name, Entry{kind, std::move(make)});
}

const WindowRegistry::Entry* WindowRegistry::find(const QString& name) const
{
    auto it = m_entries.constFind(name);
    // The pointer leads into the hash, so a later add() may invalidate it.
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

const WindowRegistry& WindowRegistry::all()
{
    static const WindowRegistry registry = [] {
        WindowRegistry r;
        registerAllWindows(r);
        return r;
    }();
    return registry;
}
