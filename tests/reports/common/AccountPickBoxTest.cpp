#include "reports/common/AccountPickBox.h"

#include "documents/common/AccountPicker.h"
#include "shell/CachedLists.h"
#include "support/DbFixture.h"
#include "support/Typing.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/OneShotTimer.h"

#include <gtest/gtest.h>

namespace {

class AccountPickBoxTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        CachedLists::reloadAccList(ctx);
        window = std::make_unique<QWidget>();
        window->resize(700, 400);
        auto* layout = new QVBoxLayout(window.get());
        other = new QLineEdit(window.get());
        other->setObjectName("Other");
        layout->addWidget(other);
    }
    void build(AccountPickBox::Form form, const QList<int>& types = {})
    {
        pick = new AccountPickBox(ctx, window.get(), form, types);
        for (const auto box : {AccountPickBox::From, AccountPickBox::To}) {
            if (pick->codeBox(box)) {
                window->layout()->addWidget(pick->codeBox(box));
                window->layout()->addWidget(pick->nameBox(box));
            }
        }
        window->show();
        QApplication::setActiveWindow(window.get());
    }
    void typeInto(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        QCoreApplication::processEvents();
        typeKeys(text);
    }

    std::unique_ptr<QWidget> window;
    QLineEdit* other = nullptr;
    AccountPickBox* pick = nullptr;
};

TEST_F(AccountPickBoxTest, AFullCodeIsNamedAndKeptAnythingElseIsEmptiedOnLeaving)
{
    build(AccountPickBox::Single, {120});
    const struct
    {
        const char* typed;
        const char* code; // after Tab
        const char* name;
    } cases[] = {
        {"10001001", "10001001", "Cash in Hand"}, // not a customer: named all the same
        {"cash", "", ""},
        {"1000100", "", ""},
        {"99999999", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        pick->codeBox()->clear();
        typeInto(pick->codeBox(), c.typed);
        other->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(pick->code(), c.code);
        EXPECT_EQ(pick->name(), c.name);
        EXPECT_EQ(pick->hasAccount(), *c.name != 0);
    }
    pick->picker()->hideTimer()->fire(); // 200 ms after leaving
    EXPECT_FALSE(pick->list()->isVisible());
    pick->setCode("10001001");
    EXPECT_EQ(pick->name(), "Cash in Hand");
    EXPECT_FALSE(pick->list()->isVisible()) << "a code set by the program leaves the list alone";
}

TEST_F(AccountPickBoxTest, TheListNarrowsOnTheTypedTextAndTheToBoxTakesItsPick)
{
    build(AccountPickBox::Range);
    typeInto(pick->codeBox(AccountPickBox::To), "cash in");
    QListWidget* list = pick->list();
    ASSERT_TRUE(list->isVisible());
    const QStringList shown = listTexts(list);
    ASSERT_FALSE(shown.isEmpty());
    for (const QString& row : shown)
        EXPECT_TRUE(row.contains("Cash in", Qt::CaseInsensitive)) << row.toStdString();
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Return);
    EXPECT_EQ(pick->code(AccountPickBox::To), "10001001");
    EXPECT_EQ(pick->name(AccountPickBox::To), "Cash in Hand");
    EXPECT_TRUE(pick->code(AccountPickBox::From).isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), pick->nameBox(AccountPickBox::To));

    // Every account of the chart, when the form names no types.
    pick->codeBox(AccountPickBox::From)->setFocus();
    QCoreApplication::processEvents();
    pressKey(Qt::Key_1);
    EXPECT_EQ(
        list->count(),
        db.scalar("SELECT COUNT(*) FROM AccLevel3 WHERE CAST(AccCode AS TEXT) || '  ' || AccName LIKE '%1%'")
            .toInt());
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(pick->code(AccountPickBox::From).isEmpty());
}

} // namespace
