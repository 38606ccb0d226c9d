/*
 * Checks the window for the company's own details: Save carries what was typed into the single
 * businessinfo row and into the heading lines of AppContext, while Cancel and Esc change neither.
 * A test opens a CompanyInfo on the fixture's ctx, types into boxes found by index (Info0 to
 * Info8), presses a button by its object name, then reads the table and ctx back. Windows opened
 * one after another share that row, so a later one starts with what an earlier one saved.
 */
#include "shell/CompanyInfo.h"

#include "shell/Session.h"
#include "support/DbFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class CompanyInfoTest : public DbFixture
{
protected:
    QLineEdit* info(QWidget& w, int i)
    {
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("Info%1").arg(i));
        if (!box)
            ADD_FAILURE() << "no box Info" << i;
        return box;
    }
    void type(QWidget& w, int i, const QString& text)
    {
        // The box opens with the stored value, so it is emptied first. Key clicks then meet the
        // box's length limit as real typing does, and an empty text leaves the box empty.
        info(w, i)->clear();
        QTest::keyClicks(info(w, i), text);
    }
    void press(QWidget& w, const char* name)
    {
        QTest::mouseClick(w.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    // Besides the nine columns behind the boxes, this reads SIF, StockMovement and userid, which a
    // save must leave alone.
    Recordset row()
    {
        return db.query(
            "SELECT name, address, telephones, fax, website, email, ntn, SalesTaxReg, description, "
            "SIF, StockMovement, userid FROM businessinfo");
    }
};

TEST_F(CompanyInfoTest, SaveWritesTheRowAndTheContextAndClosesQuietly)
{
    // Box index -> column, as the window lays them out.
    const QStringList typed = {
        "O'Hara & \"Sons\" 50%", "12 Mall Road", "042-111", "042-222", "www.ohara.test",
        "info@ohara.test",       "NTN-9",        "GST-7",   "Tyres"};
    const char* columns[] = {"name",  "address", "telephones",  "fax",        "website",
                             "email", "ntn",     "SalesTaxReg", "description"};
    const Recordset before = row();

    CompanyInfo w(ctx);
    w.show();
    // The name holds an apostrophe and double quotes, which would break an SQL statement put
    // together from raw text.
    for (int i = 0; i < typed.size(); ++i)
        type(w, i, typed[i]);
    press(w, "SaveBttn");

    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
    const Recordset after = row();
    ASSERT_EQ(after.recordCount(), 1);
    for (int i = 0; i < typed.size(); ++i)
        EXPECT_EQ(after.value(0, QLatin1String(columns[i])).toString(), typed[i]) << columns[i];
    for (const char* other : {"SIF", "StockMovement", "userid"})
        EXPECT_EQ(after.value(0, QLatin1String(other)), before.value(0, QLatin1String(other))) << other;

    EXPECT_EQ(ctx.BizName, typed[0]);
    EXPECT_EQ(ctx.BizAdd, QStringLiteral("12 Mall Road"));
    EXPECT_EQ(ctx.BizTel, QStringLiteral("Tel: 042-111   Fax: 042-222"));
    EXPECT_EQ(ctx.BizEMail, QStringLiteral("E-Mail: info@ohara.test"));

    // The next login would give the context the very same lines.
    AppContext fresh;
    // The second context is filled from the stored row, so the lines built on Save and those built
    // at login cannot drift apart unnoticed.
    Session::fillContext(fresh, db, 1, ctx.FYID);
    EXPECT_EQ(fresh.BizName, ctx.BizName);
    EXPECT_EQ(fresh.BizAdd, ctx.BizAdd);
    EXPECT_EQ(fresh.BizTel, ctx.BizTel);
    EXPECT_EQ(fresh.BizEMail, ctx.BizEMail);
}

TEST_F(CompanyInfoTest, TelephoneAndEMailLines)
{
    struct Case
    {
        const char* phones;
        const char* fax;
        const char* email;
        const char* tel;
        const char* mail;
    };
    // The fax part, three spaces and "Fax: ", appears only with a fax number, while the labels
    // "Tel: " and "E-Mail: " stay even when nothing follows. Without a telephone, the space after
    // "Tel:" and those three make four.
    const Case cases[] = {
        {"042-111", "", "a@b.test", "Tel: 042-111", "E-Mail: a@b.test"},
        {"", "042-222", "", "Tel:    Fax: 042-222", "E-Mail: "},
        {"", "", "", "Tel: ", "E-Mail: "},
        {"042-111, 042-112", "042-222", "x@y.test", "Tel: 042-111, 042-112   Fax: 042-222",
         "E-Mail: x@y.test"},
    };
    for (const Case& c : cases) {
        CompanyInfo w(ctx);
        w.show();
        type(w, 2, c.phones);
        type(w, 3, c.fax);
        type(w, 5, c.email);
        press(w, "SaveBttn");
        EXPECT_EQ(ctx.BizTel, QString::fromUtf8(c.tel)) << c.phones << " / " << c.fax;
        EXPECT_EQ(ctx.BizEMail, QString::fromUtf8(c.mail)) << c.email;
    }
    // Empty boxes are stored as empty text, not as missing values.
    CompanyInfo w(ctx);
    w.show();
    for (int i = 0; i < 9; ++i)
        info(w, i)->clear();
    press(w, "SaveBttn");
    // In SQL, NULL = '' is not true, so a single column stored as NULL would bring this count to
    // 0.
    EXPECT_EQ(
        db.scalar("SELECT COUNT(*) FROM businessinfo WHERE name = '' AND address = '' AND telephones = '' "
                  "AND fax = '' AND website = '' AND email = '' AND ntn = '' AND SalesTaxReg = '' "
                  "AND description = ''")
            .toInt(),
        1);
}

TEST_F(CompanyInfoTest, BoxesRefuseTextBeyondTheirColumn)
{
    const std::pair<int, int> limits[] = {{0, 100}, {1, 150}, {2, 100}, {3, 100}, {4, 100},
                                          {5, 100}, {6, 100}, {7, 100}, {8, 200}};
    CompanyInfo w(ctx);
    w.show();
    for (auto [box, limit] : limits) {
        // One character too many is typed: for the name 101 go in and 100 stay.
        type(w, box, QString(limit + 1, QLatin1Char('x')));
        EXPECT_EQ(info(w, box)->text().size(), limit) << "Info" << box;
    }
}

TEST_F(CompanyInfoTest, CancelDropsTheEditsAndLeavesTheContext)
{
    db.exec("UPDATE businessinfo SET name = 'Old Name', telephones = '111', fax = '', email = 'old@x.test'");
    // The row was changed directly in the table, so a new login brings ctx in line with it before
    // the copy is taken.
    loginAs(1);
    const AppContext before = ctx;
    {
        CompanyInfo w(ctx);
        w.show();
        EXPECT_EQ(info(w, 0)->text(), QStringLiteral("Old Name"));
        type(w, 0, "New Name");
        type(w, 3, "999");
        press(w, "CancelBttn");
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_FALSE(w.isVisible());
    }
    {
        // Esc or the close box: the same.
        CompanyInfo w(ctx);
        w.show();
        type(w, 0, "Other Name");
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(db.scalar("SELECT name FROM businessinfo").toString(), QStringLiteral("Old Name"));
    // A null and an empty QString compare equal, so this holds for either form.
    EXPECT_EQ(db.scalar("SELECT fax FROM businessinfo").toString(), QString());
    EXPECT_EQ(ctx.BizName, before.BizName);
    EXPECT_EQ(ctx.BizTel, QStringLiteral("Tel: 111"));
    EXPECT_EQ(ctx.BizEMail, before.BizEMail);

    CompanyInfo again(ctx);
    EXPECT_EQ(info(again, 0)->text(), QStringLiteral("Old Name"));
    EXPECT_EQ(info(again, 3)->text(), QString());
}

} // namespace
