#include "game/ui/MessageBox.h"

#include "game/ui/SumletUI.h"
#include "screenlib/UIDialog.h"
#include "screenlib/UIElement.h"

namespace {

// What the box shows, owned by the dialog while it is shown.
struct MessageRecord
{
	enum { BUTTON_COUNT = 3 };

	char *message;
	char *labels[BUTTON_COUNT];
	char *actions[BUTTON_COUNT];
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
	(void)status;
	MessageRecord *record = static_cast<MessageRecord *>(data);
	SDL_free(record->message);
	for (int i = 0; i < MessageRecord::BUTTON_COUNT; ++i) {
		SDL_free(record->labels[i]);
		SDL_free(record->actions[i]);
	}
	delete record;
	// Showing the dialog some other way must not reach the freed record.
	dialog->SetInitCallback(nullptr, nullptr);
	dialog->SetDoneCallback(nullptr, nullptr);
}

UIDialog *GetMessageDialog()
{
	return gUI ? gUI->GetPanel<UIDialog>("message", true) : nullptr;
}

}

void ShowMessage(const char *message, const char *label1, const char *action1,
	const char *label2, const char *action2, const char *label3, const char *action3)
{
	UIDialog *dialog = GetMessageDialog();
	if (!dialog) {
		return;
	}
	gUI->HidePanel(dialog);

	MessageRecord *record = new MessageRecord{ Copy(message),
		{ Copy(label1), Copy(label2), Copy(label3) },
		{ Copy(action1), Copy(action2), Copy(action3) } };
	dialog->SetInitCallback(SetUpMessage, record);
	dialog->SetDoneCallback(FreeMessage, record);
	gUI->ShowPanel(dialog);
}

void HideMessage()
{
	UIDialog *dialog = GetMessageDialog();
	if (dialog) {
		gUI->HidePanel(dialog);
	}
}
