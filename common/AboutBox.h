#pragma once

// The About box of the suite's small programs: a light grey fixed dialog of 5655 x 2970 twips
// that names the program in bold dark blue, shows its picture at the top right, the product's
// web address, the version line (also its tool tip) and, across the whole bottom edge, a button
// that is both the default and the cancel button. A click on the box or on a label, Enter and
// Escape close it. Closing shows the hourglass and lets pending events run; the command that
// opened the box puts the normal pointer back.
//
// Each program's AboutFrm derives from it and gives its own design: texts, pictures, places.

#include <QDialog>
#include <QIcon>
#include <QPixmap>
#include <QRect>

class QPushButton;

namespace forms {
class Label;
}

class AboutBox : public QDialog
{
    Q_OBJECT

public:
    // Which clicks on the box itself close it, besides those on its labels and button.
    enum class Closing {
        // Any button released anywhere a control leaves the click to the box; every label
        // closes it too.
        AnyClick,
        // Only the left button, on the bare background; a click on the version caption
        // (lblVersionMsg2) does nothing.
        LeftClickOffCaption,
    };

    struct Design
    {
        QString title{};          // after "About " in the caption, and in lblVersionMsg
        QString version{};        // lblVersion and its tool tip
        QString site{};           // lblPictavoSite: the product's web address as plain text
        QString versionCaption{}; // lblVersionMsg2 above the version line; none when empty
        QIcon windowIcon{};       // the box's own icon; a null one leaves the program's
        QPixmap picture{};        // Picture1
        bool pictureOnWhite = false;
        // The labels' places in twips (left, top, width, height).
        QRect titleAt{};
        QRect siteAt{};
        QRect versionCaptionAt{};
        QRect versionAt{};
        int buttonHeight = 405; // in twips
        bool titleWraps = false;
        bool versionBold = false;
        Closing closing = Closing::AnyClick;
    };

    explicit AboutBox(const Design &design);
    ~AboutBox() override;

    // "3.1.82 - November 2000": the version as plain decimal numbers and the release month.
    static QString versionLine(int major, int minor, int revision);

    forms::Label *lblVersionMsg = nullptr;
    forms::Label *Picture1 = nullptr;
    forms::Label *lblPictavoSite = nullptr;
    forms::Label *lblVersionMsg2 = nullptr; // only in a design with a version caption
    forms::Label *lblVersion = nullptr;
    QPushButton *CmdOK = nullptr;

    void Form_Click();
    void CmdOK_Click();

public Q_SLOTS:
    // Escape closes the box, as its button does.
    void reject() override;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load(const Design &design);
    void Form_Unload();

    Closing m_closing;
};
