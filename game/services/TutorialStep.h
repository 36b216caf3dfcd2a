#pragma once

#include <string>

// What a step of a tutorial of plays asks of the player, from the attributes of its Data element:
// the position it starts from (setup, commands of the tutorial script, TutorialScript.h), what
// the play must do (goal, PracticeGoal.h), what is added to a refusal (hint) and to the points of
// a right play (success).
struct PracticeTask
{
	std::string setup;
	std::string goal;
	std::string hint;
	std::string success;
};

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
	// The player lays the tiles of this step, from a position of its own.
	bool IsPractice() const { return !task.setup.empty(); }
	const PracticeTask &GetTask() const { return task; }
	void SetTask(const PracticeTask &value) { task = value; }

	// The value of a history attribute: null (absent) and exactly "false" do not replay, any
	// other text (the empty text too) does.
	static bool ReadReplay(const char *history);

private:
	std::string title;
	bool hasTitle;
	std::string text;
	bool replay;
	PracticeTask task;
};
