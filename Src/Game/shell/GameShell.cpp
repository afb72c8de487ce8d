#include "Game/shell/GameShell.h"

#include "Game/core/zkstring.h"

namespace {
bool s_keyboardScripted = false;
bool s_keyboardKeepsDefault = true;
ZkWChar s_keyboardText[kShellMessageLength];
int s_keyboardAnswer = 1;
} // namespace

void Keyboard_SetNextEntry(const ZkWChar* text, int answer)
{
    s_keyboardScripted = true;
    s_keyboardKeepsDefault = text == nullptr;
    s_keyboardText[0] = 0;
    if (text)
        ZkWString_CopyMax(s_keyboardText, text, kShellMessageLength - 1);
    s_keyboardText[kShellMessageLength - 1] = 0;
    s_keyboardAnswer = answer;
}

// Without a keyboard on the screen the user confirms the default text,
// unless an entry was scripted; a scripted text keeps only allowed
// characters, at most maxLength of them.
int Keyboard_RunModal(ZkWChar* buffer, int maxLength, int, const ZkWChar*, const ZkWChar* allowed)
{
    if (!buffer)
        return 0;
    if (!s_keyboardScripted)
        return 1;
    s_keyboardScripted = false;
    if (s_keyboardAnswer == 1 && !s_keyboardKeepsDefault) {
        int n = 0;
        for (int i = 0; s_keyboardText[i] && n < maxLength; ++i)
            if (!allowed || ZkWString_FindFirstChar(allowed, s_keyboardText[i]))
                buffer[n++] = s_keyboardText[i];
        buffer[n] = 0;
    }
    return s_keyboardAnswer;
}
