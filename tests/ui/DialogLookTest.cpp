/*
 * Draws dialogs and their controls through the real UI and checks single pixels of the result.
 * Each fixture writes its own XML, and for the dialogs a plain background image, before it starts
 * the UI; the tests then show a panel, draw frames and read colours at positions worked out from
 * the layout. The growing animation advances by frames drawn, so those tests count their DrawFrame
 * calls exactly.
 */
#include "tests/ui/GameUITest.h"

#include "game/ui/SumletDialog.h"
#include "screenlib/UIElementCheckbox.h"
#include "screenlib/UIElementEditbox.h"
#include "screenlib/UIElementRadioButton.h"

#include <cmath>

namespace {

// Plain, distinct colours, so that a pixel tells which part was drawn there. Where nothing is
// drawn the tests expect 0.
const Uint32 kBackground = 0x3366CC;
const Uint32 kRed = 0xFF0000;
const Uint32 kBlue = 0x0000FF;
const Uint32 kGreen = 0x00FF00;
const Uint32 kWhite = 0xFFFFFF;

// The ease-out curve solved independently: bisection for the s where x(s) = t.
float EaseOutByBisection(float t)
{
	// One coordinate of a cubic Bezier curve from 0 to 1, with p1 and p2 as its inner control
	// values.
	auto bezier = [](double s, double p1, double p2) {
		return 3 * (1 - s) * (1 - s) * s * p1 + 3 * (1 - s) * s * s * p2 + s * s * s;
	};
	double low = 0, high = 1;
	// x(s) rises all the way from 0 to 1, so halving the interval closes in on the one s that
	// gives t. For t = 0.5, s is about 0.626.
	for (int i = 0; i < 60; ++i) {
		double mid = (low + high) / 2;
		(bezier(mid, 0.0, 0.58) < t ? low : high) = mid;
	}
	// The same s put into the y coordinate, whose control values are 0 and 1: for t = 0.5 the
	// result is about 0.685.
	return (float)bezier(low, 0.0, 1.0);
}

class DialogLookTest : public GameUITest
{
protected:
	void SetUp() override
	{
		GameUITest::SetUp();
		WriteBMP("Images_t/dialog_background.bmp", 30, 30, kBackground);
		// A 200 x 100 dialog in the middle of the screen, (412, 334) to (612, 434), with a red
		// square in its middle.
		const char *dialog =
			"<Dialog %s><size w='200' h='100'/><elements>"
			"<Rectangle fill='true'><size w='10' h='10'/><color r='255' g='0' b='0'/></Rectangle>"
			"</elements></Dialog>";
		char text[512];
		SDL_snprintf(text, sizeof(text), dialog, "");
		// Without the expand attribute the dialog grows; the second file differs only in turning
		// that off.
		WriteText("UI_t/grow.xml", text);
		SDL_snprintf(text, sizeof(text), dialog, "expand='false'");
		WriteText("UI_t/still.xml", text);
		StartUI({ "_t" });
	}

