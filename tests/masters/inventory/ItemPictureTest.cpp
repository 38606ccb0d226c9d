/*
 * Runs ItemPicture against a temporary program folder with a Pics folder inside, and checks both
 * its answers and the bytes on disk. A chosen picture starts outside the program folder, set
 * copies it into Pics under the item's code, shownFile names the file to display and remove
 * deletes it. The tests hold it to two rules: a picture is replaced only by one that decodes
 * whole, and a code or link that leads elsewhere touches no other file. The state lies in the
 * folder, so the ItemPicture objects can be const.
 */
#include "masters/inventory/ItemPicture.h"

#include "support/Pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ItemPictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with an
        // empty program path.
        ASSERT_TRUE(dir.isValid());
        program = dir.filePath("program");
        ASSERT_TRUE(QDir().mkpath(program + "/Pics"));
    }

    // The format is passed on its own, so the suffix of the path does not decide the content. The
    // save is checked with EXPECT because gtest's ASSERT macros cannot be used in a function that
    // returns a value.
    QString makeImage(const QString& path, QRgb colour, const char* format = "PNG")
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }

    // A file that cannot be opened gives an empty array, just as an empty file does, so a
    // comparison with known content fails when the file is gone.
    static QByteArray bytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Opening with WriteOnly empties an existing file first. The data is flushed and the file
    // closed when f goes out of scope, so it is complete once the call returns.
    static void write(const QString& path, const QByteArray& data)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    }

    // Hidden files are listed too, so a leftover temporary file with a leading dot would show up.
    // Subfolders are not listed.
    QStringList picsEntries() const
    {
        return QDir(program + "/Pics")
            .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Deletes the folder with its contents when the fixture is destroyed. gtest builds a new
    // fixture for each test, so no picture carries over to the next one.
    QTemporaryDir dir;
    QString program;
};

TEST_F(ItemPictureTest, SetShowAndRemoveAPicture)
{
    const ItemPicture pics(program);
    EXPECT_EQ(pics.fallbackFile(), QDir(program).absoluteFilePath("Pics/NoPic.jpg"));
    // No NoPic.jpg has been created here, so the fallback path is returned whether or not the file
    // exists.
    EXPECT_EQ(pics.shownFile("FOOD010001"), pics.fallbackFile());
    EXPECT_EQ(pics.shownFile(""), pics.fallbackFile());

    // Any readable picture is copied byte for byte under the item's .jpg name.
    const QString chosen = makeImage(dir.filePath("chosen.png"), qRgb(255, 0, 0));
    ASSERT_EQ(pics.set("FOOD010001", chosen), ItemPicture::SetResult::Done);
    const QString own = QDir(program).absoluteFilePath("Pics/FOOD010001.jpg");
    EXPECT_EQ(pics.shownFile("FOOD010001"), own);
    EXPECT_EQ(bytes(own), bytes(chosen));
    // The copy holds PNG bytes under a .jpg name, so it shows only because the image reader goes
    // by content.
    EXPECT_FALSE(QImage(own).isNull()) << "the copy must still show";
    EXPECT_EQ(picsEntries(), QStringList{"FOOD010001.jpg"}) << "no temporary file is left behind";

    // A later choice replaces it.
    const QString second = makeImage(dir.filePath("second.bmp"), qRgb(0, 0, 255), "BMP");
    ASSERT_EQ(pics.set("FOOD010001", second), ItemPicture::SetResult::Done);
    EXPECT_EQ(bytes(own), bytes(second));
    EXPECT_EQ(picsEntries(), QStringList{"FOOD010001.jpg"});

    EXPECT_TRUE(pics.remove("FOOD010001"));
    EXPECT_FALSE(QFile::exists(own));
    EXPECT_EQ(pics.shownFile("FOOD010001"), pics.fallbackFile());
    EXPECT_TRUE(pics.remove("FOOD010001")) << "removing what is not there is no failure";
}

TEST_F(ItemPictureTest, AFileThatIsNotAPictureIsRefusedAndTheOldPictureStays)
{
    const ItemPicture pics(program);
    const QString chosen = makeImage(dir.filePath("chosen.png"), qRgb(0, 255, 0));
    ASSERT_EQ(pics.set("FOOD010001", chosen), ItemPicture::SetResult::Done);
    const QByteArray before = bytes(program + "/Pics/FOOD010001.jpg");

    // The name ends in .jpg, so the refusal has to come from the content. A missing file below
    // gets the same result.
    const QString text = dir.filePath("notes.jpg");
    write(text, "just some words, not a picture");
    EXPECT_EQ(pics.set("FOOD010001", text), ItemPicture::SetResult::NotAPicture);
    EXPECT_EQ(pics.set("FOOD010001", dir.filePath("missing.jpg")), ItemPicture::SetResult::NotAPicture);
    EXPECT_EQ(bytes(program + "/Pics/FOOD010001.jpg"), before);
    EXPECT_EQ(picsEntries(), QStringList{"FOOD010001.jpg"});
}

