/*
 * Builds the dialog in code and carries the language choice between ModuleLang and a list box. The
 * constructor creates and connects the controls, then fills the list from ModuleLang's arrays, so
 * these have to be loaded before the dialog is made. Row 0 is the built-in default and row n is
 * entry n - 1; loading adds one to SelectedLanguage and selecting takes it off again. Cancel and
 * Escape share one path through forms::unload, which Select also takes once the choice is saved.
 */
#include "frmLanguage.h"

#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "MainModuleWeb.h"
#include "ModuleHelp.h"
#include "ModuleLang.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QPushButton>

namespace {

constexpr int programIcon = 101;

// The design's inner size, in twips.
constexpr int innerWidth = 7140;
constexpr int innerHeight = 4350;

// In twips, like the inner size. The right edge falls at 5160 + 1860 = 7020, which leaves 120 of
// the 7140 width as a margin, the same as on the left of the list.
QRect buttonAt(int top)
{
    return {5160, top, 1860, 375};
}

} // namespace

frmLanguage::frmLanguage()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Select Language"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    forms::label(*this, nullptr, QStringLiteral("Current Language:"), {120, 150, 1860, 255});
    lblLang = forms::label(*this, "lblLang", QString(), {2040, 105, 4980, 315});
    lblLang->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    forms::label(*this, nullptr, QStringLiteral("Installed Language Files:"),
                 {120, 600, 2400, 255});
    forms::label(*this, nullptr, QStringLiteral("Filename:"), {3000, 600, 1200, 255});
    ListLang = forms::listBox(*this, "ListLang", {120, 870, 4800, 3300});

    CmdSelect = forms::button(*this, "CmdSelect", QStringLiteral("&Select"), buttonAt(870),
                              QStringLiteral("Use the selected language."));
    CmdSelect->setDefault(true);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), buttonAt(1320),
                              QStringLiteral("Don't change current language."));
    CmdAddLanguage =
        forms::button(*this, "CmdAddLanguage", QStringLiteral("Add Language..."), buttonAt(1890),
                      QStringLiteral("Install an additional language."));
    CmdRemove =
        forms::button(*this, "CmdRemove", QStringLiteral("Remove Language"), buttonAt(2340));
    CmdCheckWeb =
        forms::button(*this, "CmdCheckWeb", QStringLiteral("Check Web Site"), buttonAt(2910));
    CmdHelp = forms::button(*this, "CmdHelp", QStringLiteral("&Help"), buttonAt(3795),
                            QStringLiteral("Click here for help."));

    connect(CmdSelect, &QPushButton::clicked, this, &frmLanguage::CmdSelect_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmLanguage::CmdCancel_Click);
    connect(CmdAddLanguage, &QPushButton::clicked, this, &frmLanguage::CmdAddLanguage_Click);
    connect(CmdRemove, &QPushButton::clicked, this, &frmLanguage::CmdRemove_Click);
    connect(CmdCheckWeb, &QPushButton::clicked, this, &frmLanguage::CmdCheckWeb_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmLanguage::CmdHelp_Click);
    connect(ListLang, &forms::ListBox::DblClick, this, &frmLanguage::ListLang_DblClick);

    // Has to come last: it writes to ListLang and lblLang, which are null until created above.
    Form_Load();
}

frmLanguage::~frmLanguage() = default;

QString frmLanguage::defaultEntry()
{
    return QStringLiteral("English        *Default*      - PICTAVO.EXE");
}

void frmLanguage::Form_Load()
{
    // Must be added first, since the row arithmetic here and in CmdSelect_Click counts on the
    // default being row 0.
    ListLang->addItem(defaultEntry());
    for (int entry = 0; entry < ModuleLang::LanguageCount; ++entry) {
        ListLang->addItem(ModuleLang::LanguageNames[entry] + u' ' +
                          ModuleLang::LanguageFiles[entry]);
    }
    // The default, -1, becomes row 0 and entry 2 becomes row 3. With three entries the list has
    // four rows, so rows 1 to 3 are taken as they are and any other value shows the default. Only
    // the display falls back; SelectedLanguage keeps its value.
    const int selected = ModuleLang::SelectedLanguage + 1;
    if (selected <= 0 || selected >= ListLang->listCount()) {
        ListLang->setListIndex(0);
        lblLang->setText(defaultEntry());
    } else {
        ListLang->setListIndex(selected);
        lblLang->setText(ListLang->list(selected));
    }
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

void frmLanguage::CmdSelect_Click()
{
    // Tested before the pointer or the selection changes, so a click that comes while the program
    // is busy does nothing.
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const int index = ListLang->listIndex();
    // Without a selected row the dialog stays open and the stored choice is unchanged, so the
    // normal pointer has to be put back here.
    if (index == -1 || ListLang->listCount() == 0) {
        forms::MsgBox(QStringLiteral("Select a file from the installed languages and then try "
                                     "again..."),
                      forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Row 0 gives -1 and row 3 gives entry 2. This is set before the save, which reads it.
    // SaveLanguageList reports its own failures and returns nothing, so the dialog closes either
    // way and the choice holds in memory.
    ModuleLang::SelectedLanguage = qint16(index - 1);
    ModuleLang::SaveLanguageList();
    forms::unload(*this);
}

void frmLanguage::CmdCancel_Click()
{
    forms::unload(*this);
}

void frmLanguage::CmdAddLanguage_Click()
{
    forms::MsgBox(QStringLiteral("Not done..."), forms::vbInformation);
}

void frmLanguage::CmdRemove_Click()
{
    forms::MsgBox(QStringLiteral("Not done..."), forms::vbInformation);
}

void frmLanguage::CmdCheckWeb_Click()
{
    MainModule::CheckForLanguages(win::HWND(winId()));
}

void frmLanguage::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}

void frmLanguage::ListLang_DblClick()
{
    CmdSelect_Click();
}

// The base version would end the dialog without passing through forms::unload.
void frmLanguage::reject()
{
    CmdCancel_Click();
}

void frmLanguage::Form_Unload()
{
    // The main window puts the normal pointer back once the dialog has returned.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
}

// QDialog's own handler is not called: it would call reject(), which leads back to forms::unload
// while the window is already closing.
void frmLanguage::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
