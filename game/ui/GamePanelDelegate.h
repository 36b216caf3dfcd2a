#pragma once

#include "game/model/Game.h"
#include "game/model/PlayFault.h"
#include "game/model/PlayFinder.h"
#include "game/ui/AnimatingTile.h"
#include "game/ui/GameCursor.h"
#include "game/ui/SoundNumbers.h"
#include "game/ui/TypedTiles.h"
#include "screenlib/UIPanelDelegate.h"
#include "utils/array.h"

#include <SDL.h>

#include <string>

class AnimatingPanel;
struct ComputerMove;
class Board;
class FrameBuf;
class MoveData;
class ScaledTextureCache;
class UIContainer;
class UIElement;
class UITexture;

// The screen on which the current game (gGame) is played, reviewed and taught: the board drawn
// through a render target, both players' status, the hand with dragged and flying tiles, the turn
// actions, the hotseat hand-over, history browsing, the tutorial box, quick-saving and recording
// of finished games. It keeps no game state of its own: texts and buttons are recomputed from
// the game every frame, and the model changes before an animation shows the change.
//
// The panel owns the delegate's element references; the delegate owns the render target and its
// scaled view (the board over its felt, BoardFelt), the "score" image, the tutorial box animator and the flights.
//
// Sources: GamePanelDelegate.cpp (binding, events, status, buttons), GamePanelBoard.cpp (board
// view and drawing, score pop-up), GamePanelTiles.cpp (input, dragging, flights), GamePanelActions.cpp
// (the action strings), GamePanelFlow.cpp (turn hand-over, history, tutorial, saving, game end).
class GamePanelDelegate : public UIPanelDelegate
{
public:
	explicit GamePanelDelegate(UIPanel *panel);
	~GamePanelDelegate() override;

	// Binds the elements and makes the render target; false (reported) when "top_bar",
	// "bottom_bar" or "tutorial_area" is missing or the target can't be made.
	bool OnLoad() override;
	// Installs the delegate's game-event callback and presents the current game, or leaves to
	// "main" when there is none.
	void OnShow() override;
	// Installs a callback that drops every event.
	void OnHide() override;
	void OnTick() override;
	// While tiles fly, the view pans, the tutorial box slides or the score badge grows or shrinks
	// (its hold is a timer).
	bool IsAnimating() const override;
	// Level 0 the board, level 1 the hand and flights, level 2 the score pop-up and the held tile.
	void OnDraw(int drawLevel) override;
	bool HandleEvent(const SDL_Event &event) override;
	bool OnAction(UIBaseElement *sender, const char *action) override;

	// The reaction to one event of the current game; fromGame is false when the delegate
	// repeats an event itself (presenting a game, the end of the score pop-up).
	void HandleGameEvent(GameEvent event, bool fromGame);
	void HandleGameEventFromGame(GameEvent event) { HandleGameEvent(event, true); }

	// Board geometry, in screen (logical) pixels, for the view between "top_bar" and
	// "bottom_bar". GetBoardView gives the board texture's source rectangle and where it lands on
	// the screen (cut to the board area with clip); it applies the zoom limits and keeps the
	// board covering the area, correcting the view centre. ScreenToSquare is false off the
	// squares; SquareToScreen gives a square's top-left corner. FindNearestEmptySquare looks at
	// the 3 x 3 squares around the one under the point; false when all are taken.
	// ScreenToBoardPoint gives the unzoomed board point under the screen point, false while the
	// board has no zoom yet.
	void GetBoardView(SDL_Rect *source, SDL_Rect *destination, bool clip);
	bool ScreenToSquare(int x, int y, int *row, int *column);
	bool ScreenToBoardPoint(int x, int y, float *boardX, float *boardY);
	void SquareToScreen(int row, int column, int *x, int *y);
	bool FindNearestEmptySquare(int x, int y, int *row, int *column);

	// Flights from screen point (x, y): to a hand slot, to a square, or from a square out to
	// (x, y). The model already holds the tile where the flight ends (or, off a square, still
	// on it); the flight only shows the move.
	// A flight lands with the "land" sound unless told otherwise: a tile the player dropped, and
	// the tiles of a recall or a shuffle, have had their own sound when they set off.
	void FlyToHand(int x, int y, int index, int landingSound = SOUND_LAND);
	void FlyToSquare(int x, int y, int row, int column, int landingSound = SOUND_LAND);
	void FlyOffSquare(int x, int y, int row, int column);
	// Every tile laid this turn back into the local player's hand.
	void RecallTiles();
	// The local player's hand in a random order (empty slots included).
	void ShuffleHand();

