#include "MainModuleMovie.h"

#include "MainModule.h"
#include "Media.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureBoxGdi.h"
#include "Pointer.h"
#include "Twips.h"

#include <QStringList>

#include <cmath>

namespace MainModule {

namespace {

// Halves go to the even neighbour, as every rounding of the runtime does.
int roundEven(double value)
{
    return int(std::nearbyint(value));
}

// Sends a command whose result the routines pass over: only the open is checked.
void sendCommand(const QString &command)
{
    win::mciSendString(command);
}

} // namespace

QString movieDeviceType(const QString &path)
{
    return path.right(4).toUpper() == u".AVI" ? QStringLiteral("AVIVideo")
                                              : QStringLiteral("MPEGVideo");
}

QString movieErrorText(quint32 error)
{
    QString text;
    if (!win::mciGetErrorString(error, text) || text.isEmpty())
        text = QStringLiteral("Error code = ") + QString::number(error);
    // The description came in a buffer of 128 characters.
    return text.left(127);
}

void ShowMovieThumbnail(const QString &path, forms::PictureBox &movieWindow,
                        forms::PictureBox &cell, qint32 largestWidth, qint32 largestHeight,
                        qint16 &width, qint16 &height)
{
    const quint32 opened =
        win::mciOpenFile(path, movieDeviceType(path), QStringLiteral("Movie"));
    if (opened != 0) {
        forms::MsgBox(QStringLiteral("Unable to show a thumbnail of the following movie file:") +
                          CrLf2 + path + CrLf2 + movieErrorText(opened) + QStringLiteral("..."),
                      forms::vbExclamation, QStringLiteral("Pictavo"));
        return;
    }
    sendCommand(QStringLiteral("set Movie time format frames"));
    sendCommand(QStringLiteral("window Movie handle ") + QString::number(movieWindow.hWnd()));
    sendCommand(QStringLiteral("put Movie source"));
    QString reply;
    win::mciSendString(QStringLiteral("where Movie source"), reply);
    const double tppX = forms::TwipsPerPixel;
    const double tppY = forms::TwipsPerPixel;
    const QSize twips = movieTwips(movieSourceSize(reply.left(79)), tppX, tppY);
    movieWindow.setWidth(twips.width());
    movieWindow.setHeight(twips.height());
    width = qint16(roundEven(twips.width() / tppX));
    height = qint16(roundEven(twips.height() / tppY));

    QRect window(roundEven(movieWindow.Left()), roundEven(movieWindow.Top()), twips.width(),
                 twips.height());
    window = shrinkMovie(window, largestWidth, largestHeight);
    window = enlargeMovie(window, largestWidth, largestHeight);
    movieWindow.Move(window.left(), window.top(), window.width(), window.height());
    sendCommand(QStringLiteral("put Movie destination"));
    sendCommand(QStringLiteral("realize Movie normal"));

    movieWindow.Move(cell.Left() + halfOf(cell.Width() - movieWindow.Width()),
                     cell.Top() + halfOf(cell.Height() - movieWindow.Height()));
    movieWindow.setAutoRedraw(false);
    forms::DoEvents();
    movieWindow.setVisible(true);
    sendCommand(QStringLiteral("play Movie from 0"));
    sendCommand(QStringLiteral("pause Movie"));

    const int windowWidth = roundEven(movieWindow.ScaleWidth());
    const int windowHeight = roundEven(movieWindow.ScaleHeight());
    ApiResult = win::BitBlt(cell.hDC(), roundEven((cell.ScaleWidth() - windowWidth) / 2.0),
                            roundEven((cell.ScaleHeight() - windowHeight) / 2.0), windowWidth,
                            windowHeight, movieWindow.hDC(), 0, 0, win::SRCCOPY);
    forms::DoEvents();
    movieWindow.setVisible(false);
    forms::DoEvents();
    movieWindow.setAutoRedraw(true);

    sendCommand(QStringLiteral("stop Movie"));
    forms::DoEvents();
    ApiResult = qint32(win::mciSendString(QStringLiteral("close Movie")));
    movieWindow.setPicture(QImage());
}

bool playMovie(const QString &path, forms::PictureBox &movieWindow, int position, bool enlarge,
               bool shrink, const MovieShow &show, const QString &title)
{
    const quint32 opened =
        win::mciOpenFile(path, movieDeviceType(path), QStringLiteral("Movie"));
    if (opened != 0) {
        if (show.setLoopTimer)
            show.setLoopTimer(false);
        movieWindow.setVisible(false);
        if (show.slideShowMode && show.slideIgnoreError)
            return false;
        if (show.stopTimerMouse)
            show.stopTimerMouse();
        while (forms::ShowCursor(true) <= 5) {
        }
        forms::DoEvents();
        forms::MsgBox(QStringLiteral("Unable to play the following movie file:") + CrLf2 + path +
                          CrLf2 + movieErrorText(opened) + QStringLiteral("..."),
                      forms::vbExclamation, title);
        return false;
    }
    sendCommand(QStringLiteral("set Movie time format frames"));
    sendCommand(QStringLiteral("window Movie handle ") + QString::number(movieWindow.hWnd()));
    sendCommand(QStringLiteral("put Movie source"));
    QString reply;
    win::mciSendString(QStringLiteral("where Movie source"), reply);
    const double tppX = forms::TwipsPerPixel;
    const double tppY = forms::TwipsPerPixel;
    const QSize twips = movieTwips(movieSourceSize(reply.left(79)), tppX, tppY);
    movieWindow.setWidth(twips.width());
    movieWindow.setHeight(twips.height());

    if (enlarge || shrink) {
        QRect window(roundEven(movieWindow.Left()), roundEven(movieWindow.Top()),
                     roundEven(movieWindow.Width()), roundEven(movieWindow.Height()));
        if (shrink)
            window = shrinkMovie(window, show.room.width(), show.room.height());
        if (enlarge)
            window = enlargeMovie(window, show.room.width(), show.room.height());
        movieWindow.Move(window.left(), window.top(), window.width(), window.height());
        sendCommand(QStringLiteral("put Movie destination"));
    }
    const QSize placed(roundEven(movieWindow.Width()), roundEven(movieWindow.Height()));
    const QPoint where = placeMovie(position, show.room, placed, show.custom, tppX, tppY);
    movieWindow.Move(where.x(), where.y());

    sendCommand(QStringLiteral("realize Movie normal"));
    movieWindow.setVisible(true);
    forms::DoEvents();
    sendCommand(QStringLiteral("play Movie from 0"));
    forms::DoEvents();
    if (show.setLoopTimer)
        show.setLoopTimer(true);
    return true;
}

QSize movieSourceSize(const QString &reply)
{
    const QStringList parts = reply.trimmed().split(u' ');
    if (parts.size() < 4)
        return {0, 0};
    bool widthOk = false;
    bool heightOk = false;
    const int width = parts[2].toInt(&widthOk);
    const int height = parts.mid(3).join(u' ').toInt(&heightOk);
    if (!widthOk || !heightOk || width < 0 || height < 0)
        return {0, 0};
    return {width, height};
}

QSize movieTwips(QSize pixels, double twipsPerPixelX, double twipsPerPixelY)
{
    return {roundEven(pixels.width() * twipsPerPixelX),
            roundEven(pixels.height() * twipsPerPixelY)};
}

QRect shrinkMovie(const QRect &window, int roomWidth, int roomHeight)
{
    // A movie without a picture (a sound-only file, or no source rectangle) has no proportions
    // to keep: dividing by its zero height would stop the routine, so it is left as it is.
    if (window.width() <= 0 || window.height() <= 0)
        return window;
    const double ratio = double(window.width()) / double(window.height());
    QRect fitted = window;
    if (fitted.width() > roomWidth) {
        fitted.setWidth(roomWidth);
        fitted.setHeight(roundEven(roomWidth / ratio));
    }
    if (fitted.height() > roomHeight) {
        fitted.setHeight(roomHeight);
        fitted.setWidth(roundEven(roomHeight * ratio));
    }
    return fitted;
}

QRect enlargeMovie(const QRect &window, int roomWidth, int roomHeight)
{
    if (window.width() <= 0 || window.height() <= 0)
        return window;
    if (window.width() >= roomWidth || window.height() >= roomHeight)
        return window;
    const double ratio = double(window.width()) / double(window.height());
    const int heightAtRoomWidth = roundEven(roomWidth / ratio);
    if (heightAtRoomWidth <= roomHeight)
        return {0, 0, roomWidth, heightAtRoomWidth};
    return {0, 0, roundEven(roomHeight * ratio), roomHeight};
}

int halfOf(double difference)
{
    return roundEven(difference) / 2;
}

QPoint placeMovie(int position, QSize show, QSize movie, QPoint custom, double twipsPerPixelX,
                  double twipsPerPixelY)
{
    const int sw = show.width();
    const int sh = show.height();
    const int w = movie.width();
    const int h = movie.height();
    switch (position) {
    case 1:
        return {halfOf(sw - w), 0};
    case 2:
        return {halfOf(sw - w), sh - h};
    case 3:
        return {0, halfOf(sh - h)};
    case 4:
        return {sw - w, halfOf(sh - h)};
    case 5:
        return {0, 0};
    case 6:
        return {sw - w, 0};
    case 7:
        return {0, sh - h};
    case 8:
        return {sw - w, sh - h};
    case 10:
        return {roundEven(custom.x() * twipsPerPixelX), roundEven(custom.y() * twipsPerPixelY)};
    default:
        return {halfOf(sw - w), halfOf(sh - h)};
    }
}

} // namespace MainModule
