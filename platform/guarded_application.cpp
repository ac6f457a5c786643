/*
 * Overrides notify so that an exception thrown while an event is delivered is caught and shown
 * through messages::error, and that event counts as unhandled.
 */
#include "platform/guarded_application.h"

#include "platform/messages.h"

#include <exception>

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        messages::error(messages::failureText(e));
    } catch (...) {
        messages::error(QStringLiteral("發生不明的錯誤!"));
    }
    return false;
}