	// Between turns: after TurnEnded, a hotseat game waits behind a black screen for the next
	// player's "Okay" (NextTurnStep); the other kinds go on at once.
	void HandOverTurn();
	void NextTurnStep();
	// The "Waiting for ..." box of a hand-over.
	void ShowHandOverBox();
	// A solo player who can neither play nor swap is told so and offered to end the game.
	void OfferEndWhenStuck();
	// Asks the player to move for a name with the "entername" dialog (nothing without it).
	void PromptPlayerName();
	// History browsing: entering keeps the position the history stands at (the live one during
	// play), leaving returns to the live position (not in tutorials, whose controller owns the
	// position). Forward and back animate the move's tiles and wait for them in OnTick; done
	// returns to play, or leaves a finished game or a tutorial.
	void SetHistoryMode(bool on);
	void HistoryForward();
	void HistoryBack();
	void StartHistoryAnimation(bool forward);
	void HistoryDone();
	// The tutorial box: slides up over the board (on) or is put away at once (off).
	void ShowTutorialArea(bool on);
	// A recorded tutorial in history mode, or one the player plays (PresentPractice).
	void PresentTutorial();

	// GamePanelPractice.cpp. A tutorial the player plays: its controller has steps with tasks.
	static bool IsPracticeGame(const Game *game);
	// The box above the bottom bar with the current step, the hand and the turn buttons free.
	void PresentPractice();
	// To the step delta away ("tutorial_next" +1, only once the step is done; "tutorial_back"
	// -1), with its position set up afresh.
	void StepPractice(int delta);
	// The play laid is judged by the step (the "play" action of such a tutorial).
	void PlayPractice();
	// After TurnEnded: a turn that ended without a right play was a swap.
	void PracticeTurnEnded();
	// Saves a game that changed as "<kind>.sumlet" (never a network game) and remembers it as
	// the preference "QuickSave"; a failed save leaves the preference alone.
	void QuickSaveIfPending();
	// Whether a change to game (from the game itself, or the screen's own) is one to quick-save:
	// never while the history is browsed, nor for a game finished elsewhere and opened for review.
	bool IsQuickSaveWanted(const Game *game, bool fromGame) const;
	// A finished game worth recording goes to "save_<id>.sumlet" and into the score list.
	void RecordFinishedGame();
	// Writes the current game to "save_<id>.sumlet".
	void SaveFinishedGame();
	// Tells the achievement service the result of the game that has just ended here.
	void ReportFinishedGame();
	// After GameOver: the "gameover" dialog, or the menu when nothing was ever played.
	void GameOverStep();
	// After Closed: no history, tutorial box, hand-over, held tile, flights or pop-up are left.
	void TearDown();

	// The turn buttons' states from the current game (every frame).
	void UpdateButtons();
	// Shows (enabled or not) or hides the button with this name; a missing one is ignored.
	void SetButtonState(const char *id, bool shown, bool enabled);
	// The sound button shows the volume, or that the sound is muted.
	void UpdateSoundButton();
	// The score badge grows, holds and shrinks (about 1.9 s); the turn's event waits for its end.
	void ShowScorePopup(int score);
	// Centres the view on a move's equations, at once or with a 250 ms pan.
	void CentreOnMove(const MoveData &move, bool animate);
	// Between the fitted board and board tiles the size of the hand's tiles.
	void ToggleZoom();

	// GamePanelZoom.cpp. Zooms to zoom (within the fit and MaxZoom) keeping the board point under
	// screen point (x, y) where it is, as far as the board's edges allow; at the fit the whole
	// board shows again.
	void ZoomAbout(int x, int y, float zoom);
	// Steps of the zoom buttons (in > 0, out < 0) about the middle of the view.
	void ZoomStep(int steps);
	void ZoomToFit();
	// The largest zoom: board tiles the size of hand tiles, or the fit when that is larger.
	float MaxZoom() const;
	bool CanZoomIn() const;

