#pragma once

#include "masters/accounts/ChartAccounts.h"
#include "masters/common/AccountSelectable.h"
#include "masters/common/ChartLevelBinding.h"

#include <QDialog>
#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

class Database;
class MatchCombo;
class QLabel;
struct AppContext;

// The chart-of-accounts editor: main types, their sub types and their accounts, each level
// with its list, generated code, name and buttons. Closing it arms AccTimer so that every
// account pick list shows the changes a second later.
class ModifyAccounts : public QDialog, public AccountSelectable
{
    Q_OBJECT
public:
    explicit ModifyAccounts(AppContext& ctx, QWidget* parent = nullptr);

    // Used by the account finder: reads the three lists again and makes the given main type,
    // sub type and account current and highlighted.
    void selectAccount(const QVariant& typeId, const QVariant& level2Id, const QVariant& accCode) override;

    // The party editor behind the details link of a main type, and the link's caption;
    // empty for main types that have none.
    static QString detailsWindow(const QVariant& typeId);
    static QString detailsCaption(const QVariant& typeId);

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct MainRow
    {
        QVariant typeId;
        QString name;
        QVariant natureId;
        bool renamed = false;
    };

    const Database& db() const;
    bool guarded(const std::function<void()>& work);

    // Reading and showing; `select` is the code to make current (invalid: the first row).
    void loadMainTypes(const QVariant& select = {});
    void showMainType();
    void mainCodeChanged();
    void loadSubTypes(const QVariant& select = {});
    void showSubType();
    void subCodeChanged();
    void loadAccounts(const QVariant& select = {});
    void showAccount();
    void enableSubTypes();
    void enableAccounts();
    void setDetailLink(const QString& typeId);
    QList<ChartAccounts::MainTypeChange> pendingRenames(const QVariant& except = {}) const;

    void addMainType();
    void componentChosen();
    void saveMainType();
    void cancelMainType();
    void deleteMainType();
    void addSubType();
    void saveSubType();
    void cancelSubType();
    void deleteSubType();
    void addAccount();
    void saveAccount();
    void cancelAccount();
    void deleteAccount();

    void openDetails();
    void openFinder();
    void printChart(int level);

    AppContext& m_ctx;
    ChartLevelFrame* m_l1 = nullptr;
    ChartLevelFrame* m_l2 = nullptr;
    ChartLevelFrame* m_l3 = nullptr;
    MatchCombo* m_fs = nullptr;
    QLabel* m_detail = nullptr;
    QLabel* m_hint = nullptr;

    QList<MainRow> m_mainRows; // held with their unsaved renames until Save, Cancel or close
    int m_mainCur = -1;
    QVariant m_newNature; // component of the main type being added
    ChartLevelBinding m_subs{QStringLiteral("Level2ID"), QStringLiteral("L2AccName")};
    ChartLevelBinding m_accounts{QStringLiteral("AccCode"), QStringLiteral("AccName")};
    QVariantMap m_held; // party values of the current account, written back as held
    bool m_heldDefault = false;
};
