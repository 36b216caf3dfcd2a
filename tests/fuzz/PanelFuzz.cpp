// Feeds arbitrary bytes to the panel reader as a panel file ("UI/fuzz.xml") of the game's own UI,
// so that whatever delegate it names is attached. Whatever loads is shown, drawn, clicked, typed
// at, hidden and deleted.

#include "tests/fuzz/FuzzFiles.h"
#include "tests/fuzz/FuzzUI.h"

#include "game/ui/SumletUI.h"
#include "screenlib/UIPanel.h"

#include <SDL.h>

static void Offer(const SDL_Event &event)
{
	gUI->HandleEvent(event);
}

static void Click(int x, int y)
{
	SDL_Event event;
	SDL_zero(event);
	event.type = SDL_MOUSEBUTTONDOWN;
	event.button.button = SDL_BUTTON_LEFT;
	event.button.x = x;
	event.button.y = y;
	Offer(event);
	event.type = SDL_MOUSEBUTTONUP;
	Offer(event);
}

static void Press(SDL_Keycode key)
{
	SDL_Event event;
	SDL_zero(event);
	event.type = SDL_KEYDOWN;
	event.key.keysym.sym = key;
	Offer(event);
	event.type = SDL_KEYUP;
	Offer(event);
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
	MountFuzzFileSystem();
	StartFuzzUI();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
	WriteFuzzFile("UI/fuzz.xml", data, size);
	UIPanel *panel = gUI->GetPanel("fuzz", true);
	if (!panel) {
		return 0;
	}
	gUI->ShowPanel(panel);
	gUI->Draw(true);
	for (int y = 0; y < 768; y += 96) {
		for (int x = 0; x < 1024; x += 128) {
			Click(x + 64, y + 48);
		}
	}
	Press(SDLK_RETURN);
	Press(SDLK_ESCAPE);
	Press(SDLK_a);
	gUI->Poll();
	gUI->Draw(true);
	// Clicks and reports may have shown other panels (a message, a dialog): all are hidden, which
	// runs their done callbacks, then go, as at shutdown.
	for (int i = 0; i < 100 && gUI->GetCurrentPanel(); ++i) {
		gUI->HidePanel(gUI->GetCurrentPanel());
	}
	gUI->DeleteAllPanels();
	return 0;
}
