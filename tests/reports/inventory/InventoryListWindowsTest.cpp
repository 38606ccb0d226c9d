#include "reports/inventory/InvBelowReorder.h"

#include "InventoryListBook.h"
#include "print/PreviewDlg.h"
#include "shell/CachedLists.h"
#include "shell/DashboardFigures.h"
#include "support/Typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

constexpr qint64 P1 = 12001002, P2 = 12001003;

class InventoryListWindowsTest : public InventoryListBook
{
protected:
    void SetUp() override
    {
        InventoryListBook::SetUp();
        ctx.BizName = "My Business";
        ctx.UName = "admin";
        ctx.CurrencySymbol = "Rs";
        for (const auto& [code, name] : {std::pair{P1, "Alpha"}, std::pair{P2, "Beta"}})
            db.insert("AccLevel3", {"AccCode", "AccName", "Level1ID", "Level2ID"}, {code, name, 120, 12001});
        CachedLists::reloadAccList(ctx);
        ann = db.insert("Employees", {"EmpName"}, {"Ann"});
        previous = Print::PreviewDlg::setHook([this](const Print::Document& d) { shown << d; });
    }
    void TearDown() override
    {
        Print::PreviewDlg::setHook(previous);
        InventoryListBook::TearDown();
    }

    template <class T> T* child(QWidget& w, const char* name) const
    {
        T* c = w.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    void click(QWidget& w, const char* name)
    {
        QTest::mouseClick(child<QAbstractButton>(w, name), Qt::LeftButton);
    }
    void typeInto(QWidget& w, const char* name, const QString& text)
    {
        QWidget* box = child<QWidget>(w, name);
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->isEditable())
            box = combo->lineEdit();
        box->setFocus();
        QCoreApplication::processEvents();
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        typeKeys(text);
        pressKey(Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    std::string lastMessage() const
    {
        if (msgs.calls().isEmpty())
            return "none";
        const Msg::Call& c = msgs.calls().last();
        return (c.title + " / " + c.text).toStdString();
    }
    static QStringList codes(const Recordset& rows)
    {
        QStringList out;
        for (int r = 0; r < rows.recordCount(); ++r)
            out << rows.value(r, "ItemCode").toString();
        return out;
    }
    static QStringList namedTexts(const Print::Document& doc, const QString& name)
    {
        QStringList out;
        for (int p = 0; p < doc.pageCount(); ++p)
            for (const Print::PageItem* item : doc.page(p).named(name))
                out << item->text;
        return out;
    }

    qint64 ann = 0;
    Print::PreviewDlg::Hook previous;
    QList<Print::Document> shown;
};

// The window opens on every item at or below its level (as many as the dashboard counts), the
// second button leaves out the zero levels, and Print prints the list last shown by category,
// every category but Service heading a group.
TEST_F(InventoryListWindowsTest, ReorderListFollowsItsButtonsAndPrintsByCategory)
{
    item({"LOW", "FOOD01", 5});
    move(22, day(1), "LOW", 3, 0);
    item({"NEVER", "FOOD02", 2}); // never moved
    item({"ZERO", "FOOD01", 0});
    item({"FULL", "FOOD01", 5});
    move(22, day(1), "FULL", 8, 0);

    InvBelowReorder w(ctx);
    w.show();
    EXPECT_EQ(codes(w.rows()), QStringList({"LOW", "NEVER", "ZERO"}));
    EXPECT_EQ(DashboardFigures::itemsBelowReorder(db, ctx.FYID, ctx.InvMove), w.rows().recordCount());

    click(w, "NonZeroBttn");
    EXPECT_EQ(codes(w.rows()), QStringList({"LOW", "NEVER"}));
    click(w, "PrintBttn");
    ASSERT_EQ(shown.size(), 1);
    const QStringList texts = shown.first().texts();
    for (const char* t : {"My Business", "Inventory Below Re-Order Level Quantity", "FOOD", "Food", "TOOL",
                          "Tools", "Item Code", "Re-Order Level", "Balance in Hand", "LOW item", "3.00",
                          "5.00", "NEVER item", "0.00", "2.00", "Printed By: admin"})
        EXPECT_TRUE(texts.contains(t)) << t;
    EXPECT_FALSE(texts.contains("ZERO"));
    EXPECT_FALSE(texts.contains("Service"));
    EXPECT_EQ(namedTexts(shown.first(), "Text9"), QStringList({"FOOD", "TOOL"}));

    click(w, "AllBttn");
    click(w, "PrintBttn");
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.last().texts().contains("ZERO"));
    EXPECT_TRUE(msgs.calls().isEmpty()) << lastMessage();
}

} // namespace