	// GamePanelComputer.cpp. In a computer game with the computer to move, the live position shown
	// and nothing moving: starts the computer's think; once it has decided (and was seen thinking
	// a moment), makes its move. Called every frame.
	void UpdateComputerTurn();
	// Cancels the computer's think, if one runs: no thread is left and the game is as it was. It
	// starts again when the conditions above hold.
	void StopComputerThink();
	bool IsComputerThinking() const;
	// Waits for a running think to decide and makes the computer's move now, as when its time has
	// come; false when no think was running.
	bool FinishComputerThink();

	// GamePanelKeyboard.cpp. The screen's keys: keyboard play (the board cursor, typed tiles, the
	// chosen hand tile), the turn's keys and the key help. False when the key is not one of its
	// own: it keeps its other meaning (the buttons' and the focus ring's).
	bool HandleKey(const SDL_Event &event);
	// The preference "KeyboardPlay", on unless set off.
	static bool IsKeyboardPlayOn();
	bool IsBoardCursorShown() const { return m_boardCursorShown; }
	int GetBoardCursorRow() const { return m_keyRow; }
	int GetBoardCursorColumn() const { return m_keyColumn; }
	bool IsBoardCursorDown() const { return m_keyDown; }
	const TypedTiles &GetTyping() const { return m_typing; }
	// The hand slot chosen by keyboard, or -1.
	int GetHandChoice() const { return m_handChoice; }

	// GamePanelHints.cpp. Whether the player at this machine may ask for hints: in solo games and
	// against the computer, in Play & Pass only with the preference "HintsInPlayAndPass".
	static bool AreHintsAllowed(const Game *game);
	// The "hint" action: the first press looks for a strong play (on the thinker's thread) and
	// marks its squares; the next lays its tiles from the hand for the player to play or recall.
	void Hint();
	// Each frame: a finished hint search marks its play (counted as a hint used) or says there is
	// none.
	void UpdateHint();
	// Drops the marks and any hint search (the turn moved on, or the player changed the rack).
	void ClearHint();
	bool IsHintShown() const { return m_hintShown; }
	bool IsHintSearching() const { return m_hintSearching; }
	const FoundPlay &GetHint() const { return m_hint; }

	// GamePanelVerdict.cpp. What the tiles laid this turn would do if played now, judged on a
	// scratch copy of the position whenever they change (every frame looks): nothing laid (or
	// not this player's turn), a play worth points, an expression worth 0, or a play Play refuses.
	enum PlayVerdict { VERDICT_NONE = 0, VERDICT_VALID = 1, VERDICT_ZERO = 2, VERDICT_INVALID = 3 };
	void UpdatePlayVerdict();
	PlayVerdict GetPlayVerdict() const { return m_verdict; }
	// The points of a valid play; 0 otherwise.
	int GetLiveScore() const { return m_verdictScore; }
	// After a refused play, until its tiles change: the squares marked on the board.
	bool IsFaultMarked() const { return m_faultMarked; }
	const PlayFault &GetFault() const { return m_fault; }

	// State a test or caller may read.
	bool IsHistoryMode() const { return m_historyMode; }
	bool IsHandOverShown() const { return m_handOver; }
	bool IsZoomed() const { return m_zoomed; }
	float GetZoom() const { return m_zoom; }
	bool IsScorePopupRunning() const { return m_popupPhase != 0; }
	bool IsQuickSavePending() const { return m_quickSavePending; }
	const GameCursor &GetCursor() const { return m_cursor; }
	// Where the score badge is drawn at its full size; empty without the badge's picture.
	SDL_Rect GetScorePopupRect();
	// Ends a running score pop-up now, as when its time is up (the turn's event follows).
	void FinishScorePopup();
	// Whether any tile is in flight.
	bool HasFlights() const;
	// Drops every flight at once, as if all had landed.
	void LandAllFlights();

private:
	enum Gesture {
		GESTURE_NONE = 0,
		GESTURE_PAN = 1,
		GESTURE_TUTORIAL_DRAG = 2
	};
	enum { NUM_HAND_SLOTS = 10 };
	// Board pixels: the render target's side and the frame around the squares.
	enum { BOARD_PIXELS = 768, BOARD_FRAME = 4 };

	struct Finger
	{
		Sint64 id = 0;
		float x = 0.0f;
		float y = 0.0f;
	};

