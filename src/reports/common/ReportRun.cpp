/*
 * Runs the work and maps what it throws to text, the most specific handler first; an empty what()
 * is replaced because an empty result stands for success.
 */
#include "reports/common/ReportRun.h"

#include "data/Database.h"

#include <exception>

namespace ReportRun {

QString failureOf(const std::function<void()>& work)
{
    try {
        work();
        return {};
    } catch (const DbError& e) {
        return e.text();
    } catch (const std::exception& e) {
        const QString text = QString::fromUtf8(e.what());
        return text.isEmpty() ? QStringLiteral("The report could not be made.") : text;
    } catch (...) {
        return QStringLiteral("The report could not be made.");
    }
}

} // namespace ReportRun
