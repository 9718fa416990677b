// Message boxes: caption, text, an icon and OK or Yes/No, run modally over their owner.
#pragma once
#include <string>
#include "platform/types.h"

enum : unsigned { PF_MB_OK = 0, PF_MB_YESNO = 4, PF_MB_EXCLAMATION = 0x30 };
enum { PF_ID_OK = 1, PF_ID_CANCEL = 2, PF_ID_YES = 6, PF_ID_NO = 7 };

// Runs a nested loop (timers keep arriving) until the box is answered; returns PF_ID_*.
int pf_message_box(pf_window owner, const std::string& text, const std::string& caption, unsigned flags);