	// GamePanelDelegate.cpp
	// The game is in play (or replayed) and its player to move is this machine's.
	static bool IsLocalTurn(const Game *game);
	void UpdateStatus();
	// Lays the top bar's texts out so that none runs into another in a narrow window: the other
	// player's status moves up to this player's, then the tiles-left label shortens to "Tiles
	// Left:", then it goes, leaving the number. Only when a text or the bar's width changed.
	void FitStatus(const char *tilesLeftLabel);
	void SetElementText(UIElement *element, const char *text);
	void ShowElement(UIBaseElement *element, bool shown);
	bool IsCalm() const;
	// In a hotseat game the hand is already the next player's while the pop-up celebrates the
	// last play: it is neither drawn nor picked from.
	bool IsHandHidden() const;

	// GamePanelBoard.cpp
	// The atlas's tile size S: board pixels per square.
	static int TileSize();
	// Texture pixels per logical pixel: the frame buffer's scale, 1 when it has none.
	static float RenderScale(FrameBuf *screen);
	// The side in texture pixels of the board's render target for a view at zoom on a screen of
	// that scale.
	static int BoardTargetSide(float zoom, float screenScale);
	// Texture pixels per board pixel of the render target.
	float BoardTargetScale() const;
	// Makes the render target the size the current view needs (marking the board dirty when it
	// changes); false when there is none and none can be made.
	bool FitBoardTarget();
	void RenderBoard();
	// The zoom at which the whole board fills the largest square of its area.
	float FitZoom() const;
	// The zoom at which board tiles are as large as hand tiles.
	float HandZoom() const;
	void DrawSquare(const Board &board, int row, int column, int size, bool highlighted);
	void UpdatePan(Uint32 now);
	void ResetView();
	// The pop-up's scale at time now, moving it through its phases; below 0 once it is over.
	float AdvanceScorePopup(Uint32 now);
	void DrawScorePopup();
	// Where the badge's middle goes: beside the play it celebrates, clear of its tiles, where the
	// board area has room (the middle of the area when it has none).
	void GetScorePopupCentre(int *x, int *y);
	// repeatEvent: run the turn's deferred event, as at the natural end of the pop-up.
	void EndScorePopup(bool repeatEvent);
	// Centres the view on the board point under screen point (x, y), lowered for the tutorial box.
	void CentreOnScreenPoint(int x, int y, bool animate);
	// The table around the board and the board's shadow on it.
	void DrawTable();
	void DrawHand();
	void DrawFlights();
	void DrawHeldTile();
	// Where the held tile is drawn with the pointer at (x, y).
	SDL_Rect GetHeldTileRect(int x, int y) const;
	// The square the held tile would land on, highlighted under it.
	void DrawLandingSquare();
	// The board area between the bars, less the zoom buttons' strip: its top, its height and its
	// width from the left edge.
	void GetBoardArea(int *top, int *height, int *width) const;
	// Whether the zoom buttons lie in a row along the top of the board area (tall windows)
	// rather than in a column at its right.
	bool ZoomButtonsInRow() const;
	// Lays the zoom buttons out as ZoomButtonsInRow says.
	void PlaceZoomButtons();