// Readers draw what they can of a cut picture; a cut file must not replace a whole one.
TEST_F(ItemPictureTest, APictureThatDoesNotDecodeWholeIsRefusedAndTheOldOneStays)
{
    const QByteArray jpeg = detailedPicture("JPG");
    const QByteArray png = detailedPicture("PNG");
    // An application segment right after the start of the image, holding an end-of-image marker
    // of its own, as an embedded thumbnail does.
    const QByteArray app1 = QByteArray::fromHex("ffe10006") + QByteArray::fromHex("ffd8ffd9");
    // The first two bytes are the start-of-image marker, and the segment has to follow them
    // directly.
    const QByteArray withThumbnail = jpeg.left(2) + app1 + jpeg.mid(2);

    const ItemPicture pics(program);
    const QString own = program + "/Pics/FOOD010001.jpg";
    write(dir.filePath("first.png"), png);
    ASSERT_EQ(pics.set("FOOD010001", dir.filePath("first.png")), ItemPicture::SetResult::Done);

    // Chopping two bytes from a JPEG takes off its end marker. In the thumbnail case the inner
    // marker is still there, so finding one somewhere in the file is not proof of a whole picture.
    // Bytes after the real end are accepted.
    const struct
    {
        const char* name;
        QByteArray bytes;
        ItemPicture::SetResult result;
    } cases[] = {
        {"cut in its data.jpg", jpeg.left(jpeg.size() * 2 / 3), ItemPicture::SetResult::NotAPicture},
        {"without its end marker.jpg", jpeg.chopped(2), ItemPicture::SetResult::NotAPicture},
        {"cut, with a thumbnail.jpg", withThumbnail.chopped(2), ItemPicture::SetResult::NotAPicture},
        {"PNG header and junk.png", png.left(8) + QByteArray(300, 'x'), ItemPicture::SetResult::NotAPicture},
        {"cut.png", png.left(png.size() / 2), ItemPicture::SetResult::NotAPicture},
        {"whole, with a thumbnail.jpg", withThumbnail, ItemPicture::SetResult::Done},
        {"whole, bytes after its end.jpg", jpeg + QByteArray(16, '\0'), ItemPicture::SetResult::Done},
    };
    for (const auto& c : cases) {
        // The picture carries over from case to case, so the content to be kept is read afresh
        // before each attempt.
        const QByteArray before = bytes(own);
        write(dir.filePath(c.name), c.bytes);
        EXPECT_EQ(pics.set("FOOD010001", dir.filePath(c.name)), c.result) << c.name;
        EXPECT_EQ(bytes(own), c.result == ItemPicture::SetResult::Done ? c.bytes : before) << c.name;
        EXPECT_EQ(picsEntries(), QStringList{"FOOD010001.jpg"}) << c.name;
    }
}

// Codes that would lead out of Pics have no picture: nothing outside is read, written or deleted.
TEST_F(ItemPictureTest, CodesThatLeadOutOfPicsTouchNothing)
{
    const ItemPicture pics(program);
    // Files where the unsafe codes would point.
    write(program + "/x.jpg", "outside x");
    ASSERT_TRUE(QDir().mkpath(program + "/Pics/a"));
    write(program + "/Pics/a/b.jpg", "nested b");
    write(program + "/Pics/NoPic.jpg", "fallback");
    write(program + "/..jpg", "dots");
    const QString chosen = makeImage(dir.filePath("chosen.png"), qRgb(1, 2, 3));

    // Backslashes, drive prefixes and device names such as CON have a meaning in Windows paths,
    // yet they must be refused on every platform. NoPic is refused in either case, so that no item
    // can replace or delete the fallback picture.
    const QStringList codes = {"../x", "a/b",   "..",    ".",   "a\\b", "..\\x",
                               "",     "NoPic", "nopic", "CON", "C:x",  "x."};
    for (const QString& code : codes) {
        EXPECT_TRUE(pics.fileFor(code).isEmpty()) << code.toStdString();
        EXPECT_EQ(pics.shownFile(code), pics.fallbackFile()) << code.toStdString();
        EXPECT_EQ(pics.set(code, chosen), ItemPicture::SetResult::NoPlace) << code.toStdString();
        // The result is left unchecked; what counts is that the files compared after the loop are
        // still there.
        pics.remove(code);
    }
    EXPECT_EQ(bytes(program + "/x.jpg"), "outside x");
    EXPECT_EQ(bytes(program + "/Pics/a/b.jpg"), "nested b");
    EXPECT_EQ(bytes(program + "/Pics/NoPic.jpg"), "fallback");
    EXPECT_EQ(bytes(program + "/..jpg"), "dots");
    EXPECT_EQ(picsEntries(), QStringList{"NoPic.jpg"});
    EXPECT_EQ(QDir(program).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{"..jpg", "x.jpg"}));
}

TEST_F(ItemPictureTest, ALinkUnderThePictureNameIsNeitherShownNorFollowed)
{
    const ItemPicture pics(program);
    write(dir.filePath("secret.jpg"), "outside the program");
    const QString link = program + "/Pics/FOOD010001.jpg";
    if (!QFile::link(dir.filePath("secret.jpg"), link))
        GTEST_SKIP() << "links cannot be made here";
    EXPECT_EQ(pics.shownFile("FOOD010001"), pics.fallbackFile());
    const QString chosen = makeImage(dir.filePath("chosen.png"), qRgb(9, 9, 9));
    // A link in the picture's place counts as no place at all; copying through it would overwrite
    // the file it points to.
    EXPECT_EQ(pics.set("FOOD010001", chosen), ItemPicture::SetResult::NoPlace);
    pics.remove("FOOD010001");
    EXPECT_EQ(bytes(dir.filePath("secret.jpg")), "outside the program");
}

TEST_F(ItemPictureTest, TheFolderIsMadeWhenMissing)
{
    ASSERT_TRUE(QDir(program + "/Pics").removeRecursively());
    const ItemPicture pics(program);
    EXPECT_EQ(pics.shownFile("FOOD010001"), pics.fallbackFile());
    const QString chosen = makeImage(dir.filePath("chosen.png"), qRgb(5, 5, 5));
    // SetUp made Pics and the line above removed it, so set has to create the folder before it can
    // copy.
    ASSERT_EQ(pics.set("FOOD010001", chosen), ItemPicture::SetResult::Done);
    EXPECT_EQ(bytes(program + "/Pics/FOOD010001.jpg"), bytes(chosen));
}

} // namespace
