/*
 * Converts between Qt key combinations and stored 16-bit shortcut values through one mapping used
 * both ways: letters and digits keep their code, F1 to F24 map onto a run starting at 0x70, and
 * every other key goes through kKeys.
 */
#include "editor/options/synshortcut.h"

#include <Qt>

#include <utility>

namespace {

// Keys whose virtual-key code is not their character code.
constexpr std::pair<int, int> kKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09},      {Qt::Key_Return, 0x0D},    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Escape, 0x1B},    {Qt::Key_Space, 0x20},    {Qt::Key_PageUp, 0x21},    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},       {Qt::Key_Home, 0x24},     {Qt::Key_Left, 0x25},      {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},     {Qt::Key_Down, 0x28},     {Qt::Key_Insert, 0x2D},    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Asterisk, 0x6A},  {Qt::Key_Plus, 0x6B},     {Qt::Key_Minus, 0x6D},     {Qt::Key_Slash, 0x6F},
    {Qt::Key_Semicolon, 0xBA}, {Qt::Key_Equal, 0xBB},    {Qt::Key_Comma, 0xBC},     {Qt::Key_Period, 0xBE},
    {Qt::Key_QuoteLeft, 0xC0}, {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE},
};

} // namespace

int QtKeyToShortCut(int qtKey)
{
    // The modifiers are stripped to get the bare key and added back at the end as bits; e.g.
    // Ctrl+F5: F5 gives 0x70 + 4 = 0x74, then Ctrl makes 0x4074.
    const int key = qtKey & ~int(Qt::KeyboardModifierMask);
    int vk = 0;
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        vk = key;
    else if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        vk = 0x70 + (key - Qt::Key_F1);
    else {
        for (const auto &[q, v] : kKeys) {
            if (q == key) {
                vk = v;
                break;
            }
        }
    }
    if (vk == 0)
        return 0;
    if (qtKey & Qt::SHIFT)
        vk |= 0x2000;
    if (qtKey & Qt::CTRL)
        vk |= 0x4000;
    if (qtKey & Qt::ALT)
        vk |= 0x8000;
    return vk;
}

int ShortCutToQtKey(int shortCut)
{
    const int vk = shortCut & 0xFF;
    int key = 0;
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        key = vk;
    else if (vk >= 0x70 && vk <= 0x87)
        key = Qt::Key_F1 + (vk - 0x70);
    else {
        // The first entry with the value wins, so 0x0D, shared by Return and Enter, always comes
        // back as Key_Return.
        for (const auto &[q, v] : kKeys) {
            if (v == vk) {
                key = q;
                break;
            }
        }
    }
    // A value with any of the bits in 0x1F00 set has no Qt form and gives 0, even when its low
    // byte names a key.
    if (key == 0 || (shortCut & 0x1F00) != 0)
        return 0;
    if (shortCut & 0x2000)
        key |= Qt::SHIFT;
    if (shortCut & 0x4000)
        key |= Qt::CTRL;
    if (shortCut & 0x8000)
        key |= Qt::ALT;
    return key;
}
