// The game-state object: nearly all the state of one game. One instance lives
// in the main dialog for the whole run and is reset and reused between games.
// Every rule of the game core is a method of this class; the methods are
// split into files by subject.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/tag.h"
#include "engine/animation.h"
#include "engine/menu_screen.h"
#include "engine/surface.h"
#include "game/board.h"
#include "game/board_overview.h"
#include "game/data_tables.h"
#include "game/item_record.h"
#include "game/player.h"
#include "game/route_finder.h"
#include "game/stage.h"
#include "game/stock_market.h"
#include "game/warrior.h"
#include "screens/town/bank_screen.h"
#include "screens/town/choice_panel.h"
#include "screens/town/lottery.h"
#include "screens/town/small_map.h"

class CLicenceScreen;
class CMainDlg;
class CUseCardScreen;

// Turn phases (CGame::m_phase).
inline constexpr Tag kPhaseNone = "XXXX"_tag;
inline constexpr Tag kPhaseChoose = "選擇"_tag;
inline constexpr Tag kPhaseCount = "報數"_tag;
inline constexpr Tag kPhaseMove = "移動"_tag;
inline constexpr Tag kPhaseChange = "換人"_tag;

inline constexpr int32_t kMaxPlayers = 4;
inline constexpr int32_t kWalkPathLength = 15;
inline constexpr int32_t kStageRows = 32;

// Catalogue sizes, in the order the catalogues follow each other.
inline constexpr int32_t kWeaponCount = 52;
inline constexpr int32_t kBowCount = 30;
inline constexpr int32_t kGoodsCount = 52;
inline constexpr int32_t kWorksCount = 52;
inline constexpr int32_t kPillCount = 27;
inline constexpr int32_t kGoldCardCount = 35;
inline constexpr int32_t kStratagemCardCount = 30;

// Told of a game's events by whoever measures play (the headless driver's
// statistics); the game plays the same with or without one.
struct GameWatch {
    virtual ~GameWatch() = default;
    // A visitor paid `toll` to an owner (a lost or drawn fight's toll
    // included) out of `purse`, his silver before paying.
    virtual void TollPaid(const CPlayer& /*visitor*/, int32_t /*toll*/, int32_t /*purse*/) {}
    // A city battle ended: the fight's result (left: the defender), or 0 for
    // a city given up without a fight.
    virtual void CityBattle(Tag /*result*/) {}
};

class CGame {
public:
    explicit CGame(CMainDlg* mainDlg = nullptr);
    // Takes the pieces that play this game's animations off the board.
    virtual ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    // --- starting, running and resetting a game ------------------------------
    // A new story (chapter, stage in chapter), free or network game.
    void StartGame(CSurface* surface, CMainDlg* dlg, int32_t chapter, int32_t stageInChapter, int32_t netGame);
    // What a saved game needs before the save-file reader fills in the rest.
    void PrepareLoadedGame(CSurface* surface, CMainDlg* dlg, int32_t netGame);
    void RunGameLoop(CMainDlg* dlg);
    // Releases what a game loaded; the phase becomes "XXXX".
    void ResetGame();
    void DrawFrame(const SurfaceInfo& dst);
    // Steps of the start: the players' panels, control kinds, turn order and
    // pieces; the lord-piece and treasure animations; the tables and
    // pictures; the sub-objects of a whole game; the places' first keepers;
    // the card album's record of the local player's start.
    void SetupPlayers(int32_t chapter, int32_t stageInChapter);
    void LoadPieceAnimations();
    void LoadGameData();
    void OpenGameScreens(CMainDlg* dlg);
    void AssignStartingKeepers();
    void RecordStartingHoldings();

    // --- stage story and mission screen ------------------------------------------
    // The won stage's two pages over the dimmed board.
    void RunMissionScreen(Tag lordCode);
    // The stage's story typed over the dimmed board.
    void ShowStageStory();