	// GamePanelTiles.cpp
	bool PickUp(int x, int y);
	// Remembers where on the tile's rectangle the pointer took it, so that it stays under the
	// pointer at that spot while it is carried.
	void Grab(int x, int y, const SDL_Rect &tile);
	bool Drop(int x, int y);
	// The square a tile dropped at (x, y) (the middle of the held tile) lands on: the one under
	// it when free (or its own), else the nearest free one around; false off the board, outside
	// the player's turn or when all around are taken.
	bool FindLandingSquare(int x, int y, int *row, int *column);
	// The tile lands on a square FindLandingSquare gave, flying from (startX, startY).
	void DropOnBoard(int startX, int startY, int row, int column);
	void DropInHand(int pointX, int startX, int startY);
	void FlyBack(int startX, int startY);
	AnimatingTile &TakeFreeFlight();
	bool IsFlightHeadingToSquare(int row, int column) const;
	bool IsFlightHeadingToHand(int index) const;
	// Whether the square's tile is away from it (flying or held): it is drawn empty.
	bool IsSquareAway(int row, int column) const;
	// A tile laid on a square this turn and the hand slot it came from (-1 when unknown): noted
	// last when it is laid, taken (forgotten, the slot returned) when it leaves the square.
	void NoteLaidFrom(int row, int column, int slot);
	int TakeLaidOrigin(int row, int column);
	// Each frame: forgets the slots once nothing is laid, and notes the slot of a wildcard the
	// blank dialog has laid.
	void UpdateLaidOrigins();
	static bool IsFreeSlot(const Player &player, int slot);
	// A tile taken back off the board goes to its slot when that is free, else to the first free
	// one; the slot it went to.
	int GiveBackToHand(const Tile &tile, int origin);
	// GamePanelZoom.cpp
	bool IsOverBoard(int x, int y);
	bool HandleWheel(const SDL_MouseWheelEvent &wheel);
	bool HandlePinch(const SDL_MultiGestureEvent &gesture);
	// The system pointer says where a drag pans the board (a zoomed board, away from the tiles
	// that move).
	void UpdatePointerShape(int x, int y);
	// A dialog or a full-screen panel lies over the game screen (the pointer is theirs).
	bool IsScreenCovered() const;
	// Each frame: a dialog opened over a board the pointer was panning gets the usual pointer.
	void GivePointerToCover();
	void StartGesture(int gesture, int x, int y);
	void ContinueGesture(int x, int y);
	void EndGesture();
	bool HandleFinger(const SDL_TouchFingerEvent &event);

	// GamePanelKeyboard.cpp
	// The local player may lay tiles now, and holds none with the mouse.
	bool CanTypeTiles() const;
	// Shows the cursor where the last play was (the start square before the first).
	void ShowBoardCursor();
	void MoveBoardCursor(int rows, int columns);
	// A tap on the board: on an empty square, while tiles may be typed, the cursor goes there.
	void PutBoardCursorAt(int x, int y);
	// A new game, tutorial step or Play & Pass player: no cursor until the keys or a tap ask for
	// one (then going across), nothing typed or chosen.
	void HideBoardCursor();
	// Moves the cursor to the first empty square from it (or after it, with skipFilledHere)
	// in its direction; false, leaving it, when the board ends first.
	bool AdvanceBoardCursor(bool skipFilledHere);
	// Lays the hand slot's tile at the cursor (past filled squares) and moves on; false when the
	// board refused it (the tile stays in the hand).
	bool LayTypedTile(int slot);
	void TypeKey(const char *key);
	// The last tile laid this turn goes back to the hand; the cursor returns to its square.
	void TakeBackLastTile();
	// Opens the blank dialog at the cursor for the wildcard at slot (-1: the hand's first).
	void LayBlankAtCursor(int slot);
	// Shift+Left/Right: the hand tile chosen moves by step (the first press chooses an end).
	void ChooseHandTile(int step);
	// Ctrl+Left/Right: the chosen hand tile trades places with its neighbour, and stays chosen.
	void MoveChosenHandTile(int step);
	// Return with a hand tile chosen: lays it at the cursor (a wildcard through the blank dialog).
	void LayChosenHandTile();
	// Clicks the screen's button of that name when it is shown and enabled; false otherwise.
	bool PressScreenButton(const char *name);
	// The parts of HandleKey: typed text; the cursor's and the hand's keys (keyboard play on,
	// and the player may lay tiles); the turn's keys. modifiers: KMOD_CTRL, KMOD_ALT (Alt or
	// the system key), KMOD_SHIFT with Left and Right only.
	bool HandleTypedText(const char *text);
	bool HandleCursorKey(SDL_Keycode key, Uint16 modifiers);
	bool HandleTurnKey(SDL_Keycode key, Uint16 modifiers);
	// The ring around the chosen hand tile.
	void DrawHandChoice();
	// The "keys" dialog with the list of the keys.
	void ShowKeyHelp();
	// After the blank dialog: the cursor moves on when it laid the wildcard; text input is on
	// while tiles may be typed. Every frame.
	void UpdateBoardCursor();
	void DrawBoardCursor();
	// The hand tiles that the keys typed so far may become glow.
	void DrawTypingCandidates();

