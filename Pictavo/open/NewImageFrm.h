#pragma once

// The New Image dialog: makes a blank image of a size in pixels the user types, filled with a
// background colour the user picks and, when asked, with the clipboard's picture copied onto
// its centre. The image becomes the main window's current image, held in Untitled.BMP in the
// temporary folder (in the program folder when the temporary one is read-only), so that the
// main window counts it as unsaved from then on.
//
// The main window's New Image command (runNewImageCommand) opens it modally. The dialog hands
// nothing back: its effects are the main window's picture and state, the file, and the
// program-wide NewImageX, NewImageY, BackColorRGB, NewGetsClipboard and CurrentImageFile.
// The clipboard is read once, when the dialog loads.

#include <QDialog>
#include <QImage>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class CommonDialog;
class Label;
} // namespace forms

class NewImageFrm : public QDialog
{
    Q_OBJECT

public:
    NewImageFrm();
    ~NewImageFrm() override;

    // F1's page; the dialog has no Help button.
    static constexpr int HelpContextID = 560;

    // The sizes a new image may have, in pixels, and the default for a refused size.
    static constexpr int MinSize = 4;
    static constexpr int MaxSize = 10000;
    static constexpr int DefaultWidth = 640;
    static constexpr int DefaultHeight = 480;
    // The colour dialog's help topic.
    static constexpr int ColorHelpContext = 960;

    QGroupBox *Frame1 = nullptr;
    QLabel *Image2 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtWidth = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label3 = nullptr;
    QLineEdit *txtHeight = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblColors = nullptr;
    forms::Label *Picture1 = nullptr; // the colour swatch
    QPushButton *CmdBackground = nullptr;
    QLabel *Image1 = nullptr;
    QCheckBox *CheckPaste = nullptr;
    QPushButton *CmdCancel = nullptr;
    QPushButton *CmdOK = nullptr;
    forms::CommonDialog *CommonDialog1 = nullptr;

    void CmdOK_Click();
    void CmdCancel_Click();
    void CmdBackground_Click();
    void Picture1_Click();
    void CheckPaste_MouseUp();

    // The colour swatch's colour, as BackColorRGB holds colours (red in the low byte).
    long swatchColor() const;

    // lblColors' text for the display's bits per pixel.
    static QString colourDepthText(int bitsPerPixel);
    // A width by height canvas of the colour, with `picture` (when not null) copied onto its
    // centre pixel for pixel: cropped equally on both sides along an axis where it is larger,
    // background on both sides where it is smaller. Odd differences split rounding half to
    // even. A null image when the canvas cannot be made.
    static QImage composeCanvas(int width, int height, long rgb, const QImage &picture);
    // Where the new image is kept: Untitled.BMP in the temporary folder, or in the program
    // folder when the temporary folder's one exists and is read-only.
    static QString untitledPath();

    // The main window's New Image command: nothing while busy; asks before replacing an
    // unsaved image, then shows the dialog modally without the window's always-on-top state.
    static void runNewImageCommand();

public Q_SLOTS:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void setSwatchColor(long rgb);
    // Selects a box's whole text and gives it the focus.
    static void focusAll(QLineEdit &box);
    // Asks whether to use the default size; false (with the box focused) on No.
    bool useDefaultSize(const QString &problem, QLineEdit &box);
    // Builds, saves and shows the new image.
    void create(int width, int height);

    // The clipboard's picture as the dialog loaded it (the hidden ImageHold box of the design).
    QImage m_clipboardPicture;
    long m_swatch = 0;
};
