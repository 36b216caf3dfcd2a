#pragma once

#include "game/model/Tile.h"
#include "screenlib/UIDialogDelegate.h"

#include <string>

class UIElement;

// The "blank" dialog: offers every symbol the active tile set deals (but " = " and the wildcards),
// eight to a row, drawn as the wildcard would look with that symbol. A click selects a symbol; a
// second click on it confirms (status 1) and closes. By keyboard the arrows move the selection
// over the grid and typing a face selects it ("-", then "-3"); Return confirms through the
// dialog's default button. Closing with a status above 0 lays the
// wildcard of gBlankHandoff on its square with the chosen symbol.
// Needs the elements "tileArea" (where the tiles go; resized to fit them) and "tileTemplate"
// (whose width is the tile size). Needs gAtlas to draw, and gGame to act.
class BlankDialogDelegate : public UIDialogDelegate
{
public:
	enum { COLUMNS = 8, CELL_GAP = 4 };

	explicit BlankDialogDelegate(UIPanel *panel);

	// False, after ReportError, when "tileArea" or "tileTemplate" is missing.
	bool OnLoad() override;
	// Lists the choices and sizes the tile area and the dialog to them.
	void OnShow() override;
	void OnHide() override;
	void OnDraw(int drawLevel) override;
	bool HandleEvent(const SDL_Event &event) override;

	// Lays the wildcard with the first selected symbol (none: nothing). A square the board
	// refuses is told with a message, and the tile goes back to the hand either way.
	void ApplyBlank();

	// The symbol offered at choice index (-1 for none or outside the list).
	int GetChoiceSymbol(int index) const;
	int GetChoiceCount() const { return m_choiceCount; }
	int GetRowCount() const { return m_rows; }
	// The selected symbol, or -1.
	int GetSelectedSymbol() const;

private:
	struct Choice
	{
		int symbol;
		bool selected;
	};

	Choice m_choices[SYMBOL_COUNT];
	UIElement *m_tileArea = nullptr;
	UIElement *m_tileTemplate = nullptr;
	int m_choiceCount = 0;
	int m_rows = 0;
	int m_cellSize = 0;
	// The keys of a face typed so far.
	std::string m_typed;

	void ClearChoices();
	void Select(int index);
	// An arrow: the selection moves by step choices (the first arrow selects the first one).
	void MoveSelection(int step);
	// A typed key: selects the first choice whose face begins with the keys typed (starting anew
	// from this key when none does); false when no face fits.
	bool TypeFace(char key);
	// Top-left corner of the tile of choice index.
	void GetCellPosition(int index, int *x, int *y) const;
	// The choice under a point of the tile area, or -1.
	int ChoiceAt(int x, int y) const;
};
