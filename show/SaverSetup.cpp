#include "SaverSetup.h"

#include "Forms.h"
#include "MainModuleSaver.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

SaverSetup::SaverSetup()
{
    setObjectName(QStringLiteral("SaverSetup"));
    setWindowTitle(Caption);
    m_caption = platform::windowfinder::registerCaption(Caption);

    auto *layout = new QGridLayout(this);
    lblCurrentFile = new QLabel(this);
    lblCurrentFile->setObjectName(QStringLiteral("lblCurrentFile"));
    lblNameOnly = new QLabel(this);
    lblNameOnly->setObjectName(QStringLiteral("lblNameOnly"));
    ComboInterval = new QComboBox(this);
    ComboInterval->setObjectName(QStringLiteral("ComboInterval"));
    CmdOK = new QPushButton(QStringLiteral("OK"), this);
    CmdOK->setObjectName(QStringLiteral("CmdOK"));
    CmdOK->setDefault(true);
    CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));
    layout->addWidget(lblNameOnly, 0, 0, 1, 2);
    layout->addWidget(lblCurrentFile, 1, 0, 1, 2);
    layout->addWidget(ComboInterval, 2, 0, 1, 2);
    layout->addWidget(CmdOK, 3, 0);
    layout->addWidget(CmdCancel, 3, 1);

    connect(CmdOK, &QPushButton::clicked, this, &SaverSetup::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &SaverSetup::CmdCancel_Click);

    Form_Load();
}

SaverSetup::~SaverSetup() = default;

void SaverSetup::Form_Load()
{
    // Entry n - 1 stands for n seconds.
    ComboInterval->addItem(QStringLiteral("1 second"));
    for (int seconds = 2; seconds <= 60; ++seconds)
        ComboInterval->addItem(QString::number(seconds) + QStringLiteral(" seconds"));
}

void SaverSetup::CmdOK_Click()
{
    if (MainModule::GetScreenSaverName() != MainModule::OwnScreenSaverName)
        MainModule::MakeOwnScreenSaverCurrent();
    accept();
}

void SaverSetup::CmdCancel_Click()
{
    reject();
}
