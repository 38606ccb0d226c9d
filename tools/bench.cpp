// Times the operations a user waits for on a book: brevora-bench <data file> [--repeat N]
// [--only NAME] [--skip NAME]... [--check] [--cold]. See README.
#include "devtools/Bench.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>
#include <memory>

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
    // A process that runs one row without the main window starts no window system either: its
    // fonts and platform would be most of its time.
    bool windows = true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--without-window") == 0)
            windows = false;
    std::unique_ptr<QCoreApplication> app =
        windows ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QString error;
    std::optional<Bench::Options> options = Bench::parse(QCoreApplication::arguments().mid(1), &error);
    if (!options) {
        err << error << u'\n' << Bench::usage();
        return 2;
    }
    // The cold rows and the whole-process rows start this program again.
    options->program = QCoreApplication::applicationFilePath();
    return Bench::run(*options, out, err);
}