    // --- stage end (stage_end.cpp, next_stage.cpp) --------------------------------------
    // 1 when this machine's lord won the stage; the win has been announced.
    uint8_t CheckStageWon();
    // 1 when the game is lost here: the deadline passed, another lord met a
    // condition (announced) or this machine's player is out.
    uint8_t CheckGameLost();
    // A won story stage: records, then the ending after the fourth stage, or
    // the next stage of the chapter.
    void AdvanceToNextStage();
    // Thirds of a month from the date to the deadline (negative once past it).
    int32_t ThirdsRemaining() const;
    bool HasDeadline() const;
    // A lord's rating scaled by the time left; 0 for a stage without length.
    int32_t ScaledRating(const CPlayer& player) const;
    struct ConditionResult {
        bool met = false;
        bool stop = false;  // a named city not held: the check ends with 0
        std::string text;
    };
    // One victory condition for a player; `local` tests kind 2 too.
    ConditionResult TestCondition(const VictoryCondition& condition, const CPlayer& player, bool local);

    // --- places ------------------------------------------------------------------------
    // Re-rates a city's level from its population; a rise of the first
    // player's city is recorded in the card album.
    void UpdateCityLevel(Place* city);
    // The per-round values of every place: populations capped at 200000, the
    // turnover of every shop and special field.
    void UpdatePlaceValues();
    // The other steps at the start of a round, in the order they run.
    void GrowWarriors();
    void CollectCityIncome();
    void PayShopIncome();
    void PayRoundSalaries();
    void EatFood();
    void RestPostedWarriors();
    // A warrior whose city could not pay him leaves, after a notice.
    void AnnounceLeavingWarrior(CWarrior& warrior);

    // --- the turn ------------------------------------------------------------------
    // The choice phase of one player's turn: the automatic save, the choice
    // panel, one stratagem per turn with the victim's counter question, and
    // the computer's choice.
    void RunPlayerTurn();
    // A computer player's choice of hand slot and route.
    void ChooseComputerMove();
    // Walks the current player's piece m_nSteps cells: a local player steers
    // at every fork, a computer follows its chosen route.
    void WalkCurrentPlayer();
    // The end of a turn: the next player, the calendar, the stage checks.
    void EndTurn();
    // The board's own input step, once a frame of the board view.
    // withPlayers false: the head-up display and the player panels take no
    // input (the single frame between turns in a network game, where another
    // machine would take a relayed click or not by its timing).
    void HandleBoardInput(const SurfaceInfo& info, bool withPlayers = true);
    // The current lord's status panel and the head-up display.
    void ShowLordStatus(const SurfaceInfo& info);
    // A typed chat line taken as a hidden command: 1 when taken (the caller
    // removes it from the shown lines), 0 otherwise and always in a network game.
    int32_t HandleChatLine(const std::string& line);
    // The effect of the last received message of certain Tags (a player
    // leaving or eliminated, places raised or handed out, silver); the Tag is
    // then cleared.
    void ApplyReceivedEffect();
    // Drops a pending relayed widget event of a screen the board does not
    // read (left over when a screen closed before all its events were read).
    void DropLeftoverRelay(bool choicePanelOpen);

    // --- accessors -------------------------------------------------------------
    // 0 <= index < 4 and index < player count.
    bool IsPlayerIndex(int32_t index) const;
    // The player at an index, or null unless 0 <= index < player count.
    CPlayer* GetPlayer(int32_t index);
    // The index of a player among the players in the game; 0 when it is none.
    int32_t GetPlayerIndex(const CPlayer* player) const;
    CPlayer* GetCurrentPlayer();
    CPlayer* GetLocalPlayer();
    int32_t GetLocalPlayerIndex() const;
    // The first player whose lord has this id: its index and the player; when
    // none, index = player count and the player is null.
    int32_t FindPlayerByLord(int32_t lordId, CPlayer** player);
    // The cell under the current player's piece; (0, 0) without one.
    CellPos GetCurrentPlayerPos() const;
    // Who walks this turn: 1 a person here, -1 a person on another machine,
    // 0 the computer (and everyone outside a network game).
    int32_t GetCurrentPlayerKind() const;
    // Frees the lord-piece and treasure animations.
    void FreePieceAnimations();

