#pragma once

#include <QString>

// An item's picture: "Pics/<item code>.jpg" in the program folder, with "Pics/NoPic.jpg"
// shown for an item without one. Files are read, written and deleted only directly inside
// Pics: a code that would name a file anywhere else (separators, "..", device names, ...)
// has no picture, and nothing is done for it.
class ItemPicture
{
public:
    enum class SetResult {
        Done,
        NotAPicture, // the chosen file cannot be read or is no whole picture; the earlier one stays
        NoPlace,     // the code cannot name a picture file
        Failed,      // the copy failed; the earlier picture stays
    };

    explicit ItemPicture(QString programDir);

    QString picsDir() const;
    QString fallbackFile() const; // Pics/NoPic.jpg

    // The item's picture file, or empty when the code cannot name one inside Pics.
    QString fileFor(const QString& itemCode) const;
    // What the picture box shows: the item's picture when it is there, else the fallback.
    QString shownFile(const QString& itemCode) const;

    // Copies the chosen file to the item's picture. The copy is written under a temporary name
    // inside Pics and then replaces the picture, so a failure keeps the earlier one.
    SetResult set(const QString& itemCode, const QString& sourceFile) const;
    // Deletes the item's picture when there is one; true when none is left.
    bool remove(const QString& itemCode) const;

private:
    // The picture file only when it is a plain file directly inside Pics.
    QString existingFile(const QString& itemCode) const;

    QString m_programDir;
};
