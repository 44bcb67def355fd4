#pragma once

// The full-screen show window: one image shown alone (modal), or the loaded show played
// (modeless). Its caption is the one other programs look for: Pictavo_Pictavo_SS while it runs
// as the screen saver, Pictavo_Pictavo_FSV otherwise.
//
// This is the window's frame: it opens full screen, shows the image (or the show's first
// slide), closes on a key or a click, and ends the program after a command-line show when no
// main window is loaded. The slide timer, transitions, sounds and toolbar build on it.

#include "WindowFinder.h"

#include <QWidget>

class QLabel;
class QTimer;

class FullViewFrm : public QWidget
{
    Q_OBJECT

public:
    FullViewFrm();
    ~FullViewFrm() override;

    inline static const QString SaverCaption = QStringLiteral("Pictavo_Pictavo_SS");
    inline static const QString ViewCaption = QStringLiteral("Pictavo_Pictavo_FSV");

    QLabel *Image1 = nullptr;
    QTimer *SlideTimer = nullptr;
    QTimer *TimerMouse = nullptr;

    // Ends the running show: unloads the window unless the pointer says it is busy.
    void FormUnload();

    // The picture shown now (empty when it could not be read).
    QString shownFile() const { return m_shownFile; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void showPicture(const QString &windowsPath);

    platform::windowfinder::CaptionRegistration m_caption;
    QString m_shownFile;
    bool m_unloaded = false;
};
