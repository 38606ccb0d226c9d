/*
 * Drives the logo window through its own buttons and checks what that does to the logo file in
 * ctx.ProgramDir, to the preview and to the recorded messages. A test puts a logo in place or
 * leaves it out, opens the window with a stub chooser that answers a fixed path, and presses a
 * button by object name. The stub also makes a temporary folder current, so a test can see whether
 * the window restores the working directory. That directory belongs to the whole process, so the
 * fixture saves and restores it.
 */
#include "shell/LogoSetting.h"

#include "shell/LogoFile.h"
#include "support/DbFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The smallest GIF: one white pixel.
const QByteArray Gif = QByteArray::fromHex("474946383961010001008000"
                                           "00ffffff0000002c00000000"
                                           "010001000002024401003b");

// Encodes a plain picture in memory; colour and size tell one test logo from another. The buffer
// writes into bytes without owning it, so bytes is declared first and outlives it.
QByteArray jpeg(const QColor& colour, QSize size = {40, 20})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

class LogoSettingTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        savedCwd = QDir::currentPath();
        ASSERT_TRUE(elsewhere.isValid());
    }
    void TearDown() override
    {
        // Done before the members are destroyed: elsewhere removes its folder in its destructor,
        // and some platforms refuse to remove a folder that is still current.
        QDir::setCurrent(savedCwd);
        DbFixture::TearDown();
    }

    // Truncates a file that exists already, so setLogo replaces the old logo whole. QFile closes
    // on return, which flushes the bytes before the window reads them. ASSERT_TRUE needs a void
    // function, hence EXPECT_TRUE.
    QString write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
        return path;
    }
    QString pick(const char* name, const QByteArray& bytes) { return write(elsewhere.filePath(name), bytes); }
    QString logoPath() const { return LogoFile::path(ctx.ProgramDir); }
    // A missing file and an empty one both give an empty array, so tests of absence ask whether
    // the file exists instead.
    QByteArray logoBytes() const
    {
        QFile f(logoPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void setLogo(const QByteArray& bytes) { write(logoPath(), bytes); }

    // The window with its chooser answering the given file (empty: cancelled).
    std::unique_ptr<LogoSetting> open(const QString& answer)
    {
        auto w = std::make_unique<LogoSetting>(ctx);
        // The lambda holds this, so a window must not outlive the fixture; the tests keep it in a
        // local.
        w->setFileChooser([this, answer](QWidget*) {
            ++asked;
            QDir::setCurrent(elsewhere.path()); // as a chooser that wandered off
            return answer;
        });
        // Needed by previewShown: isVisible() is false for the children of a window that was never
        // shown.
        w->show();
        return w;
    }
    void press(QWidget& w, const char* name)
    {
        QTest::mouseClick(w.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    // Exactly one of the two labels may be visible. True needs a picture too, so a visible label
    // with a null pixmap counts as no preview.
    bool previewShown(QWidget& w)
    {
        auto* img = w.findChild<QLabel*>(QStringLiteral("LogoImg"));
        auto* none = w.findChild<QLabel*>(QStringLiteral("NoLogoLbl"));
        EXPECT_NE(img->isVisible(), none->isVisible());
        EXPECT_EQ(none->text(), QStringLiteral("No Logo"));
        return img->isVisible() && !img->pixmap().isNull();
    }
    // Hidden and system files are listed too, so a leftover copy cannot escape the comparison;
    // sorting by name makes two listings comparable.
    QStringList programFolder() const
    {
        return QDir(ctx.ProgramDir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QString savedCwd;
    QTemporaryDir elsewhere;
    int asked = 0;
};

TEST_F(LogoSettingTest, NewPictureReplacesTheLogoAndTheProgramFolderIsCurrentAgain)
{
    const QByteArray oldLogo = jpeg(Qt::red);
    const QByteArray newLogo = jpeg(Qt::blue, {60, 30});
    // Equal bytes would let the later comparison pass without any replacement.
    ASSERT_NE(oldLogo, newLogo);
    setLogo(oldLogo);
    const QStringList filesBefore = programFolder();

    auto w = open(pick("brand.jpg", newLogo));
    EXPECT_TRUE(previewShown(*w));
    press(*w, "NewBttn");

    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(logoBytes(), newLogo);
    EXPECT_EQ(QFileInfo(QDir::currentPath()), QFileInfo(ctx.ProgramDir));
    EXPECT_EQ(programFolder(), filesBefore) << "no temporary copy is left behind";
    EXPECT_TRUE(previewShown(*w));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("LogoImg"))->pixmap().size(), QSize(60, 30));
}

TEST_F(LogoSettingTest, GifIsKeptUnderTheOneNameAndStillReadsAsAPicture)
{
    ASSERT_FALSE(QImage::fromData(Gif).isNull()) << "the test picture itself";
    auto w = open(pick("anim.gif", Gif));
    EXPECT_FALSE(previewShown(*w));
    press(*w, "NewBttn");
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(logoBytes(), Gif);
    EXPECT_FALSE(QImage(logoPath()).isNull()) << "layouts load mylogo.jpg whatever its content";
    EXPECT_TRUE(previewShown(*w));
}

TEST_F(LogoSettingTest, ChoosingTheLogoItselfChangesNothing)
{
    const QByteArray logo = jpeg(Qt::green);
    setLogo(logo);
    // Three paths to one file: as LogoFile gives it, through ./ and through ../ with the folder's
    // own name. Comparing path text alone would take the last two for other files.
    const QStringList spellings = {
        logoPath(), QDir(ctx.ProgramDir).filePath(QStringLiteral("./mylogo.jpg")),
        QDir(ctx.ProgramDir)
            .filePath(QStringLiteral("../") + QDir(ctx.ProgramDir).dirName() + "/mylogo.jpg")};
    for (const QString& chosen : spellings) {
        auto w = open(chosen);
        press(*w, "NewBttn");
        EXPECT_EQ(logoBytes(), logo) << chosen.toStdString();
        EXPECT_TRUE(previewShown(*w));
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(programFolder().count(QStringLiteral("mylogo.jpg")), 1);
}

TEST_F(LogoSettingTest, WhatIsNoPictureIsRefusedAndTheOldLogoStaysByteForByte)
{
    const QByteArray logo = jpeg(Qt::red);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        const char* says; // part of the refusal
    };
    // chopped(2) takes off only the last two bytes, which in a JPEG are the end marker, so a file
    // that is nearly whole must be refused too; left(12) keeps barely the start.
    const Case cases[] = {
        {"notes.jpg", "Deals in tyres and tubes\r\n", "not a picture"},
        {"empty.gif", QByteArray(), "not a picture"},
        {"cut.jpg", jpeg(Qt::blue).left(12), "not a picture"},
        {"unfinished.jpg", jpeg(Qt::blue).chopped(2), "not a picture"},
        {"renamed.gif", QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"), "not a picture"},
    };
    // The second round starts with no logo, so a refusal must not create one either.
    for (bool hadLogo : {true, false}) {
        if (hadLogo)
            setLogo(logo);
        else
            QFile::remove(logoPath());
        for (const Case& c : cases) {
            msgs.clear();
            auto w = open(pick(c.name, c.bytes));
            press(*w, "NewBttn");
            ASSERT_EQ(msgs.calls().size(), 1) << c.name;
            EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("Cannot Set Logo"));
            EXPECT_TRUE(msgs.calls()[0].text.contains(QLatin1String(c.says)))
                << msgs.calls()[0].text.toStdString();
            EXPECT_EQ(LogoFile::exists(ctx.ProgramDir), hadLogo) << c.name;
            if (hadLogo)
                EXPECT_EQ(logoBytes(), logo) << c.name;
            EXPECT_EQ(previewShown(*w), hadLogo);
        }
    }
    // A file gone by the time it is copied is refused as well.
    setLogo(logo);
    msgs.clear();
    auto w = open(elsewhere.filePath("vanished.jpg"));
    press(*w, "NewBttn");
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, QStringLiteral("Cannot Set Logo"));
    EXPECT_EQ(logoBytes(), logo);
}

TEST_F(LogoSettingTest, CancelledChooserChangesNothing)
{
    const QByteArray logo = jpeg(Qt::red);
    setLogo(logo);
    auto w = open(QString());
    press(*w, "NewBttn");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(msgs.calls().isEmpty());
    EXPECT_EQ(logoBytes(), logo);
    EXPECT_TRUE(previewShown(*w));
}

TEST_F(LogoSettingTest, DoNotShowLogoOrEscDeletesTheLogoAtOnce)
{
    for (bool byEsc : {false, true}) {
        setLogo(jpeg(Qt::red));
        auto w = open(QString());
        ASSERT_TRUE(previewShown(*w));
        if (byEsc)
            QTest::keyClick(w.get(), Qt::Key_Escape);
        else
            press(*w, "NoLogoBttn");
        EXPECT_FALSE(QFile::exists(logoPath())) << (byEsc ? "Esc" : "button");
        EXPECT_FALSE(previewShown(*w));
        EXPECT_TRUE(w->isVisible()) << "Esc clears the logo, it does not close the window";

        // Without a logo: nothing happens.
        press(*w, "NoLogoBttn");
        QTest::keyClick(w.get(), Qt::Key_Escape);
        EXPECT_FALSE(previewShown(*w));
    }
    EXPECT_TRUE(msgs.calls().isEmpty());
    // Counts over both rounds: neither way of clearing the logo opens the chooser.
    EXPECT_EQ(asked, 0);
}

} // namespace
