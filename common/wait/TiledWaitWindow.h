#pragma once

// What the please-wait window and the copy progress window share: a window of a fixed size
// with a caption and no close box (the window goes when its caller's work ends or is
// cancelled), its background tiled with the picture that picTile holds, centred on the screen
// when it is first shown.

#include <QWidget>

class QLabel;

class TiledWaitWindow : public QWidget
{
    Q_OBJECT

public:
    ~TiledWaitWindow() override;

    QLabel *picTile = nullptr; // hidden holder of the background tile

protected:
    // The inner size in twips.
    TiledWaitWindow(const QString &caption, int innerWidth, int innerHeight);

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // The window has been centred on its first showing.
    virtual void firstShown() {}

private:
    bool m_placed = false;
};