	// GamePanelVerdict.cpp
	struct JudgedTile
	{
		BoardPos square;
		int symbol;
		uint8_t flags;
	};
	// The verdict is of the tiles laid now.
	bool IsLaidPlayJudged() const;
	// The Play button's label and images for the verdict.
	void ShowPlayLook();
	// A refused play: marks the squares at fault and says what is wrong and where, in a box
	// that leaves the marks in view.
	void ShowRefusal(PlayError error);
	// Marks the squares of m_fault (none when it has none) for the tiles laid now.
	void MarkFault();
	// The points of a valid play (or the 0 of an expression) on a chip beside the play's line.
	void DrawScoreChip();
	void FreeScoreChip();
	// The empty square after the line the laid tiles make, or before it at the board's edge (before
	// says which).
	bool FindChipSquare(int *row, int *column, bool *before) const;
	void ClearFaultMarks();
	// The screen rectangle around the marked squares; false when none are marked.
	bool GetFaultArea(SDL_Rect *area);
	// The screen rectangle around the squares; false (area untouched) when there are none.
	bool GetSquaresArea(const array<BoardPos> &squares, SDL_Rect *area);
	// The part of the tutorial box that is up over the board; false (area untouched) when it is put away.
	bool GetTutorialBoxArea(SDL_Rect *area);
	// A dialog that is showing goes clear of the tutorial box where the screen leaves room, or back
	// to the middle where no box is up.
	void PlaceClearOfTutorialBox(class UIDialog *dialog);
	// Opens the blank's dialog for the wildcard in slot dropped on (row, column), out of the way
	// of the line being laid there, which the choice depends on.
	void AskBlank(int slot, int row, int column, int symbol);
	void DrawFaultMarks(int size);

	// GamePanelActions.cpp
	void PlayTiles(bool forced);
	void ConfirmResign();
	void LeaveGame();
	void LeaveToMenu();
	void SendBugReport();

	// GamePanelComputer.cpp
	void MakeComputerTurn(const ComputerMove &move);
	// GamePanelHints.cpp: the glow on the squares of the marked hint.
	void DrawHintMarks(int size);
	void LayHint();
	// The marked hint's tiles from the hand onto their squares, as far as the hand still holds them.
	void LayHintTiles();

	// GamePanelFlow.cpp
	// The current tutorial step's text (and title, when it has one) into the tutorial box.
	void ShowTutorialStepText();

	// GamePanelPractice.cpp
	// The box's height to its texts, standing on the bottom bar.
	void FitPracticeBox();
	// The step's text with no verdict yet, and the view on its position.
	void ShowPracticeStep();
	// The verdict under the step's text (null: none), in the colour of a right or a wrong play.
	void ShowPracticeVerdict(const char *text, bool right);
	static void InitNameDialog(void *data, class UIDialog *dialog);
	static void DoneNameDialog(void *data, class UIDialog *dialog, int status);

	bool m_quickSavePending = false;
	bool m_handOver = false;

	UIBaseElement *m_statusArea = nullptr;
	UIElement *m_thisPlayer = nullptr;
	UIElement *m_thisScore = nullptr;
	UIElement *m_thisTurn = nullptr;
	UIElement *m_otherPlayer = nullptr;
	UIElement *m_otherScore = nullptr;
	UIElement *m_otherTurn = nullptr;
	UIElement *m_previousMove = nullptr;
	UIElement *m_handSlots[NUM_HAND_SLOTS] = {};
	UIElement *m_tilesLeft = nullptr;
	UIElement *m_tilesLeftLabel = nullptr;
	// Where the layout puts the other player's turn marker, and what the status was last fitted to.
	int m_otherTurnX = 0;
	std::string m_statusFitted;
	UIBaseElement *m_topBar = nullptr;
	UIBaseElement *m_bottomBar = nullptr;
	UIBaseElement *m_historyBar = nullptr;
	UIBaseElement *m_tutorialArea = nullptr;
	UIContainer *m_zoomButtons = nullptr;
	UIBaseElement *m_tutorialBottom = nullptr;
	UIElement *m_tutorialTitle = nullptr;
	UIElement *m_tutorialMessage = nullptr;
	UIElement *m_tutorialFeedback = nullptr;
	UIBaseElement *m_tutorialHandle = nullptr;
	// The box's height as loaded; a tutorial the player plays shows less of it.
	int m_tutorialBoxHeight = 0;

