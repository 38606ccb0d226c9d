#pragma once

#include <QDialog>
#include <QVariant>

#include <functional>

class ChartLevelFrame;
class Database;
struct AppContext;

// Main regions and, under each, its sub regions, which customers name. The built-in main
// region 1 is not shown here.
class Regions : public QDialog
{
    Q_OBJECT
public:
    explicit Regions(AppContext& ctx, QWidget* parent = nullptr);

private:
    const Database& db() const;
    bool guarded(const std::function<void()>& work);

    void loadMainRegions(const QVariant& select = {});
    void showMainRegion();
    void mainRegionChanged();
    void loadSubRegions(const QVariant& select = {});
    void showSubRegion();
    void enableSubRegions();

    void addMain();
    void saveMain();
    void cancelMain();
    void deleteMain();
    void addSub();
    void saveSub();
    void cancelSub();
    void deleteSub();

    AppContext& m_ctx;
    ChartLevelFrame* m_l1 = nullptr;
    ChartLevelFrame* m_l2 = nullptr;
};
