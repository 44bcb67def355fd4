#include "frmDescription.h"

#include "Forms.h"
#include "ModuleSlides.h"
#include "SlideLoadFrm.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QPushButton *addButton(QWidget &parent, const char *name, const QString &caption, int left)
{
    auto *button = new QPushButton(caption, &parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    forms::moveInTwips(*button, left, 2280, 1215, 375);
    return button;
}

} // namespace

frmDescription::frmDescription()
{
    setObjectName(QStringLiteral("frmDescription"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Slide Description"));
    setFixedSize(forms::pixelsFromTwips(6000), forms::pixelsFromTwips(2800));

    lblFilename = new QLabel(this);
    lblFilename->setObjectName(QStringLiteral("lblFilename"));
    forms::moveInTwips(*lblFilename, 120, 120, 5760, 255);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    forms::moveInTwips(*Text1, 120, 450, 5760, 1710);
    // The show file has no escape for a double quote, so the key is refused where it is typed.
    Text1->installEventFilter(this);

    CmdOK = addButton(*this, "CmdOK", QStringLiteral("OK"), 3360);
    CmdCancel = addButton(*this, "CmdCancel", QStringLiteral("Cancel"), 4665);
    connect(CmdOK, &QPushButton::clicked, this, &frmDescription::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmDescription::CmdCancel_Click);

    Form_Load();
}

void frmDescription::Form_Load()
{
    const int count = std::min<int>(ModuleSlides::slideEnd(), ModuleSlides::MaxSlides);
    int index = 0;
    if (SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find())
        index = std::max(editor->ListView->currentRow(), 0);
    m_index = index < count ? index : -1;
    if (m_index < 0) {
        Text1->setEnabled(false);
        CmdOK->setEnabled(false);
        return;
    }
    lblFilename->setText(ModuleSlides::SlideFile[size_t(m_index)]);
    Text1->setPlainText(ModuleSlides::SlideDescription[size_t(m_index)]);
}

void frmDescription::CmdOK_Click()
{
    if (m_index >= 0) {
        const QString text = Text1->toPlainText().left(ModuleSlides::DescriptionLimit);
        QString &stored = ModuleSlides::SlideDescription[size_t(m_index)];
        if (text != stored) {
            stored = text;
            ModuleSlides::ShowModified = true;
        }
    }
    accept();
}

void frmDescription::CmdCancel_Click()
{
    reject();
}

bool frmDescription::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->text() == QStringLiteral("\""))
        return true;
    return QDialog::eventFilter(watched, event);
}
