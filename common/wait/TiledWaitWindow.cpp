/*
 * A small captioned window of fixed size, painted with a tiled picture. A hidden label holds the
 * picture for paintEvent(), and the first show event centers the window and then calls
 * firstShown().
 */
#include "TiledWaitWindow.h"

#include "MainModuleTexture.h"
#include "Twips.h"
#include "WindowPlace.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

TiledWaitWindow::TiledWaitWindow(const QString &caption, int innerWidth, int innerHeight)
{
    // CustomizeWindowHint drops the default title bar buttons, leaving just the caption.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(caption);
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));

    picTile = new QLabel(this);
    picTile->setObjectName(QStringLiteral("picTile"));
    picTile->hide();
}

TiledWaitWindow::~TiledWaitWindow() = default;

void TiledWaitWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    MainModule::paintTexture(painter, picTile->pixmap(), size());
}

void TiledWaitWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    // Set before firstShown(), so a show event raised from within it does not place the window
    // again.
    m_placed = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        forms::placeWindow(*this, screen->availableGeometry().center() - rect().center());
    firstShown();
}
