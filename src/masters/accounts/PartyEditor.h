#pragma once

#include "masters/accounts/PartyDetails.h"
#include "masters/accounts/PartySettings.h"
#include "masters/common/AccountSelectable.h"
#include "masters/common/ChartLevelBinding.h"

#include <QDialog>
#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

class Database;
class MatchCombo;
class QCheckBox;
class QLabel;
class QPushButton;
struct AppContext;

// The customer, vendor and bank account editor: the types of one fixed main type (120, 210
// or 110) and their accounts with the party details, on the chart-editor pattern. What differs
// between the three comes from PartySettings.
//
// Controls: the type level L2Frame (L2List, SubCode, SubCatCodeTxt, AddBttn2, SaveBttn2,
// CancelBttn2, DelBttn2, PrintBttn), the account level L3Frame (L3List, AccCode, AccCodeTxt,
// AddBttn3, SaveBttn3, CancelBttn3, DelBttn3, PrintBttn, FindBttn, hint SCFrame), the detail
// boxes "AccBox0" to "AccBox14" (QLineEdit; Address and Remarks QPlainTextEdit), the hidden
// check box AccDefault, and for customers RegionList1, RegionList2, SectorList, EmpList with
// the buttons RegionBttn, SectorBttn, EmpBttn.
class PartyEditor : public QDialog, public AccountSelectable
{
    Q_OBJECT
public:
    PartyEditor(const PartySettings& settings, AppContext& ctx, QWidget* parent = nullptr);

    const PartySettings& settings() const { return m_s; }

    // Used by the account finder: reads the types and accounts again and makes the given type
    // and account current and highlighted. The main type is always this editor's own.
    void selectAccount(const QVariant& typeId, const QVariant& level2Id, const QVariant& accCode) override;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Database& db() const;
    bool guarded(const std::function<void()>& work);

    void buildDetails();
    QWidget* accBox(int index) const { return m_boxes.value(index); }
    QString boxText(int index) const;
    void setBoxText(int index, const QString& text);

    void loadTypes(const QVariant& select = {});
    void showType();
    void loadAccounts(const QVariant& select = {});
    void showAccount();
    void enableAccounts();

    void addType();
    void saveType();
    void cancelType();
    void deleteType();
    void addAccount();
    void saveAccount();
    void cancelAccount();
    void deleteAccount();
    PartyDetails::AccountInput accountInput() const;

    void openFinder();
    void printChart(int level);
    void bankKeyReleased();

    // Pick lists of customers.
    void readRegions();
    void readSubRegions();
    void readSectors();
    void readEmployees();
    void regionChanged();
    void openPickWindow(int rightId, const QString& window);

    const PartySettings& m_s;
    AppContext& m_ctx;
    ChartLevelFrame* m_l2 = nullptr;
    ChartLevelFrame* m_l3 = nullptr;
    QLabel* m_hint = nullptr;
    QList<QWidget*> m_boxes; // by AccBox index
    QCheckBox* m_default = nullptr;
    MatchCombo* m_region = nullptr;
    MatchCombo* m_subRegion = nullptr;
    MatchCombo* m_sector = nullptr;
    MatchCombo* m_employee = nullptr;
    QPushButton* m_regionBttn = nullptr;
    QPushButton* m_sectorBttn = nullptr;
    QPushButton* m_empBttn = nullptr;

    ChartLevelBinding m_types{QStringLiteral("Level2ID"), QStringLiteral("L2AccName")};
    ChartLevelBinding m_accounts{QStringLiteral("AccCode"), QStringLiteral("AccName")};
    // Which sub regions the list offers: every one until a region is first chosen, then
    // those of the matched region (none when the region text matches no region).
    std::optional<QVariant> m_subRegionsOf;
};
