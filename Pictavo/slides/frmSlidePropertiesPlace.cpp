// The slide properties dialog's position box and colour choice: the nine cells of the
// miniature screen, the position list with the custom X and Y fields, the six fixed colours,
// the custom colour with its swatch, and the file name label.

#include "frmSlideProperties.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBoxGdi.h"
#include "ResPictures.h"
#include "TabControl.h"
#include "Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace {

constexpr int customPositionPicture = 117;
constexpr int colourPicture = 118;

struct Cell
{
    const char *name;
    const char *tip;
    int column;
    int row;
};

// By position number: the centre, the four edges, the four corners.
constexpr Cell cellTable[9] = {
    {"lblCenter", "Center Screen", 1, 1},
    {"lblTop", "Top", 1, 0},
    {"lblBottom", "Bottom", 1, 2},
    {"lblLeft", "Left", 0, 1},
    {"lblRight", "Right", 2, 1},
    {"lblTopLeft", "Top-Left", 0, 0},
    {"lblTopRight", "Top-Right", 2, 0},
    {"lblBottomLeft", "Bottom-Left", 0, 2},
    {"lblBottomRight", "Bottom-Right", 2, 2},
};

// Corner cells are 600 twips, the middle column and row 615, inside a 30-twip margin.
constexpr int cellStart[3] = {30, 630, 1245};
// Position 4, the right edge, has column 2 and row 1: it starts at 1245 across and 630 down and
// measures 600 by 615. Each later start is the previous start plus the previous size (30 + 600 =
// 630, 630 + 615 = 1245), so the two tables must change together.
constexpr int cellSize[3] = {600, 615, 600};

// The index in this list is the number stored in SlidePosition. The first nine entries follow
// cellTable, so an entry's index is also its cell; the last two, 9 and 10, have no cell.
// Reordering the texts would change the meaning of stored numbers.
const QStringList positionTexts = {
    QStringLiteral("<Center Screen>"), QStringLiteral("Top"),
    QStringLiteral("Bottom"),          QStringLiteral("Left"),
    QStringLiteral("Right"),           QStringLiteral("Top-Left"),
    QStringLiteral("Top-Right"),       QStringLiteral("Bottom-Left"),
    QStringLiteral("Bottom-Right"),    QStringLiteral("<Random>"),
    QStringLiteral("<Custom>"),
};

struct ColourOption
{
    const char *name;
    const char *caption;
    long color;
};

// The row number is the index stored in SlideColorIndex. Colours have red in the lowest byte, so
// 0x400000 is blue and 0x000040 is red. vbButtonFace is a system colour's number rather than a
// mixed colour and has to go through forms::qColor before it is drawn.
const ColourOption colourTable[6] = {
    {"Option1", "B&lack", 0x000000},
    {"Option2", "&White", 0xFFFFFF},
    {"Option3", "S&ystem", forms::vbButtonFace},
    {"Option4", "Da&rk Blue", 0x400000},
    {"Option5", "&Dark Red", 0x000040},
    {"Option6", "Dar&k Brown", 0x404040},
};

// Starts from the widget's own palette so that its other colours stay. Without autoFillBackground
// a plain child widget would not fill itself with the Window colour.
void paint(QWidget &widget, long color)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, forms::qColor(color));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

long frmSlideProperties::optionColor(int index)
{
    return index >= 0 && index < 6 ? colourTable[index].color : 0;
}

