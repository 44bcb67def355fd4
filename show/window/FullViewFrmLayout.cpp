// The show window's layout: the slide's background colour and texture, and a still picture
// loaded at the size it is shown, fitted and placed.

#include "FullViewFrm.h"

#include "MainModuleState.h"
#include "MainModuleTexture.h"
#include "ModuleSlides.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "PicturePrefetch.h"
#include "Pointer.h"
#include "SlideLayout.h"
#include "Timer.h"
#include "Transitions.h"
#include "Twips.h"

#include <QLabel>
#include <QPalette>

namespace {

long windowsColour(QRgb colour)
{
    return long(qRed(colour)) | (long(qGreen(colour)) << 8) | (long(qBlue(colour)) << 16);
}

} // namespace

QPoint FullViewFrm::twips(QPoint pixels) const
{
    return pixels * forms::TwipsPerPixel;
}

void FullViewFrm::setBackground(qint16 colourCode, qint32 custom)
{
    const QRgb buttonFace = palette().color(QPalette::Button).rgb();
    const long colour =
        windowsColour(SlideLayout::backgroundColour(colourCode, custom, buttonFace));
    // A new colour erases what the window holds, the tiled texture too: the texture is then
    // tiled again, and an unchanged colour is left alone so that a shared texture stays.
    if (picBackground->BackColor() != colour) {
        picBackground->setBackColor(colour);
        CurrentTexture.clear();
    }
    picTranDest->setBackColor(colour);
}

bool FullViewFrm::tile(const QString &texture)
{
    MainModule::TextureOptions options;
    options.slideShowMode = MainModule::SlideShowMode;
    options.slideIgnoreError = ModuleSlides::Options.SlideIgnoreError;
    TimerMouse->setEnabled(false);
    const bool ended = MainModule::TileTexture(*picBackground, *picTile, texture, options);
    if (m_activated && !MainModule::ScreenSaverMode)
        TimerMouse->setEnabled(true);
    return ended;
}

void FullViewFrm::slideTexture(const QString &texture)
{
    // A texture shared by consecutive slides is tiled once, and one that failed to load is not
    // tried again while it stays the same.
    if (texture.isEmpty()) {
        if (!CurrentTexture.isEmpty())
            picBackground->setPicture(QImage());
        CurrentTexture.clear();
        return;
    }
    // A texture whose load the program's end stopped is no failure: it is tiled on the next
    // slide that wants it.
    if (texture.toUpper() != CurrentTexture && !tile(texture)) {
        CurrentTexture.clear();
        return;
    }
    CurrentTexture = texture.toUpper();
}

bool FullViewFrm::takePrefetchedPicture(const QString &windowsPath, bool shrink, bool enlarge)
{
    const std::optional<platform::pictures::Thumbnail> ahead = PicturePrefetch::take(windowsPath);
    if (!ahead || ahead->picture.isNull())
        return false;
    // The picture decoded ahead was fitted to the screen; it stands in for the decode here
    // only when that is exactly what would be shown (shrunk to this size, or whole).
    const QSize stored = ahead->sourceSize;
    const QSize shown = SlideLayout::fittedSize(stored, windowSize(), shrink, enlarge);
    const bool shrunk = shown.width() < stored.width() || shown.height() < stored.height();
    if (ahead->picture.size() != (shrunk ? shown : stored))
        return false;
    showPicture(ahead->picture, shown, windowsPath);
    return true;
}

void FullViewFrm::showPicture(const QImage &picture, QSize shown, const QString &windowsPath)
{
    Image1->setStretch(true);
    Image1->setPicture(picture);
    const QPoint size = twips(QPoint(shown.width(), shown.height()));
    Image1->Move(Image1->Left(), Image1->Top(), size.x(), size.y());
    m_shownFile = windowsPath;
}

bool FullViewFrm::loadPicture(const QString &windowsPath, bool shrink, bool enlarge)
{
    m_shownFile.clear();
    if (takePrefetchedPicture(windowsPath, shrink, enlarge))
        return true;
    QByteArray bytes;
    rt::Error error;
    error.number = platform::pictures::readFile(windowsPath, bytes);
    QImage picture;
    QSize shown;
    if (!error.failed()) {
        // A photo is decoded once, at the size it is shown: a 12-megapixel JPEG shrunk to the
        // screen is scaled while it is decoded, never held whole.
        bool outOfMemory = false;
        const QSize stored = platform::pictures::shownSize(bytes);
        if (stored.isValid()) {
            shown = SlideLayout::fittedSize(stored, windowSize(), shrink, enlarge);
            picture = shown.width() < stored.width() || shown.height() < stored.height()
                          ? platform::pictures::decodeScaled(bytes, shown, &outOfMemory)
                          : platform::pictures::decode(bytes, &outOfMemory);
        } else {
            picture = platform::pictures::decode(bytes, &outOfMemory);
            if (!picture.isNull())
                shown = SlideLayout::fittedSize(picture.size(), windowSize(), shrink, enlarge);
        }
        if (picture.isNull())
            error.number = outOfMemory ? rt::errOutOfMemory : rt::errInvalidPicture;
    }
    if (error.failed()) {
        LoadFailed = true;
        LoadErrorText = error.description();
        return false;
    }
    // The scaled decode may land a pixel off the fitted size; one smooth scale here keeps the
    // painting a plain copy.
    if (picture.size() != shown && picture.width() >= shown.width() &&
        picture.height() >= shown.height())
        picture = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    showPicture(picture, shown, windowsPath);
    return true;
}

void FullViewFrm::placePicture(qint16 placement, QPoint custom)
{
    const QPoint at = SlideLayout::place(placement, windowSize(), Image1->size(), custom);
    const QPoint corner = twips(at);
    Image1->Move(corner.x(), corner.y());
}

void FullViewFrm::placeGif(qint16 placement, QPoint custom)
{
    Gif89a1->adjustSize();
    const QPoint at = SlideLayout::place(placement, windowSize(), Gif89a1->size(), custom);
    Gif89a1->move(at);
}

bool FullViewFrm::runTransition(qint16 number)
{
    picTranSource->resize(Image1->size());
    picTranSource->setPicture(Image1->Picture().scaled(Image1->size()));
    picTranDest->setToolTip(Image1->toolTip());
    picTranDest->setGeometry(Image1->geometry());
    picTranDest->setVisible(true);
    picTranDest->raise();
    Transitions::AbortTransition = false;
    Transitions::TransitionSpeed = ModuleSlides::Options.TransitionSpeed;
    Transitions::ShowTransition(number, *picTranSource, *picTranDest);
    return !Transitions::AbortTransition;
}

void FullViewFrm::reveal()
{
    forms::DoEvents();
    Image1->setVisible(true);
    picTranDest->setVisible(false);
    forms::DoEvents();
}
