#pragma once

#include <SDL_rect.h>

class UIDialog;

// The game's message box: the "message" dialog, used for every confirmation and error report.

// Shows the "message" dialog with message and up to three buttons; a null label hides its button,
// and a button reports its action (null: none) when clicked, after the dialog has closed. A box
// that is showing is replaced. Does nothing before gUI exists. The strings are copied.
void ShowMessage(const char *message, const char *label1, const char *action1 = nullptr,
	const char *label2 = nullptr, const char *action2 = nullptr,
	const char *label3 = nullptr, const char *action3 = nullptr);
// Receives the answer to AskMessage once: yes when the second button closed the box.
typedef void (*MessageAnswer)(void *data, bool yes);
// Shows a question with two buttons (no action of their own); answer hears how the box closed, also
// when it was closed by Escape or replaced by another box (then no). Without gUI the answer is no
// at once.
void AskMessage(const char *message, const char *noLabel, const char *yesLabel, MessageAnswer answer, void *data);
// Moves the box that is showing up or down, as little as it must, so that it leaves the area (logical
// pixels) in view, and also the second area (null: none) where the screen leaves room for both;
// where the screen has no room for the first, it goes to the side with the most. Every box is
// shown centred again.
void KeepMessageClearOf(const SDL_Rect &area, const SDL_Rect *also = nullptr);
// The same for another dialog that is showing (null or hidden: nothing); it stays where this puts
// it until it is placed again.
void KeepDialogClearOf(UIDialog *dialog, const SDL_Rect &area, const SDL_Rect *also = nullptr);
// Closes the "message" dialog if it is showing.
void HideMessage();

// The message box is on the screen.
bool IsMessageShown();