void frmSlideProperties::buildPositionPage()
{
    QWidget &page = *SSTab1->page(0);
    QLabel *label1 = forms::label(
        page, "Label1",
        QStringLiteral("Click inside the box to select a location to display this slide:"),
        {240, 120, 6400, 255});
    label1->installEventFilter(this);

    Picture1 = new QFrame(&page);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Box);
    // The box stands for the screen: dark, with the nine places raised on it.
    paint(*Picture1, 0x404040);
    forms::moveInTwips(*Picture1, 240, 480, 1965, 1980);
    // Qt reports mouse moves without a pressed button only when tracking is on; the hover mark
    // depends on it here and on the cells.
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);
    for (int n = 0; n < 9; ++n) {
        const Cell &cell = cellTable[n];
        forms::Label *label = forms::label(*Picture1, cell.name, QString(),
                                           {cellStart[cell.column], cellStart[cell.row],
                                            cellSize[cell.column], cellSize[cell.row]});
        label->setToolTip(QString::fromLatin1(cell.tip));
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        label->setCursor(frmSlideProperties::clickPointer());
        label->setMouseTracking(true);
        label->installEventFilter(this);
        connect(label, &forms::Label::Click, this, [this, n] { cell_Click(n); });
        cells[size_t(n)] = label;
    }

    QLabel *label2 = forms::label(page, "Label2", QStringLiteral("C&urrent slide location:"),
                                  {2400, 480, 3000, 255});
    label2->installEventFilter(this);
    ComboPos = new QComboBox(&page);
    ComboPos->setObjectName(QStringLiteral("ComboPos"));
    ComboPos->setToolTip(QStringLiteral("Click here to select image position."));
    ComboPos->addItems(positionTexts);
    forms::moveInTwips(*ComboPos, 2400, 750, 2640, 315);
    label2->setBuddy(ComboPos);
    CmdXY = forms::button(page, "CmdXY", QString(), {5160, 735, 495, 345},
                          QStringLiteral("Enter a custom location."));
    FolderDialogKit::setButtonPicture(*CmdXY, customPositionPicture, "transform-move",
                                      QStringLiteral("XY"));

    lblX = forms::label(page, "lblX", QStringLiteral("X:"), {2400, 1275, 255, 255});
    txtX = new QLineEdit(QStringLiteral("0"), &page);
    txtX->setObjectName(QStringLiteral("txtX"));
    forms::moveInTwips(*txtX, 2700, 1230, 735, 315);
    lblY = forms::label(page, "lblY", QStringLiteral("Y:"), {3600, 1275, 255, 255});
    txtY = new QLineEdit(QStringLiteral("0"), &page);
    txtY->setObjectName(QStringLiteral("txtY"));
    forms::moveInTwips(*txtY, 3900, 1230, 735, 315);
    lblXYMsg = forms::label(page, "lblXYMsg",
                            QStringLiteral("Enter distance from top-left corner of the screen."),
                            {2400, 1680, 4400, 255});
    // Digits only, four at most: a screen distance is never negative.
    static const QRegularExpression digits(QStringLiteral("[0-9]{0,4}"));
    // Four digits reach 9999 at most, which fits the qint16 that SlideX and SlideY hold. The
    // pattern also accepts an empty field. The field is the validator's parent and deletes it.
    for (QLineEdit *field : {txtX, txtY}) {
        field->setMaxLength(4);
        field->setValidator(new QRegularExpressionValidator(digits, field));
        field->installEventFilter(this);
    }
    for (QWidget *control : std::initializer_list<QWidget *>{lblX, lblY, txtX, txtY, lblXYMsg})
        control->setVisible(false);

    const auto at = [&page](const char *name, const QString &caption, int left,
                            const QString &tip) {
        return forms::button(page, name, caption, {left, 2760, 1500, 375}, tip);
    };
    CmdCenterAll = at("CmdCenterAll", QStringLiteral("Center &All"), 240,
                      QStringLiteral("Show all slides in the center of the screen."));
    CmdRandomAll = at("CmdRandomAll", QStringLiteral("&Random"), 1860,
                      QStringLiteral("Set all slides to random setting."));
    CmdRandomize = at("CmdRandomize", QStringLiteral("Randomi&ze"), 3480,
                      QStringLiteral("Pick a random location for all slides."));
    CmdSetAllPos = at("CmdSetAllPos", QStringLiteral("S&et All"), 5100,
                      QStringLiteral("Set all slides to the currently selected location."));

    // The user's choice runs the routine; the program runs it where it sets the list itself.
    connect(ComboPos, &QComboBox::activated, this, [this] { ComboPos_Click(); });
    connect(CmdXY, &QPushButton::clicked, this, &frmSlideProperties::CmdXY_Click);
    connect(CmdCenterAll, &QPushButton::clicked, this, &frmSlideProperties::CmdCenterAll_Click);
    connect(CmdRandomAll, &QPushButton::clicked, this, &frmSlideProperties::CmdRandomAll_Click);
    connect(CmdRandomize, &QPushButton::clicked, this, &frmSlideProperties::CmdRandomize_Click);
    connect(CmdSetAllPos, &QPushButton::clicked, this, &frmSlideProperties::CmdSetAllPos_Click);
}