    // --- stage list and stage files --------------------------------------------------
    // "data\stage\stage.csc" into m_stages.
    void LoadStageList();
    // "data\stage\MULTISTAGE.CSC": the free stages' names, and the calendar
    // of the stage m_nFreeStage.
    void LoadMultiStageList();
    // A new story game's stage: lords, players, warriors, pieces, treasures,
    // texts and victory conditions from the stage file of a chapter's stage.
    void SetupStageFromFile(int32_t chapter, int32_t stage);
    // A new free or network game's stage for the lords chosen before.
    void LoadUserStage();
    // The next stage of the story chapter (m_nChapter, m_nStage).
    void LoadStageFile();
    // The lord-resource records of a lord for a player: a new game's and a
    // next stage's (the story player keeps what he won).
    void ReadStartingResources(std::span<const uint8_t> data, int32_t lordId, int32_t player);
    void ReadLordResources(std::span<const uint8_t> data, int32_t lordId, int32_t player);
    // A holdings region (lord 0..7, -1 the free warriors, -2 the shared pool)
    // for a player: a new game's and a next stage's.
    void ReadPlayerHoldings(std::span<const uint8_t> data, int32_t lordId, int32_t player);
    void ReadLordAssets(std::span<const uint8_t> data, int32_t lordId, int32_t player);
    // Start squares and treasures, and the victory conditions, of the free
    // stage's "data\stage\A00%d.CSC".
    void LoadStageTreasures();
    void LoadStageVictoryConditions();
    // Steps of the stage readers.
    void PlaceStartSquares(std::span<const uint8_t> data);
    void ScatterTreasures(std::span<const uint8_t> data);
    // A walkable cell with no treasure and no player's piece on it.
    bool IsFreeTreasureCell(int32_t x, int32_t y);
    bool AnyFreeTreasureCell();
    void ReadStageTexts(std::span<const uint8_t> data);
    void ReadVictoryConditions(std::span<const uint8_t> data);
    // The stage list row of a chapter's stage; null outside the list.
    const CStageEntry* StageEntry(int32_t chapter, int32_t stage) const;

    // --- warrior choosers and best warriors ---------------------------------------
    // The warrior at a rank of a lord's list (list mode 0..8) sorted by a key
    // Tag (1 the best; 0 a random one; a negative rank counts from the
    // lowest); -1 when there is none. A key of no column sorts by name.
    int32_t BestWarriorOfLord(int32_t lordId, int32_t mode, Tag key, int32_t rank);
    // The same over the staff of the place at a cell.
    int32_t BestWarriorInCity(int32_t x, int32_t y, Tag key, int32_t rank);
    // The warrior information screen flown in over the board for a player
    // (-1: the current player) to pick one of a lord's list; -1 when the
    // list is empty or the game or program ends.
    int32_t ChooseWarriorOfLord(int32_t lordId, int32_t mode, int32_t player);
    // The same, also -1 when the player leaves the screen without a choice.
    int32_t ChooseWarriorOfLordOrCancel(int32_t lordId, int32_t mode, int32_t player);
    // The same over the staff of the place at a cell, on a darkened board.
    int32_t ChooseWarriorInCity(int32_t x, int32_t y, int32_t player);
    // The player whose lord owns the warrior; null for a free warrior or
    // when no player has that lord.
    CPlayer* FindPlayerOfWarrior(int32_t warriorId);

    // --- management screens ------------------------------------------------------------
    // The current lord's holdings: his warriors beside his item bag, until he
    // leaves with empty hands.
    void RunHoldingsScreen();

    // --- battle pickers and the city-defence choice (battle/battle_pickers.cpp) ----------
    // Fly-in pickers of a battle slot's warrior: among the staff of the place
    // at a cell, or a lord's list (list mode); -1 when the person leaves, the
    // list is empty or the window closes. `player` goes to the info screen.
    int32_t PickWarriorAtPlace(int32_t x, int32_t y, int32_t player);
    int32_t PickWarriorOfLord(int32_t lordId, int32_t mode, int32_t player);
    // The owner of the city under the current player intercepts (true,
    // "迎擊") or abandons it (false, "棄城").
    bool AskCityDefence();

    // --- lord pieces -------------------------------------------------------------------
    // Once per frame of the board view: refreshes the players' pieces and lets
    // standing lords whose sequence ended switch among their standing actions.
    void AnimateIdlePieces();

    // --- game data tables --------------------------------------------------------
    void LoadWeaponTable();
    void LoadGoodsTables();
    void LoadCardTable();
    void LoadPillTable();
    void LoadStockTrendTable();
    void LoadWarriorTable();
    void LoadTitleTable();
    void LoadFamousTable();
    void LoadStoreTable();
    void LoadExpTiredTable();
    void LoadLevelTable();

