#pragma once

#include <string>

// One explanation of a tutorial, from a Data element of "Game/tutorial.xml".
class TutorialStep
{
public:
	// title may be null (the step has none); text is the element's text (null: empty).
	TutorialStep(const char *title, const char *text, bool replay);

	// Null when the step has no title.
	const char *GetTitle() const { return hasTitle ? title.c_str() : nullptr; }
	const char *GetText() const { return text.c_str(); }
	// Reaching the step lays the next recorded move.
	bool IsReplay() const { return replay; }

	// The value of a history attribute: null (absent) and exactly "false" do not replay, any
	// other text (the empty text too) does.
	static bool ReadReplay(const char *history);

private:
	std::string title;
	bool hasTitle;
	std::string text;
	bool replay;
};
