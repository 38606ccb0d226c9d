/*
 * Runs the work at once, in the caller's thread; exceptions other than DbError pass through to the
 * caller.
 */
#include "masters/common/DbGuard.h"

#include "data/Database.h"
#include "ui/Msg.h"

namespace DbGuard {

bool run(QWidget* parent, const QString& title, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const DbError& e) {
        Msg::info(parent, title, e.text());
        return false;
    }
}

} // namespace DbGuard