	// How many pixels of the middle row of the dialog show its background.
	int BackgroundWidth()
	{
		int count = 0;
		// The scan starts 12 pixels left of the full dialog and ends 13 past it, so a dialog drawn
		// too wide is noticed as well. Once the red square shows, it takes 10 pixels from the
		// count.
		for (int x = 400; x < 625; ++x) {
			count += PixelAt(x, 384) == kBackground;
		}
		return count;
	}
};

TEST_F(DialogLookTest, EaseOutIsTheStandardCurve)
{
	for (float t : { 0.0f, 0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f }) {
		EXPECT_NEAR(EaseOutByBisection(t), SumletDialog::EaseOut(t), 1e-3) << t;
	}
}

TEST_F(DialogLookTest, GrowsFromItsCentreOverTenFrames)
{
	SumletDialog *dialog = gUI->GetPanel<SumletDialog>("grow", true);
	ASSERT_NE(nullptr, dialog);
	// The second round shows that a dialog which finished growing and was hidden starts again from
	// nothing.
	for (int round = 0; round < 2; ++round) {
		SCOPED_TRACE(round == 0 ? "first show" : "shown again");
		gUI->ShowPanel(dialog);
		DrawFrame();
		// The first frame is step 0, where the curve is 0, so no background is visible yet.
		EXPECT_EQ(0, BackgroundWidth());
		for (int frame = 2; frame <= 10; ++frame) {
			DrawFrame();
			const int step = frame - 1;
			EXPECT_EQ((int)(SumletDialog::EaseOut(step / 10.0f) * 200), BackgroundWidth()) << "step " << step;
			// Only the background, centred, while growing.
			EXPECT_EQ(kBackground, PixelAt(512, 384));
		}
		// Hiding and showing in the middle of the growth must restart it. Six frames then bring it
		// to step 5, and this time the height is measured: 0.685 of 100 rows, cut to 68.
		EXPECT_EQ((int)(SumletDialog::EaseOut(0.5f) * 100), [&] {
			gUI->HidePanel(dialog);
			gUI->ShowPanel(dialog);
			for (int frame = 0; frame <= 5; ++frame) {
				DrawFrame();
			}
			int count = 0;
			for (int y = 320; y < 450; ++y) {
				count += PixelAt(512, y) == kBackground;
			}
			return count;
		}());
		// Five more frames make eleven since the restart: ten growing ones, steps 0 to 9, and the
		// first that draws the whole dialog.
		for (int frame = 7; frame <= 11; ++frame) {
			DrawFrame();
		}
		EXPECT_FALSE(dialog->IsExpanding());
		EXPECT_EQ(kRed, PixelAt(512, 384));
		// The first and the last pixel of the 200 x 100 area, then the one just left of it.
		EXPECT_EQ(kBackground, PixelAt(412, 334));
		EXPECT_EQ(kBackground, PixelAt(611, 433));
		EXPECT_EQ(0u, PixelAt(411, 334));
		gUI->HidePanel(dialog);
	}
}

TEST_F(DialogLookTest, FramesAreAskedForUntilTheGrownDialogIsDrawn)
{
	SumletDialog *dialog = gUI->GetPanel<SumletDialog>("grow", true);
	ASSERT_NE(nullptr, dialog);
	gUI->ShowPanel(dialog);
	// As the main loop does: a frame while one is due, and no more.
	int frames = 0;
	// The limit ends the loop if a frame stays due for ever; the count below then fails instead of
	// the test hanging.
	while (gUI->IsRedrawDue(SDL_GetTicks()) && frames < 100) {
		DrawFrame();
		++frames;
	}
	EXPECT_EQ(frames, SumletDialog::EXPAND_STEPS + 1) << "the growing frames, then the whole dialog";
	EXPECT_EQ(kRed, PixelAt(512, 384)) << "the last frame shows what the dialog holds";
}

TEST_F(DialogLookTest, WithoutExpandShowsEverythingAtOnce)
{
	SumletDialog *dialog = gUI->GetPanel<SumletDialog>("still", true);
	ASSERT_NE(nullptr, dialog);
	gUI->ShowPanel(dialog);
	DrawFrame();
	EXPECT_EQ(kRed, PixelAt(512, 384));
	EXPECT_EQ(kBackground, PixelAt(412, 334));
	// The middle row crosses the red square, so 190 background pixels and its 10 make up the full
	// width.
	EXPECT_EQ(200, BackgroundWidth() + 10);
}

TEST_F(DialogLookTest, MissingBackgroundDrawsOnlyTheElements)
{
	// SetUp has written the image, so it is removed here, before this test first asks for the
	// dialog.
	PHYSFS_delete("Images_t/dialog_background.bmp");
	SumletDialog *dialog = gUI->GetPanel<SumletDialog>("still", true);
	ASSERT_NE(nullptr, dialog);
	gUI->ShowPanel(dialog);
	DrawFrame();
	EXPECT_EQ(kRed, PixelAt(512, 384));
	EXPECT_EQ(0u, PixelAt(412, 334));
}

// The dialog controls, each in its own place on one screen: blue, green when disabled.
class DialogControlsTest : public GameUITest
{
protected:
	void SetUp() override
	{
		GameUITest::SetUp();
		WriteText("UI_t/controls.xml",
			"<Panel><elements>"
			"<DialogCheckbox name='check' text='Sound' font='OpenSans-Regular:16'>"
			"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='100' y='100'/>"
			"<color r='0' g='0' b='255'/><disabledColor r='0' g='255' b='0'/></DialogCheckbox>"
			"<DialogRadioButton name='radio' text='Junior' font='OpenSans-Regular:16' id='1'>"
			"<anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='200' y='100'/>"
			"<color r='0' g='0' b='255'/></DialogRadioButton>"
			"<DialogEditbox name='edit' text='abc' font='OpenSans-Regular:16'>"
			"<size w='200' h='28'/><anchor anchorFrom='TOPLEFT' anchorTo='TOPLEFT' x='300' y='100'/>"
			"<fillColor r='255' g='255' b='255'/><color r='0' g='0' b='255'/></DialogEditbox>"
			"</elements></Panel>");
		StartUI({ "_t" });
		panel = gUI->GetPanel("controls", true);
		ASSERT_NE(nullptr, panel);
		gUI->ShowPanel(panel);
	}

