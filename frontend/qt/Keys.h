#pragma once
// Qt keys as the Windows virtual-key codes the windows' code compares against, with the
// German layout the windows were written for: a key is named by the German key cap that
// produces the character (Ü 186, + 187, # 191, Ö 192, ß 219, Ä 222, < > 226), whatever
// layout the user runs.
#include <QString>
#include <Qt>

namespace qtfe {

// The virtual-key code for a Qt key (0: none). `text` helps with keys Qt does not name.
int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

// The KeyAscii a key press gives (0: no KeyPress): the typed character in Windows-1252,
// control characters for Ctrl+letter, Enter, Backspace, Escape and Tab.
int KeyAscii(int virtualKey, Qt::KeyboardModifiers modifiers, const QString& text);

// A menu shortcut (virtual key and Shift bits) as a menu shows it ("Ctrl+S").
QString ShortcutText(int virtualKey, int shift);

} // namespace qtfe
