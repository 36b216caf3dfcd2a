/*
 * Copies a step's title and text into its own strings, keeping a null title distinct from an empty
 * one.
 */
#include "game/services/TutorialStep.h"

#include <SDL.h>

TutorialStep::TutorialStep(const char *title, const char *text, bool replay)
	: title(title ? title : ""), hasTitle(title != nullptr), text(text ? text : ""), replay(replay)
{
}

bool TutorialStep::ReadReplay(const char *history)
{
	return history && SDL_strcmp(history, "false") != 0;
}
