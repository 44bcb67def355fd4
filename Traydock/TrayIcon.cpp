/*
 * Answers the tray question from one replaceable function, falling back to Qt's own test while
 * that function is empty.
 */
#include "TrayIcon.h"

#include <QSystemTrayIcon>

namespace TrayIcon {

namespace {

std::function<bool()> &answer()
{
    static std::function<bool()> function;
    return function;
}

} // namespace

bool available()
{
    return answer() ? answer()() : QSystemTrayIcon::isSystemTrayAvailable();
}

void setAvailability(std::function<bool()> function)
{
    answer() = std::move(function);
}

} // namespace TrayIcon
