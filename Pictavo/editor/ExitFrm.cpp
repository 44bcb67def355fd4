/*
 * Builds a small fixed-size dialog and turns whichever way the user leaves it into one value in
 * MainModule::DialogResult. The four buttons and reject() go through answer(), which stores the
 * value and then unloads the window; on closing, Form_Unload() reads that same value to decide
 * whether the check box counts. The order matters: Form_Load() presets Cancel, a button may
 * replace it, and unloading comes last.
 */
#include "ExitFrm.h"

#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIOSettings.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPushButton>

namespace {

constexpr int promptIcon = 101;
constexpr int innerWidth = 5895;
constexpr int innerHeight = 2205;
// The three prompt switches with prompting off and neither update nor exit on close.
const QString NoPrompt = QStringLiteral("100");

} // namespace

ExitFrm::ExitFrm()
{
    setObjectName(QStringLiteral("ExitFrm"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    picBorder = forms::label(*this, "picBorder", QString(), {120, 120, 5655, 855});
    picBorder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblMsg = forms::label(*this, "lblMsg", QString(), {240, 180, 5415, 735});
    lblMsg->setAlignment(Qt::AlignCenter);
    CheckNoPrompt = forms::checkBox(*this, "CheckNoPrompt",
                                    QStringLiteral("D&on't prompt to save changes next time."),
                                    {240, 1080, 5415, 255});
    CheckNoPrompt->setToolTip(QStringLiteral("Press \"F1\" for help on this option."));
    const auto button = [this](const char *name, const char *caption, int left,
                               const char *toolTip) {
        return forms::button(*this, name, QString::fromUtf8(caption), {left, 1560, 1335, 435},
                             QString::fromUtf8(toolTip));
    };
    CmdExit = button("CmdExit", "&Exit!", 120, "Exit Pictavo and discard changes.");
    CmdCancel = button("CmdCancel", "&Cancel", 1560, "Don't close the Slide Show Editor yet.");
    CmdDiscard = button("CmdDiscard", "&Discard", 3000,
                        "Discard all changes and return to main viewing window.");
    CmdSave = button("CmdSave", "&Save", 4440, "Save changes to the current slide show first.");
    CmdSave->setDefault(true);
    setTabOrder(CmdSave, CheckNoPrompt);
    setTabOrder(CheckNoPrompt, CmdExit);
    setTabOrder(CmdExit, CmdCancel);
    setTabOrder(CmdCancel, CmdDiscard);

    connect(CmdSave, &QPushButton::clicked, this, &ExitFrm::CmdSave_Click);
    connect(CmdExit, &QPushButton::clicked, this, &ExitFrm::CmdExit_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &ExitFrm::CmdCancel_Click);
    connect(CmdDiscard, &QPushButton::clicked, this, &ExitFrm::CmdDiscard_Click);

    Form_Load();
}

ExitFrm::~ExitFrm() = default;

void ExitFrm::Form_Load()
{
    setWindowIcon(ResPictures::windowIcon(promptIcon));
    setWindowTitle(QStringLiteral("Pictavo - [Changes Made]"));
    lblMsg->setText(QStringLiteral("The current slide show has changed.\r\n"
                                   "Do you want to save your changes?"));
    // Cancel is the answer until a button says otherwise, so the close box, which reaches
    // closeEvent() without passing through answer(), counts as Cancel too.
    MainModule::DialogResult = Cancel;
    forms::setMousePointer(forms::vbDefault);
    CmdSave->setFocus();
}

// The value is stored before unloading because Form_Unload() tests it; the other way round it
// would still see the preset Cancel and drop the check box choice.
void ExitFrm::answer(Answer value)
{
    MainModule::DialogResult = value;
    forms::unload(*this);
}

void ExitFrm::CmdSave_Click()
{
    answer(Save);
}

void ExitFrm::CmdExit_Click()
{
    answer(Exit);
}

void ExitFrm::CmdCancel_Click()
{
    answer(Cancel);
}

void ExitFrm::CmdDiscard_Click()
{
    answer(Discard);
}

// Qt calls this for the Escape key; sending it through CmdCancel_Click() gives it the same answer
// and the same unloading as the button.
void ExitFrm::reject()
{
    CmdCancel_Click();
}

void ExitFrm::closeEvent(QCloseEvent *event)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    Form_Unload();
    event->accept();
}

void ExitFrm::Form_Unload()
{
    // exchange() returns the old flag while setting it, so the first call gets false and goes on,
    // and a repeat gets true and leaves. A repeat is possible because DoEvents() can deliver
    // another close event while this one is being handled.
    if (std::exchange(m_unloaded, true))
        return;
    if (!CheckNoPrompt->isChecked() || MainModule::DialogResult == Cancel)
        return;
    MainModule::PromptSavePXS = NoPrompt;
    ModuleIO::SaveSlideShowOptions();
    forms::DoEvents();
}