	bool m_boardDirty = true;
	GameCursor m_cursor;
	SDL_Texture *m_boardTarget = nullptr;
	int m_boardTargetSide = 0;
	// The board target as the screen shows it, scaled when the board or the view changes, not in
	// every frame.
	ScaledTextureCache *m_boardView = nullptr;
	// The table around the board, and the shadow the board casts on it (nine slices).
	UITexture *m_tableImage = nullptr;
	UITexture *m_boardShadow = nullptr;
	// Drawn when there is no game; made at first use.
	Board *m_emptyBoard = nullptr;

	bool m_historyMode = false;
	bool m_zoomed = false;
	bool m_panning = false;
	bool m_historyForwardPending = false;
	bool m_historyBackPending = false;

	AnimatingPanel *m_tutorialAnimator = nullptr;

	Uint32 m_lastTapTime = 0;
	float m_zoom = 1.0f;
	float m_dragScale = 1.0f;
	float m_centreX = 384.0f;
	float m_centreY = 384.0f;
	float m_panStartX = 384.0f;
	float m_panStartY = 384.0f;
	float m_panEndX = 384.0f;
	float m_panEndY = 384.0f;
	Uint32 m_panStartTime = 0;
	Uint32 m_panDuration = 0;
	int m_gesture = GESTURE_NONE;
	int m_pressX = 0;
	int m_pressY = 0;
	int m_lastX = 0;
	int m_lastY = 0;
	Finger m_fingerA;
	Finger m_fingerB;
	float m_pinchDistance = 0.0f;

	array<AnimatingTile> m_flights;

	// Where the held tile was taken, as fractions of its width and height.
	float m_grabX = 0.5f;
	float m_grabY = 0.5f;
	struct LaidTile
	{
		BoardPos square;
		int slot;
	};
	// The tiles laid this turn in the order they were laid (by the mouse, the keys or a hint),
	// with the hand slots they came from: Backspace takes the last back, Recall each to its slot.
	array<LaidTile> m_laid;
	// The screen's size when the flights were last drawn (0: never).
	int m_flightsWidth = 0;
	int m_flightsHeight = 0;
	UITexture *m_landingImage = nullptr;
	// The pointer over a board that a drag pans (made at first use, owned).
	SDL_Cursor *m_panCursor = nullptr;

	// Keyboard play: the board cursor, its direction (down, else across), the keys typed and the
	// hand slot chosen by keyboard (-1 for none).
	bool m_boardCursorShown = false;
	int m_keyRow = BOARD_SIZE / 2;
	int m_keyColumn = BOARD_SIZE / 2;
	bool m_keyDown = false;
	bool m_blankPending = false;
	TypedTiles m_typing;
	int m_handChoice = -1;

	// When the computer's running think started.
	Uint32 m_thinkStart = 0;
	// The hint: its search runs, or its play is marked on the board.
	bool m_hintSearching = false;
	bool m_hintShown = false;
	FoundPlay m_hint;

	// The verdict on the tiles laid, and the tiles it is of (in the game and turn it is of).
	PlayVerdict m_verdict = VERDICT_NONE;
	int m_verdictScore = 0;
	const Game *m_judgedGame = nullptr;
	uint32_t m_judgedTurn = 0;
	array<JudgedTile> m_judgedTiles;
	// What the Play button shows, and its own label (owned) from the screen's file.
	PlayVerdict m_playLook = VERDICT_NONE;
	int m_playLookScore = 0;
	char *m_playLabel = nullptr;
	// Where the last refused play went wrong, and whether it is marked on the board.
	PlayFault m_fault;
	bool m_faultMarked = false;
	UITexture *m_faultImage = nullptr;
	// The chip of the live score: its backgrounds (valid, zero) and its text, with the score and
	// font size the text is of.
	UITexture *m_chipImages[2] = { nullptr, nullptr };
	UITexture *m_chipText = nullptr;
	int m_chipScore = 0;
	int m_chipFontSize = 0;

	int m_popupPhase = 0;
	Uint32 m_popupStart = 0;
	UITexture *m_scoreImage = nullptr;
	UITexture *m_scoreText = nullptr;
	// The squares of the play the pop-up is for: x, w columns and y, h rows (w 0 for none).
	SDL_Rect m_popupPlay = { 0, 0, 0, 0 };
};
