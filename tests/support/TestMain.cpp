#include "ui/Msg.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    QApplication app(argc, argv);
    // No test may ever block on a real dialog: an unexpected message box fails loudly.
    Msg::setResponder([](const Msg::Call& call) -> Msg::Answer {
        ADD_FAILURE() << "Unexpected message box: " << call.title.toStdString() << ": " << call.text.toStdString();
        return Msg::Answer::Cancel;
    });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