    // --- prices for the lord whose turn it is (economy.cpp) -----------------------------
    // Buying the place at a cell: an empty lot its shop price; an unowned place
    // land and shop; an owned one twice both, plus its toll.
    int32_t GetPurchasePrice(int32_t x, int32_t y);
    // The land price, twice over for an owned place.
    int32_t GetLandPriceFor(int32_t x, int32_t y);

    // --- stratagems, items and cards ---------------------------------------------------
    // The computer's value of playing stratagem `effectCode` now (0: not worth it).
    int32_t RateStratagemEffect(int32_t effectCode);
    // A computer player's turn start: equips and uses his bag, and may play a stratagem.
    void ComputerUseItems();
    // The effect of stratagem card `number` on `target`; the flag makes the
    // city cards strike a random city of the target's lord.
    void ApplyStratagem(int32_t number, CPlayer* target, int32_t randomCity);
    // The victim of card `number` played by the computer.
    CPlayer* ChooseTarget(int32_t number);
    // True when a player in the game holds a counter card (28 or 29).
    bool HasCounterCard(const CPlayer* player) const;
    // The catalogue key of stratagem card `number` (its effect code); 0 for none.
    Tag StratagemKey(int32_t number) const;
    // The computer plays card `number`: the victim, his counter question and the effect.
    void PlayComputerStratagem(int32_t number);
    // Card `number`, announced by the current player, strikes its victim: at
    // once on the player himself or on a victim without a counter card, else
    // after the victim's counter question; nothing without a victim.
    void StrikeWithStratagem(int32_t number, CPlayer* victim, CUseCardScreen& cards);
    // The victim's box "menu\m1ba.menu": "是00" (he will answer with a counter
    // card), "否00", or 0 when the game or program ended.
    Tag AskForCounter(int32_t number, CPlayer* victim);
    // The player a victim turns a stratagem onto with card 29: a computer's
    // pick, or a person's on the lord chooser; the victim himself when none.
    CPlayer* TurnStratagem(CPlayer* victim);
    // Centres the camera on a player's piece; nothing for none.
    void CenterViewOnPlayer(const CPlayer* player);
    // A random place owned by the current lord (flag 1) or by another lord
    // (flag 0); null when there is none.
    Place* PickPlaceByOwner(int32_t flag);

    // --- places --------------------------------------------------------------------------
    // What happens where the current player's walk ends: a meeting battle,
    // the elimination checks, the treasure and the event of the place.
    void OnArrive();
    // Every player still in the turn order whose lord's life has run out or
    // whose silver is below 0 (only the silver with `silverOnly`) leaves.
    void CheckEliminations(bool silverOnly);
    // The handlers of the place kinds, for the current player. A shop: an
    // empty lot opens the build screen, any other its owner's visit.
    void OnShopPlace();
    void OnSpecialFieldPlace();
    void OnCityPlace();
    // The service of the field road under the current player.
    void OnFieldRoadPlace();
    void OnSpecialRoadPlace();
    // By the owner of the place under the current piece.
    void OnUnownedPlace();
    void OnOwnPlace();
    void OnOthersPlace();
    // Player `index` leaves the game; nothing when he already has.
    void EliminatePlayer(int32_t index);
    // The treasure under the current piece, if any, is taken and moves on.
    void OnTreasure();
    // Treasure `index` jumps to a free cell drawn at random (it stays when the
    // board has none).
    void MoveTreasure(size_t index);
    // One board frame, ended.
    void DrawBoardFrame();
    // One of the current lord's warriors works at the place under him.
    void RunWorkScreen();
    // A computer player's licence visit: a tenth of his silver buys random
    // licences he lacks at the screen's prices; the overshooting one is undone.
    void ComputerBuyLicences(const CLicenceScreen& prices);
    // A computer player's recruiting: up to 80 % of what his warriors' titles
    // lead, one soldier for a point of fame, at most a tenth of his fame.
    void ComputerRecruit();
    // A computer player's promotions: up to three, his best fighters first.
    void ComputerPromote();

