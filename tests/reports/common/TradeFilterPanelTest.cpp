#include "TradeTestData.h"
#include "shell/CachedLists.h"
#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QCheckBox>

#include <memory>

namespace {

class TradeFilterPanelTest : public WindowFixture<DbFixture>
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        TradeTestData::chart(db);
        db.insert("Employees", {"EmpName", "Department"}, {"Ann", "Sales"});
        CachedLists::reloadAccList(ctx);
    }
    // The name of the control that has the focus, or of the drop-down whose text has it.
    static std::string focused()
    {
        QWidget* f = QApplication::focusWidget();
        while (f && f->objectName().isEmpty())
            f = f->parentWidget();
        return f ? f->objectName().toStdString() : "nothing";
    }
};

// Every report over one side's parties builds the same panel: the party, employee and party type
// boxes by side, each enabling only its own controls; their checks come type, party, employee,
// each worded for its button as the report words it, and a refused check puts the focus on the
// box to set right.
TEST_F(TradeFilterPanelTest, EachReportChecksItsPartyFiltersInOrderAndFocusesTheBoxToSetRight)
{
    const struct
    {
        const char* window;
        bool sale;
        bool typeByButton; // the party type's words follow the button too
    } cases[] = {
        {"ReceiptReport", true, false},
        {"PaymentReport", false, false},
        {"SaleActivityReportInvoice", true, false},
        {"PurchaseActivityReportInvoice", false, false},
        {"SaleActivityReportParty", true, false},
        {"PurchaseActivityReportParty", false, false},
        {"SaleReport", true, false},
        {"PurchaseReportParty", false, false},
        {"SaleReportItem", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const WindowRegistry::Entry* entry = WindowRegistry::all().find(QString::fromLatin1(c.window));
        ASSERT_NE(entry, nullptr);
        std::unique_ptr<QWidget> w(entry->make(ctx, nullptr));
        w->show();
        QApplication::setActiveWindow(w.get());
        const QString party = c.sale ? "Customer" : "Vendor";
        const QString type = c.sale ? "customer type" : "vendor type";

        const struct
        {
            const char* opt;
            QString caption;
            QStringList controls;
        } boxes[] = {{"SelectionOpt0", party, {"ACodeTxt", "Acc"}},
                     {"SelectionOpt1", "Employee", {"EmployeeList"}},
                     {"SelectionOpt2", party + " Type", {"SubList"}}};
        // Each box alone enables its own controls, and only those.
        for (const auto& b : boxes) {
            EXPECT_EQ(child<QCheckBox>(*w, b.opt)->text(), b.caption);
            for (const bool on : {true, false}) {
                click(*w, b.opt);
                for (const char* control : {"ACodeTxt", "Acc", "EmployeeList", "SubList"})
                    EXPECT_EQ(child<QWidget>(*w, control)->isEnabled(), on && b.controls.contains(control))
                        << b.opt << (on ? " ticked: " : " cleared: ") << control;
            }
        }
        EXPECT_EQ(child<QCheckBox>(*w, "SelectionOpt3")->text(), "Period From");

        for (const auto& b : boxes)
            click(*w, b.opt);
        typeInto(*w, "SubList", "Nothing");
        typeInto(*w, "EmployeeList", "Nobody");
        const struct
        {
            std::string display, print;
            const char* box;
            QString value;
        } steps[] = {
            {"Invalid " + party.toStdString() + " Type / Select a valid " + type.toStdString() +
                 " to view report",
             "Invalid " + party.toStdString() + " Type / Select a valid " + type.toStdString() + " to " +
                 (c.typeByButton ? "print" : "view") + " report",
             "SubList", c.sale ? "Retail" : "Importers"},
            {"Invalid Party / Select a valid party to view report",
             "Invalid Party / Select a valid party to print report", "ACodeTxt",
             c.sale ? "12001001" : "21001001"},
            {"Invalid Employee / Select a valid employee to view report",
             "Invalid Employee / Select a valid employee to print report", "EmployeeList", "Ann"},
        };
        for (const auto& s : steps) {
            for (const auto& [button, words] :
                 {std::pair{"ViewBttn", s.display}, std::pair{"PrintBttn", s.print}}) {
                click(*w, button);
                EXPECT_EQ(lastMessage(), words) << button;
                EXPECT_EQ(focused(), s.box) << button;
            }
            typeInto(*w, s.box, s.value);
        }
        msgs.clear();
        click(*w, "ViewBttn");
        EXPECT_EQ(lastMessage(), "none");
    }
}

} // namespace
