/*
 * Builds a Unix socket address from an environment variable and sends one datagram there,
 * returning silently when a step fails.
 */
#include "ReadyNotice.h"

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::process {

void notifyReady()
{
    const QByteArray name = qgetenv("NOTIFY_SOCKET");
    if (name.isEmpty())
        return;
    // Cleared before the checks below, so even an unusable name is not inherited.
    qunsetenv("NOTIFY_SOCKET");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The name must be shorter than sun_path, so a zero byte still ends a copied path.
    if (name.size() >= qsizetype(sizeof address.sun_path) || (name[0] != '/' && name[0] != '@'))
        return;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    if (name[0] == '@')
        address.sun_path[0] = '\0';
    // Trailing zeros would count as part of an abstract name, so "@abc" gives the offset plus 4.
    const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    const QByteArray message = "READY=1\nMAINPID=" + QByteArray::number(qint64(::getpid())) + '\n';
    ssize_t sent = -1;
    // Only an interrupted send is repeated.
    do {
        sent = ::sendto(fd, message.constData(), size_t(message.size()), MSG_NOSIGNAL,
                        reinterpret_cast<const sockaddr *>(&address), length);
    } while (sent < 0 && errno == EINTR);
    ::close(fd);
}

} // namespace platform::process
