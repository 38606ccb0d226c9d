#include "print/Fonts.h"
#include "shell/LoginForm.h"
#include "ui/OpenLists.h"
#include "ui/TypedText.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Fonts::install(); // layouts name Arial and Century: map them to metric-compatible families
    QLocale::setDefault(QLocale::c()); // English texts and formats whatever the machine's locale
    TypedText::cleanEveryBox();
    OpenLists::claimEsc();

    // Relative names (data file, logo, back-up program) resolve against the program folder.
    const QString programDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programDir);

    LoginForm login(programDir);
    if (!login.start())
        return 1;
    login.show();
    return app.exec();
}