    // --- visits of shops and special fields (game/places/) --------------------------------
    // The visit of the place under the current lord by its owner.
    void OnPlaceByOwner();
    // Carries out a visit menu's choice ("進入", "購買", "打工", "離開") at a
    // place; 1 when the visit is over. The price is not used: a purchase
    // prices the place itself.
    uint8_t EnterPlace(Tag choice, Place* place, int32_t price);
    // The sub-kind of the shop under the current lord (nothing for another
    // kind of place); the board is refreshed in every case.
    void SetShopKind(Tag kind);
    // One level more for the place under the current lord, at most 5.
    void RaisePlaceLevel();
    // The visitor's duel with the keeper of another lord's place: "左贏"
    // (the keeper), "右贏", "平手", or 0 when the program is closing.
    virtual Tag RunKeeperDuel();

    // --- members, in their fixed order -----------------------------------------------
    CSmallMap m_smallMap;
    std::string m_freeStageNames[6];
    uint8_t m_bDataView = 0;
    int32_t m_nFrame = 0;
    CRouteFinder m_routeFinder;
    CChoicePanel m_choicePanel;
    int32_t m_expTired[kExpTiredRows][kExpTiredColumns] = {};
    int32_t m_famous[kFamousRows][kFamousColumns] = {};
    CMainDlg* m_pMainDlg = nullptr;
    PieceRef m_pPieces[kMaxPlayers];  // by piece id: reads as none once the piece is removed
    Animation m_pieceAnims[8] = {};
    Animation m_treasureAnims[5] = {};
    int32_t m_nLordsInPlay = 0;
    int32_t m_nPlayerCount = 0;
    int32_t m_nSteps = 0;
    VictoryCondition m_victory[4];
    std::string m_namedCities[10];
    int32_t m_turnOrder[kMaxPlayers] = {-1, -1, -1, -1};
    int32_t m_nYear = 0;
    int32_t m_nMonth = 0;
    int32_t m_nThird = 0;
    int32_t m_nDeadlineYear = -1;
    int32_t m_nDeadlineMonth = -1;
    int32_t m_nDeadlineThird = -1;
    int32_t m_nCurrentPlayer = 0;
    Tag m_phase = kPhaseNone;
    CPlayer m_players[kMaxPlayers];
    CBankScreen m_bank;
    CLottery m_lottery;
    CStockMarket m_stockMarket;
    std::vector<TreasureSpot> m_treasures;
    int32_t m_nChapter = 0;
    int32_t m_nStage = 0;
    int32_t m_nEliminatedPlayer = 0;
    int32_t m_nVictoryChoice = 0;
    int32_t m_nFreeStage = 0;
    int32_t m_nLocalPlayer = 0;
    int32_t m_nChosenSlot = -1;
    int32_t m_nStageLength = 0;
    uint8_t m_bCardEffects[3] = {};
    uint8_t m_bNetGame = 0;
    uint8_t m_bPopupOpen = 0;
    uint8_t m_bGameOver = 0;
    uint8_t m_bStratagemAllowed = 0;
    CellPos m_walkPath[kWalkPathLength];
    CellPos m_computerPath[kWalkPathLength];
    Tag m_tollChoice = 0;
    CMenuScreen m_hudScreen;
    CMenuScreen m_playerPanels[kMaxPlayers];
    CMenuScreen m_popupScreen;
    CMenuScreen m_arrowScreen;
    uint32_t m_nStageStartTime = 0;
    CStageEntry m_stages[kStageRows];
    CTitleEntry m_titles[kTitleRows];
    CItemRecord m_weapons[kWeaponCount];
    CItemRecord m_weaponsMore[kBowCount];
    CItemRecord m_goods[kGoodsCount];
    CItemRecord m_works[kWorksCount];
    CItemRecord m_pills[kPillCount];
    CCardRecord m_cards[kGoldCardCount];
    CCardRecord m_stratagemCards[kStratagemCardCount];
    std::vector<CWarrior*> m_warriorList;
    std::vector<Place*> m_cityList;
    CBoardOverviewScreen m_boardOverview;
    std::string m_stageTexts[2];
    int32_t m_nCardEffectValue = 0;
    int32_t m_stageStats[7][kMaxPlayers] = {};
    uint8_t m_bSkipMove = 0;
    GameWatch* m_pWatch = nullptr;  // not part of the game: nothing saves or resets it
};

// The board piece of a player (the board's look-up by index).
BoardPiece* GetPlayerPiece(int32_t playerIndex);
// The place covering the cell under a player's piece, or null.
Place* GetPlaceUnderPlayer(int32_t playerIndex);
