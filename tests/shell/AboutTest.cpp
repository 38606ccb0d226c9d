/*
 * Checks the administration windows: how they are registered, that company details saved from the
 * menu reach both the database and the main window, and how the About window is laid out. Windows
 * are made through the registry, the main window's menu or directly, depending on which link is
 * being tested.
 */
#include "shell/About.h"

#include "shell/CompanyInfo.h"
#include "shell/Parent.h"
#include "shell/WindowRegistry.h"
#include "support/DbFixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class AdminWindowsTest : public DbFixture
{
};

TEST_F(AdminWindowsTest, EveryAdministrationWindowIsAModalDialogOfItsName)
{
    // This is the program's shared registry, so the test also shows that the entries are really
    // registered there.
    const WindowRegistry& all = WindowRegistry::all();
    for (const char* name : {"UserLogins", "UserRights", "CompanyInfo", "LogoSetting", "About"}) {
        const WindowRegistry::Entry* entry = all.find(QLatin1String(name));
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->kind, WindowRegistry::Kind::Modal) << name;
        std::unique_ptr<QWidget> w(entry->make(ctx, nullptr));
        EXPECT_NE(qobject_cast<QDialog*>(w.get()), nullptr) << name;
        EXPECT_EQ(w->objectName(), QLatin1String(name));
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
}

TEST_F(AdminWindowsTest, MyCompanyFromTheMenuSavesIntoTheMainWindowsContext)
{
    Parent main(ctx);
    main.show();
    // The dialog runs modally: drive it once it is up.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<CompanyInfo*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("Info0"));
        // Typing adds to what is in the box, so the old name is cleared first.
        name->clear();
        QTest::keyClicks(name, "Menu Traders");
        dlg->findChild<QPushButton*>(QStringLiteral("SaveBttn"))->click();
    });
    main.menuClicked(QStringLiteral("Gen"), 20);
    EXPECT_EQ(db.scalar("SELECT name FROM businessinfo").toString(), QStringLiteral("Menu Traders"));
    EXPECT_EQ(main.context().BizName, QStringLiteral("Menu Traders"));
    EXPECT_TRUE(msgs.calls().isEmpty());
    // The caption keeps the name of the login until the next one.
    EXPECT_FALSE(main.windowTitle().contains(QLatin1String("Menu Traders")));
}

TEST_F(AdminWindowsTest, AboutIsOnePictureFillingAFixedWindow)
{
    About w(ctx);
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Brevora"));
    const auto labels = w.findChildren<QLabel*>();
    ASSERT_EQ(labels.size(), 1);
    EXPECT_FALSE(labels[0]->pixmap().isNull());
    // The label is as large as the window, and equal minimum and maximum sizes stop the user from
    // resizing it away from the picture.
    EXPECT_EQ(labels[0]->size(), w.size());
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    EXPECT_TRUE(w.findChildren<QPushButton*>().isEmpty());
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

} // namespace
