#pragma once

#include "shell/AppContext.h"
#include "shell/WindowHost.h"
#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

// Brings windows up as the main window does: made from the registry on first use, kept after.
class MakingHost : public WindowHost
{
public:
    explicit MakingHost(AppContext& ctx) : m_ctx(ctx) {}
    QWidget* bringUp(const QString& name) override
    {
        broughtUp << name;
        for (const auto& w : m_windows)
            if (w->objectName() == name)
                return w.get();
        const WindowRegistry::Entry* entry = WindowRegistry::all().find(name);
        if (!entry)
            return nullptr;
        m_windows.emplace_back(entry->make(m_ctx, nullptr));
        m_windows.back()->setObjectName(name);
        return m_windows.back().get();
    }
    bool isRegistered(const QString& name) const override { return WindowRegistry::all().contains(name); }

    QStringList broughtUp;

private:
    AppContext& m_ctx;
    std::vector<std::unique_ptr<QWidget>> m_windows;
};

// A book fixture whose context brings windows up through a MakingHost, let go before the book.
class MakingHostFixture : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        host = std::make_unique<MakingHost>(ctx);
        ctx.Host = host.get();
    }
    void TearDown() override
    {
        ctx.Host = nullptr;
        host.reset();
        DbFixture::TearDown();
    }

    std::unique_ptr<MakingHost> host;
};
