#pragma once

// The picture box and the image control, the two picture controls of the programs' windows,
// and the runtime's SavePicture.
//
// A PictureBox is a Canvas (PictureBoxCanvas.h) on a control: persistent drawing, background
// picture, graphics methods, scale and device context, plus a border, auto-sizing to its
// picture, and the runtime's mouse, key, resize, paint and change events. An ImageControl only
// shows a picture, at its own size or stretched to the control.
//
// Left, Top, Width and Height are in the container's scale: the scale of the picture box or
// window canvas the control sits on, twips on any other window. Width and Height include the
// border. Setting them through these calls raises Resize at once, also while the control is
// hidden (a hidden control that Qt resizes directly reports it when it is shown).

#include "PictureBoxCanvas.h"
#include "RuntimeError.h"

#include <QFrame>
#include <QImage>
#include <QString>
#include <QWidget>

namespace forms {

// BorderStyle values.
enum BorderStyleConstants : int { vbBSNone = 0, vbFixedSingle = 1 };

// The position and size calls that both picture controls share, in the container's scale.
class PlacedControl
{
public:
    virtual ~PlacedControl() = default;
    PlacedControl(const PlacedControl &) = delete;
    PlacedControl &operator=(const PlacedControl &) = delete;

    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void setLeft(double left);
    void setTop(double top);
    void setWidth(double width);
    void setHeight(double height);
    void Move(double left, double top);
    void Move(double left, double top, double width, double height);

protected:
    explicit PlacedControl(QWidget &control) : m_control(control) {}
    // The program has set the size through these calls.
    virtual void sizeSet() {}

private:
    QWidget &m_control;
};

namespace detail {

// Tells a click from a press: a click is the release of the left or right button pressed on
// the control and let go over it, and the second press of a double click makes none.
class ClickTracker
{
public:
    void press(Qt::MouseButton button);
    // Whether the release completes a click.
    bool release(Qt::MouseButton button, bool overControl);
    // Whether the double click is one that raises DblClick.
    bool doubleClick(Qt::MouseButton button);

private:
    bool m_pressed = false;
    bool m_doubleClicked = false;
};

} // namespace detail

class PictureBox : public QFrame, public Canvas, public PlacedControl
{
    Q_OBJECT

public:
    explicit PictureBox(QWidget *parent = nullptr);

    // No border, or the sunken 3D border of two pixels.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

    // With AutoSize the box takes the size of each picture put into it (border added).
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

Q_SIGNALS:
    // Mouse events: the button (vbLeftButton ...; for MouseMove the sum of the buttons held),
    // the shift state and the position in the box's own scale.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    void DblClick();
    // The virtual key code (Keys.h) and the shift state; KeyPress gives the character code.
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    void KeyPress(int keyAscii);
    // The size changed.
    void Resize();
    // The screen of a box without persistent drawing was painted afresh: draw it again.
    void Paint();
    // The picture was replaced.
    void Change();

protected:
    void pictureArriving() override;
    void pictureChanged() override;
    void paintRequested() override;
    void sizeSet() override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void reportResize();
    void fitToPicture();
    // Takes the picture's size (border added); false without a picture.
    bool resizeToPicture();

    int m_borderStyle = vbFixedSingle;
    bool m_autoSize = false;
    // The box takes a new picture's size before its surface is cleared to the picture; the
    // program hears of the new size afterwards, as before the picture was set.
    bool m_sizingToPicture = false;
    detail::ClickTracker m_click;
    QSize m_reportedSize;
};

class ImageControl : public QWidget, public PlacedControl
{
    Q_OBJECT

public:
    explicit ImageControl(QWidget *parent = nullptr);

    // Without Stretch the control takes the size of each picture put into it; with Stretch
    // the picture is drawn to the control's size.
    QImage Picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool on);
    // No border, or a one-pixel border.
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int style);

Q_SIGNALS:
    // Positions are in the container's scale.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void fitToPicture();

    QImage m_picture;
    bool m_stretch = false;
    int m_borderStyle = vbBSNone;
    detail::ClickTracker m_click;
};

} // namespace forms

namespace rt {

// Writes a picture (a picture box's Image or Picture) as a Windows bitmap file, replacing the
// file there. Errors: errInvalidPicture for an empty picture, errPathNotFound for a path on no
// drive or in a missing folder, errPathFileAccess for a read-only file or a folder, and the
// runtime's errors for a denied or full disk; the old file is then left whole.
Error SavePicture(const QImage &picture, const QString &windowsPath);

} // namespace rt
