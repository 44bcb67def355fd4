/*
 * Pins down how Qt's keys, modifiers and mouse buttons turn into Windows virtual key codes and
 * into bit sums for Shift states and buttons. A key can be translated from its bare Qt value or
 * from a whole event. Only the event carries the keypad modifier, which tells a digit on the
 * number pad from the same digit on the main keys.
 */
#include "KitFixture.h"

#include "Keys.h"

#include <QKeyEvent>

using namespace forms;

namespace {

class KeysTest : public KitTest
{
};

TEST_F(KeysTest, QtKeysMapToWindowsVirtualKeys)
{
    // Several Qt keys share one code, since Qt names the shifted character and a virtual key names
    // the key itself: Comma and Less both give 188, and Exclam gives 49 like the 1 key. Keys
    // without a counterpart give 0.
    const std::pair<int, int> cases[] = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},         {Qt::Key_Backtab, 9},
        {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},      {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},        {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},     {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},      {Qt::Key_Home, 36},       {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},       {Qt::Key_Right, 39},      {Qt::Key_Down, 40},
        {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},     {Qt::Key_0, 48},
        {Qt::Key_9, 57},        {Qt::Key_A, 65},          {Qt::Key_Z, 90},
        {Qt::Key_F1, 112},      {Qt::Key_F10, 121},       {Qt::Key_F12, 123},
        {Qt::Key_Comma, 188},   {Qt::Key_Less, 188},      {Qt::Key_Exclam, 49},
        {Qt::Key_At, 50},       {Qt::Key_ParenRight, 48}, {Qt::Key_Question, 191},
        {Qt::Key_unknown, 0},   {Qt::Key_Dead_Acute, 0},
    };
    for (const auto &[qtKey, vk] : cases)
        EXPECT_EQ(virtualKey(qtKey), vk) << std::hex << qtKey;
}

TEST_F(KeysTest, KeyEventsKnowTheNumberPad)
{
    const QKeyEvent padOne(QEvent::KeyPress, Qt::Key_1, Qt::KeypadModifier);
    const QKeyEvent padPlus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier);
    const QKeyEvent padHome(QEvent::KeyPress, Qt::Key_Home, Qt::KeypadModifier);
    const QKeyEvent mainOne(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier);
    // The same Qt key gives 97 with the keypad modifier and 49 without it.
    EXPECT_EQ(virtualKey(padOne), 97);
    EXPECT_EQ(virtualKey(padPlus), 107);
    EXPECT_EQ(virtualKey(padHome), 36) << "the pad's Home with Num Lock off is Home";
    EXPECT_EQ(virtualKey(mainOne), 49);

    // Shift+1 reaches the handler as the 1 key with the Shift state: the "!" command.
    const QKeyEvent bang(QEvent::KeyPress, Qt::Key_Exclam, Qt::ShiftModifier, QStringLiteral("!"));
    EXPECT_EQ(virtualKey(bang), 49);
    EXPECT_EQ(shiftState(bang.modifiers()), vbShiftMask);
}

TEST_F(KeysTest, ShiftStateAndButtonsAreTheirSums)
{
    EXPECT_EQ(shiftState(Qt::NoModifier), 0);
    EXPECT_EQ(shiftState(Qt::ControlModifier), 2);
    // Shift counts 1 and Alt 4, hence 5.
    EXPECT_EQ(shiftState(Qt::AltModifier | Qt::ShiftModifier), 5);
    // Neither modifier has a bit in the sum, so they add nothing.
    EXPECT_EQ(shiftState(Qt::KeypadModifier | Qt::MetaModifier), 0);

    EXPECT_EQ(mouseButton(Qt::LeftButton), 1);
    EXPECT_EQ(mouseButton(Qt::RightButton), 2);
    EXPECT_EQ(mouseButton(Qt::MiddleButton), 4);
    EXPECT_EQ(mouseButton(Qt::BackButton), 0);
    EXPECT_EQ(mouseButtons(Qt::LeftButton | Qt::RightButton), 3);
}

} // namespace
