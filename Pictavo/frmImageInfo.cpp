#include "frmImageInfo.h"

#include "ResPictures.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

QLabel *makeLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // File names are shown as they are, never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QCheckBox *makeCheck(QWidget *parent, const char *name, const QString &caption)
{
    auto *check = new QCheckBox(caption, parent);
    check->setObjectName(QString::fromLatin1(name));
    // The attributes are shown, not changed, here.
    check->setEnabled(false);
    return check;
}

} // namespace

frmImageInfo::frmImageInfo(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Image Information"));
    setWindowIcon(ResPictures::windowIcon(101));

    lblFilename = makeLabel(this, "lblFilename");
    QFont bold = lblFilename->font();
    bold.setBold(true);
    lblFilename->setFont(bold);
    lblLocation = makeLabel(this, "lblLocation");
    lblSize = makeLabel(this, "lblSize");
    lblFormat = makeLabel(this, "lblFormat");
    lblType = makeLabel(this, "lblType");
    lblMSDOS = makeLabel(this, "lblMSDOS");
    lblCreated = makeLabel(this, "lblCreated");
    lblModified = makeLabel(this, "lblModified");
    lblAccessed = makeLabel(this, "lblAccessed");

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(32, 32);
    Image1->setPixmap(rt::LoadResPicture(101, rt::vbResIcon));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(32, 32));
    Image2->hide();

    CheckArchive = makeCheck(this, "CheckArchive", QStringLiteral("&Archive"));
    CheckReadOnly = makeCheck(this, "CheckReadOnly", QStringLiteral("&Read-only"));
    CheckHidden = makeCheck(this, "CheckHidden", QStringLiteral("&Hidden"));

    FrameComments = new QGroupBox(this);
    FrameComments->setObjectName(QStringLiteral("FrameComments"));

    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setDefault(true);
    connect(CmdOK, &QPushButton::clicked, this, &frmImageInfo::CmdOK_Click);

    auto *heading = new QGridLayout;
    heading->addWidget(Image1, 0, 0, 2, 1);
    heading->addWidget(lblFilename, 0, 1);
    heading->addWidget(lblFormat, 1, 1);
    heading->setColumnStretch(1, 1);

    auto *data = new QFormLayout;
    data->addRow(QStringLiteral("Type:"), lblType);
    data->addRow(QStringLiteral("Location:"), lblLocation);
    data->addRow(QStringLiteral("Size:"), lblSize);
    data->addRow(QStringLiteral("MS-DOS name:"), lblMSDOS);
    data->addRow(QStringLiteral("Created:"), lblCreated);
    data->addRow(QStringLiteral("Modified:"), lblModified);
    data->addRow(QStringLiteral("Accessed:"), lblAccessed);

    auto *attributes = new QHBoxLayout;
    attributes->addWidget(CheckReadOnly);
    attributes->addWidget(CheckHidden);
    attributes->addWidget(CheckArchive);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOK);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(data);
    layout->addLayout(attributes);
    layout->addWidget(FrameComments);
    layout->addLayout(buttons);
}

QString frmImageInfo::filePath() const
{
    return lblLocation->text() + FrameComments->title();
}

void frmImageInfo::CmdOK_Click()
{
    accept();
}
