#pragma once

#include <QDialog>
#include <QVariant>

#include <functional>

class ChartLevelFrame;
class Database;
struct AppContext;

// Business sectors, which customers name. Sector 1 is built in: listed but neither changed
// nor deleted.
class Sectors : public QDialog
{
    Q_OBJECT
public:
    explicit Sectors(AppContext& ctx, QWidget* parent = nullptr);

private:
    const Database& db() const;
    bool guarded(const std::function<void()>& work);
    void load();
    void unlock();

    void add();
    void save();
    void cancel();
    void remove();

    AppContext& m_ctx;
    ChartLevelFrame* m_frame = nullptr;
};
