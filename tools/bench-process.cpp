// The benchmark's whole-process trial balance: brevora-bench-process <data file or program folder>
// opens the book as the login does, makes the year's trial balance with its cost rule and ends.
// brevora-bench starts it; see README.
#include "devtools/BenchWholeProcess.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        err << "brevora-bench-process <data file or program folder>\n";
        return 2;
    }
    return BenchWholeProcess::run(args[1], err);
}