	UIPanel *panel = nullptr;
};

TEST_F(DialogControlsTest, CheckboxIsABoxWithItsLabelBeside)
{
	UIElementCheckbox *check = panel->GetElement<UIElementCheckbox>("check");
	ASSERT_NE(nullptr, check);
	const int labelWidth = check->GetTextArea()->Width();
	ASSERT_GT(labelWidth, 0);
	EXPECT_EQ(12, check->Height());
	// The 12 pixel box and a gap of 3 come before the label, which therefore starts at 100 + 15.
	EXPECT_EQ(15 + labelWidth, check->Width());
	EXPECT_EQ(115, check->GetTextArea()->X());

	struct State
	{
		bool checked, disabled;
		Uint32 box, diagonal;
	};
	const State states[] = {
		{ false, false, kBlue, 0 },
		{ true, false, kBlue, kBlue },
		{ true, true, kGreen, kGreen },
	};
	for (const State &state : states) {
		check->SetChecked(state.checked);
		check->SetDisabled(state.disabled);
		DrawFrame();
		for (const SDL_Point &corner : { SDL_Point{ 100, 100 }, SDL_Point{ 111, 100 }, SDL_Point{ 100, 111 }, SDL_Point{ 111, 111 } }) {
			EXPECT_EQ(state.box, PixelAt(corner.x, corner.y)) << corner.x << "," << corner.y;
		}
		// Both diagonals of the box are tested next to its middle: (105, 105) lies on the falling
		// one, (106, 105) on the rising one. Of the two clear pixels below, (104, 102) is inside
		// the box but off both, and (112, 105) is just right of it.
		EXPECT_EQ(state.diagonal, PixelAt(105, 105));
		EXPECT_EQ(state.diagonal, PixelAt(106, 105));
		EXPECT_EQ(0u, PixelAt(104, 102));
		EXPECT_EQ(0u, PixelAt(112, 105));
	}
}

TEST_F(DialogControlsTest, RadioButtonIsARingFilledWhenChecked)
{
	UIElementRadioButton *radio = panel->GetElement<UIElementRadioButton>("radio");
	ASSERT_NE(nullptr, radio);
	EXPECT_EQ(20, radio->Height());
	EXPECT_EQ(221, radio->GetTextArea()->X());
	// The label stands level with the ring, whose middle is 10.5 below the button's top.
	UIArea *label = radio->GetTextArea();
	// One pixel of tolerance, as the label's height depends on the font and may not centre evenly.
	EXPECT_NEAR(110.5, label->Y() + label->Height() / 2.0, 1.0);
	// The ring, 12 across, lies 5 in and 5 below the top of the 20 x 20 button at (200, 100): its
	// middle at (211, 111), its pixels 5 to 6 from there.
	const SDL_Point ring[] = { { 210, 105 }, { 210, 116 }, { 205, 110 }, { 216, 110 } };
	const SDL_Point dot[] = { { 210, 110 }, { 211, 111 }, { 209, 111 } };
	// Two pixels between dot and ring, the corner of the square around the ring, and two just
	// outside it. They stay clear whether checked or not.
	const SDL_Point clear[] = { { 207, 110 }, { 214, 111 }, { 205, 105 }, { 217, 110 }, { 210, 117 } };
	for (bool checked : { false, true }) {
		radio->SetChecked(checked);
		DrawFrame();
		for (const SDL_Point &p : ring) {
			EXPECT_EQ(kBlue, PixelAt(p.x, p.y)) << p.x << "," << p.y;
		}
		for (const SDL_Point &p : dot) {
			EXPECT_EQ(checked ? kBlue : 0u, PixelAt(p.x, p.y)) << p.x << "," << p.y;
		}
		for (const SDL_Point &p : clear) {
			EXPECT_EQ(0u, PixelAt(p.x, p.y)) << p.x << "," << p.y;
		}
	}
}

TEST_F(DialogControlsTest, FocusedEditboxShowsItsTextSelectedThenTheCaret)
{
	UIElementEditbox *edit = panel->GetElement<UIElementEditbox>("edit");
	ASSERT_NE(nullptr, edit);
	// No event has been sent yet: the field has the focus and its text selected from being shown.
	ASSERT_TRUE(edit->HasFocus());
	ASSERT_TRUE(edit->IsHighlighted());
	DrawFrame();
	// Selected: filled inside the outline (doubled, for the focus) and a ring of the field's own
	// colour in the text colour, the text in the fill colour.
	EXPECT_EQ(kBlue, PixelAt(300, 100));
	EXPECT_EQ(kBlue, PixelAt(301, 101));
	EXPECT_EQ(kWhite, PixelAt(302, 102));
	EXPECT_EQ(kBlue, PixelAt(303, 103));
	// The same layers from the far corner: the field ends at (499, 127), the outline takes two
	// pixels, the ring is at (497, 125) and the fill begins at (496, 124).
	EXPECT_EQ(kBlue, PixelAt(496, 124));
	EXPECT_EQ(kWhite, PixelAt(497, 125));
	// Selection swaps the text and fill colours, and typing swaps them back. The getters include a
	// full alpha byte, which PixelAt leaves out.
	EXPECT_EQ(0xFF000000 | kWhite, edit->GetColor());
	EXPECT_EQ(0xFF000000 | kBlue, edit->GetFillColor());

	SDL_Event typed = {};
	typed.type = SDL_TEXTINPUT;
	SDL_strlcpy(typed.text.text, "d", sizeof(typed.text.text));
	ASSERT_TRUE(edit->HandleEvent(typed));
	// The typed letter replaces the selected "abc" instead of being added to it.
	ASSERT_STREQ("d", edit->GetText());
	DrawFrame();
	EXPECT_EQ(0xFF000000 | kBlue, edit->GetColor());
	EXPECT_EQ(0xFF000000 | kWhite, edit->GetFillColor());
	EXPECT_EQ(kBlue, PixelAt(300, 100));
	EXPECT_EQ(kWhite, PixelAt(303, 103)) << "the field shows on any background";
	// The caret, two pixels wide after the text, from 3 below the top to 4 above the bottom.
	UIArea *text = edit->GetTextArea();
	// Kept for the check after the focus is gone, so that the same column is read with and without
	// the caret.
	const int caretX = text->X() + text->Width();
	EXPECT_EQ(303, text->X());
	EXPECT_EQ(kWhite, PixelAt(caretX, 102));
	EXPECT_EQ(kBlue, PixelAt(caretX, 103));
	EXPECT_EQ(kBlue, PixelAt(caretX + 1, 110));
	EXPECT_EQ(kBlue, PixelAt(caretX, 124));
	EXPECT_EQ(kWhite, PixelAt(caretX, 125));

	// Without the focus: no caret, a single outline.
	edit->SetFocus(false);
	DrawFrame();
	EXPECT_EQ(kWhite, PixelAt(caretX, 110));
	EXPECT_EQ(kWhite, PixelAt(301, 101));
}

}
