/*
 * Builds a new data file in the test's own temporary folder, opens it and fills the context. The
 * order matters: loginAs reads the first year from the open database.
 */
#include "support/DbFixture.h"

#include "data/ConnectionSettings.h"
#include "data/DataFileMaker.h"
#include "shell/Session.h"

#include <QDir>

QString DbFixture::dataFile() const
{
    return ConnectionSettings().absoluteDataFile(dir.path());
}

void DbFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(QFileInfo(dataFile()).absolutePath());
    ConnectionSettings().save(dir.path());
    QString error;
    ASSERT_TRUE(DataFileMaker::create(dataFile(), QDate::currentDate(), &error)) << error.toStdString();
    ASSERT_TRUE(db.open(dataFile(), &error)) << error.toStdString();
    ctx.AppConn = &db;
    ctx.ProgramDir = dir.path();
    loginAs(1);
}

void DbFixture::loginAs(int userId)
{
    const int fyid = db.scalar(QStringLiteral("SELECT MIN(FYID) FROM FinancialYear")).toInt();
    Session::fillContext(ctx, db, userId, fyid);
}

void DbFixture::TearDown()
{
    // Closed here, while the folder still exists; dir deletes it when the fixture is destroyed.
    db.close();
}
