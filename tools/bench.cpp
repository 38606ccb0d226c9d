// Times the operations a user waits for on a book: brevora-bench <data file> [--repeat N]
// [--only NAME] [--skip NAME]... [--check] [--cold]. See README.
#include "devtools/Bench.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// The offscreen platform warns about every window that is shown; the table is what matters.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtWarningMsg && text.contains(QLatin1String("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
}

} // namespace

int main(int argc, char** argv)
{
    // Headless unless told otherwise: the windows are made and shown, nothing is displayed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietHandler);
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString error;
    std::optional<Bench::Options> options = Bench::parse(app.arguments().mid(1), &error);
    if (!options) {
        err << error << u'\n' << Bench::usage();
        return 2;
    }
    // The cold rows and the whole-process rows start this program again.
    options->program = QCoreApplication::applicationFilePath();
    return Bench::run(*options, out, err);
}