// Builds page 3. The seven radio buttons share one parent frame, so Qt unchecks the others when
// one is checked; chosenColourIndex relies on that.
void frmSlideProperties::buildColourPage()
{
    QWidget &page = *SSTab1->page(3);
    QGroupBox *frame = new QGroupBox(QStringLiteral("Background color:"), &page);
    frame->setObjectName(QStringLiteral("Frame1"));
    forms::moveInTwips(*frame, 240, 120, 3600, 2760);
    for (int index = 0; index < 6; ++index) {
        QRadioButton *option =
            new QRadioButton(QString::fromLatin1(colourTable[index].caption), frame);
        option->setObjectName(QString::fromLatin1(colourTable[index].name));
        forms::moveInTwips(*option, 240, 330 + index * 330, 3200, 285);
        // toggled fires for the button that loses the check as well as for the one that gains it,
        // so off is ignored. It also fires when code checks a button, and selectColourIndex uses
        // that to update the swatch.
        connect(option, &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                option_Click(index);
        });
        colourOptions[size_t(index)] = option;
    }
    OptionCustomColor = new QRadioButton(QStringLiteral("&Use a custom background color."), frame);
    OptionCustomColor->setObjectName(QStringLiteral("OptionCustomColor"));
    forms::moveInTwips(*OptionCustomColor, 240, 330 + 6 * 330, 3300, 285);
    connect(OptionCustomColor, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OptionCustomColor_Click();
    });

    lblColor = forms::label(page, "lblColor", QString(), {4080, 240, 1455, 1455});
    lblColor->setFrameShape(QFrame::Box);
    lblColor->setToolTip(QStringLiteral("Select a color to preview it here."));
    lblColor->setCursor(frmSlideProperties::clickPointer());
    lblColor->installEventFilter(this);
    CmdBackground = forms::button(page, "CmdBackground", QString(), {5640, 240, 495, 435},
                                  QStringLiteral("Click here to select a background color."));
    FolderDialogKit::setButtonPicture(*CmdBackground, colourPicture, "color-select",
                                      QStringLiteral("..."));
    CmdSetAllColors =
        forms::button(page, "CmdSetAllColors", QStringLiteral("Set &All"), {4080, 1920, 2055, 375},
                      QStringLiteral("Set all slides to the selected color."));
    CmdColorDefault = forms::button(
        page, "CmdColorDefault", QStringLiteral("Us&e Default"), {4080, 2400, 2055, 375},
        QStringLiteral("Use default color from preferences for all slides."));
    CommonDialog1 = new forms::CommonDialog(this);
    CommonDialog1->setObjectName(QStringLiteral("CommonDialog1"));

    connect(CmdBackground, &QPushButton::clicked, this, &frmSlideProperties::CmdBackground_Click);
    connect(CmdSetAllColors, &QPushButton::clicked, this,
            &frmSlideProperties::CmdSetAllColors_Click);
    connect(CmdColorDefault, &QPushButton::clicked, this,
            &frmSlideProperties::CmdColorDefault_Click);
}

