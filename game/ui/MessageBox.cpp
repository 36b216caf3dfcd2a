#include "game/ui/MessageBox.h"

#include "game/ui/SumletUI.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIElement.h"

#include <SDL.h>

namespace {

// What the box shows, owned by the dialog while it is shown.
struct MessageRecord
{
	enum { BUTTON_COUNT = 3 };

	char *message;
	char *labels[BUTTON_COUNT];
	char *actions[BUTTON_COUNT];
	MessageAnswer answer;
	void *answerData;
};

char *Copy(const char *text)
{
	return text ? SDL_strdup(text) : nullptr;
}

void SetUpMessage(void *data, UIDialog *dialog)
{
	const MessageRecord *record = static_cast<const MessageRecord *>(data);
	UIElement *message = dialog->GetElement<UIElement>("message");
	if (message) {
		message->SetText(record->message);
	}
	// A long text makes the box taller, never shorter than the file makes it: below the text a
	// gap, then the buttons with their margin, as the file lays them out.
	static const UIDialog *sized = nullptr;
	static int fileHeight = 0;
	if (dialog != sized) {
		// The box's first showing: it is still as the file made it.
		sized = dialog;
		fileHeight = dialog->Height();
	}
	const int kBelowText = 16 + 38 + 26;
	const int needed = message ? message->Y() - dialog->Y() + message->Height() + kBelowText : 0;
	dialog->SetSize(dialog->Width(), SDL_max(fileHeight, needed));
	for (int i = 0; i < MessageRecord::BUTTON_COUNT; ++i) {
		char name[] = "button1";
		name[6] = (char)('1' + i);
		UIElement *button = dialog->GetElement<UIElement>(name);
		if (!button) {
			continue;
		}
		if (record->labels[i]) {
			button->SetText(record->labels[i]);
			button->Show();
		} else {
			button->Hide();
		}
		button->SetAction(record->actions[i]);
	}
}

void FreeMessage(void *data, UIDialog *dialog, int status)
{
	MessageRecord *record = static_cast<MessageRecord *>(data);
	SDL_free(record->message);
	for (int i = 0; i < MessageRecord::BUTTON_COUNT; ++i) {
		SDL_free(record->labels[i]);
		SDL_free(record->actions[i]);
	}
	// Taken out before the record is deleted. The answer is called last, so that a new box it
	// opens keeps its own callbacks.
	const MessageAnswer answer = record->answer;
	void *answerData = record->answerData;
	delete record;
	// Showing the dialog some other way must not reach the freed record.
	if (dialog) {
		dialog->SetInitCallback(nullptr, nullptr);
		dialog->SetDoneCallback(nullptr, nullptr);
	}
	if (answer) {
		answer(answerData, status == 2);
	}
}

UIDialog *GetMessageDialog()
{
	return gUI ? gUI->GetPanel<UIDialog>("message", true) : nullptr;
}

}

static void ShowRecord(MessageRecord *record)
{
	UIDialog *dialog = GetMessageDialog();
	if (!dialog) {
		FreeMessage(record, nullptr, 0);
		return;
	}
	gUI->HidePanel(dialog);
	// A box moved clear of something earlier comes back to the middle.
	dialog->SetAnchor(dialog->GetAnchorFrom(), dialog->GetAnchorTo(), dialog->GetAnchor(), 0, 0);
	dialog->SetInitCallback(SetUpMessage, record);
	dialog->SetDoneCallback(FreeMessage, record);
	gUI->ShowPanel(dialog);
}

void ShowMessage(const char *message, const char *label1, const char *action1,
	const char *label2, const char *action2, const char *label3, const char *action3)
{
	ShowRecord(new MessageRecord{ Copy(message),
		{ Copy(label1), Copy(label2), Copy(label3) },
		{ Copy(action1), Copy(action2), Copy(action3) }, nullptr, nullptr });
}

void AskMessage(const char *message, const char *noLabel, const char *yesLabel, MessageAnswer answer, void *data)
{
	ShowRecord(new MessageRecord{ Copy(message), { Copy(noLabel), Copy(yesLabel), nullptr },
		{ nullptr, nullptr, nullptr }, answer, data });
}

void HideMessage()
{
	UIDialog *dialog = GetMessageDialog();
	if (dialog) {
		gUI->HidePanel(dialog);
	}
}

void KeepMessageClearOf(const SDL_Rect &area, const SDL_Rect *also)
{
	KeepDialogClearOf(GetMessageDialog(), area, also);
}

namespace {

const int kClearMargin = 12;

bool Covers(const UIDialog &dialog, int top, const SDL_Rect &area)
{
	return top < area.y + area.h + kClearMargin && top + dialog.Height() + kClearMargin > area.y &&
		dialog.X() < area.x + area.w && dialog.X() + dialog.Width() > area.x;
}

// The offset from the centred top, nearest to it, at which the dialog is on the screen and covers
// none of the areas: it stays, or goes just below or just above one of them. False when there is none.
bool FindClearOffset(const UIDialog &dialog, int centredTop, const SDL_Rect *areas, int count, int *offset)
{
	bool found = false;
	for (int i = -1; i < 2 * count; ++i) {
		const SDL_Rect &area = areas[i < 0 ? 0 : i / 2];
		const int candidate = i < 0 ? 0 :
			i % 2 == 0 ? area.y + area.h + kClearMargin - centredTop :
			area.y - kClearMargin - dialog.Height() - centredTop;
		const int top = centredTop + candidate;
		bool clear = top >= 0 && top + dialog.Height() <= gUI->Height();
		for (int j = 0; j < count && clear; ++j) {
			clear = !Covers(dialog, top, areas[j]);
		}
		if (clear && (!found || SDL_abs(candidate) < SDL_abs(*offset))) {
			*offset = candidate;
			found = true;
		}
	}
	return found;
}

}

void KeepDialogClearOf(UIDialog *dialog, const SDL_Rect &area, const SDL_Rect *also)
{
	if (!gUI || !dialog || !gUI->IsPanelShown(dialog)) {
		return;
	}
	const int centredTop = dialog->Y() - dialog->GetAnchorOffsetY();
	const SDL_Rect areas[2] = { area, also ? *also : area };
	int offset = 0;
	if (!(also && FindClearOffset(*dialog, centredTop, areas, 2, &offset)) &&
		!FindClearOffset(*dialog, centredTop, areas, 1, &offset)) {
		// No room on either side of the area: against the edge of the larger one.
		const int roomAbove = area.y - kClearMargin;
		const int roomBelow = gUI->Height() - (area.y + area.h + kClearMargin);
		offset = roomAbove > roomBelow ? -centredTop : gUI->Height() - dialog->Height() - centredTop;
	}
	dialog->SetAnchor(dialog->GetAnchorFrom(), dialog->GetAnchorTo(), dialog->GetAnchor(), dialog->GetAnchorOffsetX(), offset);
}

bool IsMessageShown()
{
	UIDialog *dialog = gUI ? gUI->GetPanel<UIDialog>("message", false) : nullptr;
	return dialog && gUI->IsPanelShown(dialog);
}
