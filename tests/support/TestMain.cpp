#include "print/Fonts.h"
#include "print/PreviewDlg.h"
#include "print/XlsxExport.h"
#include "ui/Msg.h"
#include "ui/OpenLists.h"
#include "ui/TypedText.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    Fonts::install();
    TypedText::cleanEveryBox(); // as the program does
    OpenLists::claimEsc();
    // No test may ever block on a real dialog: an unexpected message box fails loudly.
    Msg::setResponder([](const Msg::Call& call) -> Msg::Answer {
        ADD_FAILURE() << "Unexpected message box: " << call.title.toStdString() << ": "
                      << call.text.toStdString();
        return Msg::Answer::Cancel;
    });
    // Nor on a print preview, nor by starting the spreadsheet program.
    Print::PreviewDlg::setHook([](const Print::Document& doc) {
        ADD_FAILURE() << "Unexpected print preview: " << doc.title.toStdString();
    });
    XlsxExport::setOpener([](const QString& path) {
        ADD_FAILURE() << "Unexpected spreadsheet opened: " << path.toStdString();
        return false;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