// Watches the widgets that the page builders register. The cases handled here return false, so the
// widget still gets the event itself.
bool frmSlideProperties::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A cell is hovered when the move reaches its own label; a move over any other watched widget
    // ends the hover, so no leave event is needed.
    if (type == QEvent::MouseMove) {
        for (int n = 0; n < 9; ++n)
            if (watched == cells[size_t(n)]) {
                cell_MouseMove(n);
                return false;
            }
        // The box's margin, the frame, the two labels and the tabs clear the hover mark.
        Picture1_MouseMove();
        return false;
    }
    if (watched == lblColor && type == QEvent::MouseButtonRelease) {
        CmdBackground_Click();
        return false;
    }
    // The old number is selected on entry, so that typed digits replace it; a field with four
    // digits already in it would take no more.
    if ((watched == txtX || watched == txtY) && type == QEvent::FocusIn) {
        static_cast<QLineEdit *>(watched)->selectAll();
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// Gives the cell to highlight as selected, or -1 for random (9), custom (10) and an empty
// selection, which have no cell.
int frmSlideProperties::markedCell() const
{
    const int index = ComboPos->currentIndex();
    return index >= 0 && index < 9 ? index : -1;
}

// Repaints the nine cells from the list's selection and the hovered cell. The selected colour is
// tested first and wins: with position 2 selected and cell 2 hovered, the cell keeps the title bar
// colour and m_hovered goes back to -1. A hovered value of -1 paints no cell white.
void frmSlideProperties::paintCells(int hovered)
{
    m_hovered = hovered;
    const int marked = markedCell();
    for (int n = 0; n < 9; ++n) {
        const long color = n == marked    ? forms::vbActiveTitleBar
                           : n == hovered ? 0xFFFFFF
                                          : forms::vbButtonFace;
        paint(*cells[size_t(n)], color);
    }
    if (hovered == marked)
        m_hovered = -1;
}

void frmSlideProperties::cell_MouseMove(int position)
{
    paintCells(position);
}

void frmSlideProperties::Picture1_MouseMove()
{
    paintCells(-1);
}

void frmSlideProperties::cell_Click(int position)
{
    // Choosing the position already shown changes nothing.
    if (ComboPos->currentIndex() == position)
        return;
    // activated is raised by the user's choice alone, so the routine is run here by hand. The list
    // has to be set first, as ComboPos_Click reads the position from it.
    ComboPos->setCurrentIndex(position);
    ComboPos_Click();
}

void frmSlideProperties::ComboPos_Click()
{
    Picture1_MouseMove();
    const bool custom = ComboPos->currentIndex() == CustomPosition;
    for (QWidget *control : std::initializer_list<QWidget *>{lblX, lblY, txtX, txtY, lblXYMsg})
        control->setVisible(custom);
    if (custom) {
        txtX->selectAll();
        txtY->selectAll();
        txtX->setFocus();
    }
}

// Calls ComboPos_Click even when the custom position is already selected, so that the button still
// puts the focus in txtX.
void frmSlideProperties::CmdXY_Click()
{
    if (ComboPos->currentIndex() != CustomPosition)
        ComboPos->setCurrentIndex(CustomPosition);
    ComboPos_Click();
}

// m_swatch keeps the number as given, a system colour included, while the label shows the colour
// it resolves to. Code that needs the chosen colour reads m_swatch, not the label.
void frmSlideProperties::setSwatch(long color)
{
    m_swatch = color;
    paint(*lblColor, color);
}

void frmSlideProperties::option_Click(int index)
{
    setSwatch(optionColor(index));
}

// Replaces the swatch with the current slide's stored colour, so a colour picked but not yet
// stored would be lost here; CmdBackground_Click blocks this call for that reason.
void frmSlideProperties::OptionCustomColor_Click()
{
    setSwatch(ModuleSlides::SlideColor[size_t(CurrentSlide)]);
}

// CustomColorIndex is the fallback: it is returned when none of the six fixed options is checked,
// whether or not the custom option is.
int frmSlideProperties::chosenColourIndex() const
{
    for (int index = 0; index < 6; ++index)
        if (colourOptions[size_t(index)]->isChecked())
            return index;
    return CustomColorIndex;
}

// A checked button set to checked again raises no toggled, so a fixed index that is already chosen
// leaves the swatch as it was. An index outside 0 to 5 selects the custom option.
void frmSlideProperties::selectColourIndex(int index)
{
    if (index >= 0 && index < 6) {
        colourOptions[size_t(index)]->setChecked(true);
        return;
    }
    // Through Option6, so the custom option's routine runs also when it was chosen already.
    colourOptions[5]->setChecked(true);
    // Trace with the custom option already on: Option6 takes the check and paints the swatch
    // 0x404040, then this line raises toggled and the swatch gets the slide's own colour.
    OptionCustomColor->setChecked(true);
}

// Lets the user pick a colour, starting from the swatch's, and makes it the custom choice. The
// result goes to the swatch and to PreviewBackRGB, which is also the colour used by
// CmdColorDefault_Click and stored next to a fixed colour by CmdSetAllColors_Click. The per-slide
// arrays are not written here.
void frmSlideProperties::CmdBackground_Click()
{
    CommonDialog1->setFlags(forms::cdlCCRGBInit | forms::cdlCCHelpButton);
    CommonDialog1->setHelpContext(ColorHelpContextID);
    CommonDialog1->setHelpCommand(forms::cdlHelpContext);
    CommonDialog1->setColor(m_swatch);
    CommonDialog1->ShowColor();
    long chosen = CommonDialog1->Color();
    // A system colour (the "System" option's button face, kept when the dialog is cancelled)
    // becomes the colour it is now: the show draws a custom colour as plain red, green and
    // blue, where the system colour's number would read as a near black.
    if (chosen & 0x80000000L) {
        // If the button face is currently 240, 240, 240, the number becomes 0xF0F0F0.
        const QColor now = forms::qColor(chosen);
        chosen = forms::RGB(now.red(), now.green(), now.blue());
    }
    setSwatch(chosen);
    MainModule::PreviewBackRGB = qint32(m_swatch);
    // Choosing the option here keeps the chosen colour in the swatch.
    const QSignalBlocker quiet(OptionCustomColor);
    OptionCustomColor->setChecked(true);
}

void frmSlideProperties::lblFilename_Click()
{
    forms::MsgBox(FrameDesc->title() + MainModule::CrLf2 + lblFilename->text(),
                  forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
}
