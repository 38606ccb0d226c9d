#pragma once

#include "masters/common/ChartLevelBinding.h"
#include "masters/inventory/InvChartRefusal.h"
#include "masters/inventory/ItemChart.h"
#include "masters/inventory/ItemSelectable.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <optional>

class Database;
class MatchCombo;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct AppContext;

// The chart-of-inventory editor: categories, their sub-categories and their items, each level
// with its list, code, name and buttons; the item level also keeps prices, discounts, schemes,
// packing, re-order quantity, brand, cost method and cost, the inactive mark and the picture.
// Closing it arms InvTimer and TodayTimer, so item pick lists and the dashboard catch up.
class ModifyInventory : public QDialog, public ItemSelectable
{
    Q_OBJECT
public:
    explicit ModifyInventory(AppContext& ctx, QWidget* parent = nullptr);

    // Used by the item finder: reads the lists again and makes the given category,
    // sub-category and item current and highlighted.
    void selectItem(const QString& catId, const QString& subCatId, const QString& itemCode) override;

    // How "Set Picture" asks for a file; tests replace the file dialog. Empty: cancelled.
    using PictureChooser = std::function<QString(QWidget* parent)>;
    void setPictureChooser(PictureChooser chooser) { m_choosePicture = std::move(chooser); }

    // What the picture box shows now (a file under Pics, or empty when nothing could be shown).
    QString shownPicture() const { return m_shownPicture; }

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Database& db() const;
    bool guarded(const std::function<void()>& work);
    bool passes(const std::optional<InvChartRefusal>& refusal);
    bool confirmDelete(const std::optional<InvChartRefusal>& refusal, const QString& question);

    void buildItemPanel();
    QLineEdit* itemBox(int index) const { return m_box.value(index); }

    // Reading and showing; `select` is the code to make current (empty: the first row).
    void loadCategories(const QString& select = {});
    void showCategory();
    void catCodeChanged();
    void loadSubCategories(const QString& select = {});
    void showSubCategory();
    void subCodeChanged();
    void loadItems(const QString& select = {});
    void showItem();
    void loadBrands();
    void enableSubCategories();
    void enableItems();
    void setCostMethod(bool weightedAverage);
    void showPicture();

    void addCategory();
    void saveCategory();
    void cancelCategory();
    void deleteCategory();
    void addSubCategory();
    void saveSubCategory();
    void cancelSubCategory();
    void deleteSubCategory();
    void addItem();
    void saveItem();
    void cancelItem();
    void deleteItem();
    void setItemAdding(bool adding);
    // What Save takes from an item box: its text, or the stored value in full while the box
    // still shows what was loaded (a box may show a long number cut short).
    QString boxValue(int index) const;
    ItemChart::Entry itemEntry() const;
    void fillItemBoxes(const ItemChart::Entry& entry);

    void openBrands();
    void openFinder();
    void setPicture();
    void removePicture();
    void print(int index);

    AppContext& m_ctx;
    ChartLevelFrame* m_l1 = nullptr;
    ChartLevelFrame* m_l2 = nullptr;
    ChartLevelFrame* m_l3 = nullptr;
    QHash<int, QLineEdit*> m_box;     // the item boxes by their index
    QHash<int, QString> m_shownText;  // what each box showed for the stored item
    QHash<int, QString> m_storedText; // that item's stored values in full
    MatchCombo* m_brand = nullptr;
    QPushButton* m_brandButton = nullptr;
    QRadioButton* m_weighted = nullptr;
    QRadioButton* m_manual = nullptr;
    QCheckBox* m_status = nullptr;
    QLabel* m_picture = nullptr;
    QPushButton* m_smallLabel = nullptr;
    PictureChooser m_choosePicture;
    QString m_shownPicture;

    ChartLevelBinding m_cats{QStringLiteral("CatID"), QStringLiteral("CatName")};
    ChartLevelBinding m_subs{QStringLiteral("SubCatID"), QStringLiteral("SubCatName")};
    ChartLevelBinding m_items{QStringLiteral("ItemCode"), QStringLiteral("ItemName")};
};
