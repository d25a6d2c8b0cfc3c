// The real-time fight engine: one fight between two sides, a duel (a general a
// side) or an army battle (a general and his soldiers a side, placed from
// formation grids). Side 0, the left, is always the defender; side 1 the
// moving lord. Every outcome is drawn from the game's generator in a fixed
// order, so the machines of a network game play the same fight; real time
// and the tick-sum source only choose sounds and strike animations.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/tag.h"
#include "battle/battle_card_pick.h"
#include "engine/animation.h"
#include "engine/markup.h"
#include "engine/menu_screen.h"
#include "engine/sound.h"
#include "engine/surface.h"

class CMainDlg;
class CPlayer;
class CWarrior;
class CCardRecord;

// Unit kinds.
inline constexpr Tag kUnitLeftGeneral = "左將"_tag;
inline constexpr Tag kUnitRightGeneral = "右將"_tag;
inline constexpr Tag kUnitSoldier00 = "兵00"_tag;
inline constexpr Tag kUnitSoldier01 = "兵01"_tag;
inline constexpr Tag kUnitSoldier02 = "兵02"_tag;
inline constexpr Tag kUnitSoldier03 = "兵03"_tag;
inline constexpr Tag kUnitArrow = "弓箭"_tag;

// Unit actions.
inline constexpr Tag kActStrike = "攻打"_tag;
inline constexpr Tag kActHurt = "損血"_tag;
inline constexpr Tag kActShoot = "射箭"_tag;
inline constexpr Tag kActFlee = "逃跑"_tag;
inline constexpr Tag kActSeek = "尋敵"_tag;

// Results and closing words.
inline constexpr Tag kFightLeftFlees = "左逃"_tag;
inline constexpr Tag kFightRightFlees = "右逃"_tag;
inline constexpr Tag kFightLeftWins = "左贏"_tag;
inline constexpr Tag kFightRightWins = "右贏"_tag;
inline constexpr Tag kFightDraw = "平手"_tag;
inline constexpr Tag kCloseLeftSurrenders = "左降"_tag;
inline constexpr Tag kCloseRightSurrenders = "右降"_tag;
inline constexpr Tag kCloseLeftKilled = "左亡"_tag;
inline constexpr Tag kCloseRightKilled = "右亡"_tag;

inline constexpr int32_t kFieldColumns = 70;
inline constexpr int32_t kFieldRows = 16;
inline constexpr int32_t kGridColumns = 35;
inline constexpr int32_t kGridCells = kGridColumns * kFieldRows;  // 560
inline constexpr int32_t kFightOrders = 7;
inline constexpr int32_t kFightFormations = 7;
inline constexpr int32_t kBattleCardDefs = 35;
inline constexpr int32_t kTauntCategories = 18;
inline constexpr int32_t kGaugeFull = 0xC800;  // 200.0 in 8.8 fixed point
inline constexpr int32_t kNoPick = -2;

// Card bonus rows (the effect index of card bonus and card timer).
enum : int32_t { kBonusSurrender = 0, kBonusGauge, kBonusDefence, kBonusAttack, kBonusLeadership, kBonusCount };

// A duel order's values (order 0..6: 一般 強攻 捨命 靈活 忍痛 全力 保命).
struct FightOrder {
    int32_t value = 0;
    int32_t unused = 0;  // not in the file
    int32_t damage = 0;
    int32_t defence = 0;
    int32_t gauge = 0;
    int32_t further[2] = {};
};

// A formation (0 無陣 … 6 鉤形) and its advantage against each formation.
struct FormationDef {
    int32_t number = 0;
    std::string name;
    int32_t advantage[kFightFormations] = {};
};

// A placement grid: 16 rows of 35 columns, row by row; 0 empty, -1 the
// general, n soldier number n.
struct FormationGrid {
    Tag id = 0;
    int32_t cells[kGridCells] = {};
};

// The battle definition of a gold-card kind.
struct BattleCardDef {
    Tag kind = 0;
    std::string name;
    Tag effect = 0;
    int32_t baseValue = 0;
    int32_t battleKind = 0;  // 0 any fight, 1 army battles, 2 duels
    int32_t targetMode = 0;
    int32_t duration = 0;
    Tag counterFormation = 0;
    Tag counterOrder = 0;
    int32_t unused10 = 0;  // not in the file
    Tag formationCode = 0;
    int32_t counterBonus = 0;
    int32_t field13 = 0;
    Tag effectName = 0;
    std::string message;
    int32_t field16 = 0;
};

struct TauntCategory {
    Tag id = 0;
    std::string leftPrefix;
    std::string rightPrefix;
    std::vector<std::string> lines;
};

struct FightSound {
    Tag id = 0;
    SoundRecord sound;
};

struct FightUnitSize {
    Tag kind = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct FightPoint {
    int32_t x = 0;
    int32_t y = 0;
};

struct FightUnit {
    int32_t targetX = 0;  // step target: the occupancy grid is built from it
    int32_t targetY = 0;
    int32_t x = 0;
    int32_t y = 0;
    Tag kind = 0;
    int32_t side = 0;
    int32_t hp = 0;
    int32_t pendingDamage = 0;
    int32_t id = 0;
    int32_t unitClass = 1;  // 3 a general, 1 a soldier or an arrow
    Tag action = 0;
    int32_t actionTimer = 0;
    int32_t age = 0;
    CAnimPlayer cursor;

    bool IsArrow() const { return kind == kUnitArrow; }
    bool IsGeneral() const { return unitClass == 3; }
};

// A unit frame unpacked for scaling: a colour and an alpha plane of w x h
// (alpha 0 transparent, 31 opaque, any other a blend weight 0..32).
struct ScaledBlock {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint16_t> colour;
    std::vector<uint16_t> alpha;
    // Per row, the columns [first, end) outside which every pixel is
    // transparent (first == end: a clear row). Empty until MeasureRows: whole
    // rows are then drawn.
    std::vector<std::pair<int32_t, int32_t>> rows;
    void MeasureRows();
    // The block's copies at the sizes drawn: indices into the engine's pool,
    // good while their generation is the pool's (dropping the copies starts
    // a new one).
    struct Copy {
        int32_t width, height;
        uint32_t index, generation;
    };
    std::vector<Copy> copies;
    // The sizes asked for this frame and the last that have no copy: how
    // many units want each, and whether the last frame wanted it too.
    struct Want {
        int32_t width, height;
        uint32_t frame;
        int32_t count;
        bool lasting;
    };
    std::vector<Want> wants;
    void AddWant(int32_t w, int32_t h, uint32_t frame);
    // A copy at that size pays: two units want it this frame, or one wanted
    // it the frame before as well.
    bool CopyPays(int32_t w, int32_t h, uint32_t frame) const;
};

// A block scaled whole to one drawn size, packed: each row holds only the
// part its block row's measured part maps to (first, count), its colours
// then its alphas (opaque stored as 32, which draws the same) from `at`;
// repeated rows share theirs. The pixels run on for sixteen, so sixteen can
// be read anywhere.
struct ScaledCopy {
    struct Row {
        int32_t first = 0, count = 0;
        uint32_t at = 0;
    };
    int32_t width = 0;
    int32_t height = 0;
    bool mixable = true;  // every alpha 0..32: each pixel one mix
    std::vector<Row> rows;
    std::vector<uint16_t> pixels;
};

// Unit copies are drawn sixteen pixels at a time where the processor can
// (false: eight at a time, as everywhere else).
extern bool g_wideFightLanes;

// Where one unit is drawn this frame: its block's copy at the drawn size (-1:
// the block scaled as it is drawn) and the rectangle.
struct FightUnitDraw {
    const ScaledBlock* block = nullptr;
    int32_t copy = -1;
    int32_t x = 0, y = 0, width = 0, height = 0;
    bool wantsCopy = false;  // no copy at this size yet, one was asked for
};


class CFightEngine {
public:
    CFightEngine();
    virtual ~CFightEngine();
    CFightEngine(const CFightEngine&) = delete;
    CFightEngine& operator=(const CFightEngine&) = delete;

    // --- set-up (fight_setup.cpp) ---------------------------------------------------
    void Setup(CMainDlg* mainDlg, int32_t leftWarrior, int32_t rightWarrior, int32_t* leftTroops,
               int32_t* rightTroops, int32_t leftOrder, int32_t rightOrder, int32_t display);
    void PrepareBattle();
    int32_t AddUnit(Tag kind, int32_t side, int32_t hp, int32_t x, int32_t y);
    int32_t NewUnitId() const;
    FightUnit* FindUnitById(int32_t id);
    FightUnit* FindUnitByKind(Tag kind);
    static FightPoint CellOf(int32_t x, int32_t y);
    static FightPoint CellToPos(int32_t c, int32_t r);
    static bool IsOnField(FightPoint cell) { return cell.x >= 0 && cell.x < kFieldColumns && cell.y >= 0 && cell.y < kFieldRows; }
    void RebuildOccupancy();
    // Rebuilds the grid when a step target, a unit's life or the unit array
    // changed since the last rebuild (the same grid, without the work).
    void RefreshOccupancy()
    {
        if (m_occupancyStale)
            RebuildOccupancy();
    }
    void MarkUnitsChanged() { m_occupancyStale = m_idIndexStale = true; }
    int32_t CanMoveTo(int32_t x, int32_t y, const FightUnit& unit) const;
    // The unit with an id, by an index kept while the unit array is unchanged.
    const FightUnit* UnitWithId(int32_t id) const;
    CPlayer* GetSidePlayer(int32_t side) const;
    void GetHumanSide();
    Animation* GetAnimation(Tag kind);
    FightUnitSize GetUnitSize(Tag kind) const;
    // The general of a side ("左將" or "右將"), or null.
    FightUnit* GeneralOf(int32_t side);

    // --- frame loop and end (fight_loop.cpp) -----------------------------------------
    Tag Run();
    void UpdateFrame();
    int32_t CheckEnd();
    void SyncFrame();
    void WaitFrames(int32_t n);
    void ReleaseBattle();
    // The frame period in ms by the game speed (50 in a network game).
    static uint32_t FramePeriod();

    // --- rules (fight_rules.cpp) -------------------------------------------------------
    void StepUnit(FightUnit& u);
    void AnimateUnit(FightUnit& u);
    FightUnit* FindEnemyInReach(const FightUnit& u);
    FightPoint FindNearestEnemyPos(const FightUnit& u);
    FightUnit* FindArrowTarget(const FightUnit& arrow);
    void SeekEnemy(FightUnit& u);
    // The same toward a position found already.
    void SeekEnemy(FightUnit& u, FightPoint nearest);
    // One pass over the other side's living units by the nearest-enemy
    // measure: the nearest that is not an arrow, and the nearest of all.
    void ScanEnemies(const FightUnit& u, FightUnit*& nearestFighter, const FightUnit*& nearestAny);
    int32_t CanShoot(int32_t side);
    void CountTroops(int32_t side);
    int32_t GetAttack(int32_t s) const;
    int32_t GetDefence(int32_t s) const;
    int32_t GetArmyDefence(int32_t s) const;
    int32_t GetSoldierStrength(int32_t s) const;
    int32_t GetDuelGaugeGain(int32_t s) const;
    int32_t GetArmyGaugeGain(int32_t s) const;
    int32_t GetDuelBreakHp(int32_t s) const;
    int32_t GetArmyBreakHp(int32_t s) const;
    int32_t GetDuelBreakChance(int32_t s) const;
    int32_t GetArmyBreakChance(int32_t s) const;
    int32_t GetArmyLossRate(int32_t s) const;
    int32_t GetSurrenderChance(int32_t s) const;
    int32_t GetArrowHitChance(int32_t s) const;
    int32_t GetDuelDamage(int32_t t) const;
    int32_t GetArmyMeleeDamage(int32_t t, int32_t mode) const;
    int32_t GetFormationDamage(int32_t t, int32_t mode) const;
    int32_t GetArrowDamage(int32_t t) const;

    // --- battle cards (fight_cards.cpp) --------------------------------------------------
    const BattleCardDef* FindCardDef(Tag kind) const;
    int32_t CanUseCard(int32_t side, const CCardRecord& card) const;
    int32_t GetCardValue(int32_t side, const BattleCardDef& def) const;
    void UseCard(CCardRecord& card, int32_t side);
    void ApplyCardEffect(Tag effect, int32_t side, int32_t mode, int32_t value, int32_t duration);
    void TickCardEffects();
    void ComputerPickCard();
    void HumanPickCard();
    void ApplyRemotePicks();
    void PlayPicks();
    void AddTroops(int32_t side, int32_t n);
    void ShowCardEffect(Tag cardId, int32_t side, const std::string& message);

    // --- data files, taunts, sounds (fight_data.cpp) ------------------------------------
    int32_t LoadOrders();
    int32_t LoadFormations();
    int32_t LoadFormationGrids(std::string_view path);
    int32_t LoadCardDefs();
    int32_t LoadTaunts();
    int32_t LoadSounds();
    TauntCategory* FindTaunt(Tag id);
    void ShowTaunt(Tag id, int32_t side);
    void PlaySoundTag(Tag id, bool loop);
    void PlayRandomSoundTag(bool loop, std::initializer_list<Tag> ids);

    // --- drawing (fight_draw.cpp) ---------------------------------------------------------
    void DrawFrame();
    FightPoint Project(int32_t x, int32_t y) const;
    void UpdateCamera();
    FightPoint GetSideCentre(int32_t side) const;
    void DrawBackground(const SurfaceInfo& dst) const;
    void DrawUnit(const SurfaceInfo& dst, FightUnit& u);
    // Works out where and how a unit is drawn (false: not at all), making the
    // copy it needs. Past the copies' bound they are dropped at once, or (with
    // copies placed but not yet drawn) the unit is scaled as drawn and they
    // are dropped at the next frame.
    // With findOnly, a copy missing is only asked for (wantsCopy): the frame
    // makes those that pay once every unit is placed, and the others' units
    // are scaled as drawn.
    bool PlaceUnit(const SurfaceInfo& dst, FightUnit& u, bool dropAtOnce, FightUnitDraw& out, bool findOnly = false);
    // Makes the block's copy at the draw's size and points the draw at it.
    void MakeCopy(ScaledBlock& block, bool dropAtOnce, FightUnitDraw& draw);
    // The unpacked block of a unit frame (a new, empty one the first time).
    ScaledBlock& BlockOf(const Sprite* sprite);
    // Drops every unit copy (their storage stays in the pool).
    void DropCopies();
    // A placed unit's rows within [rowFrom, rowTo).
    void DrawPlaced(const SurfaceInfo& dst, const FightUnitDraw& draw, int32_t rowFrom, int32_t rowTo) const;
    // Asks the caches for a placed copy's rows within [rowFrom, rowTo), or
    // for their pixels.
    void PrefetchPlaced(const FightUnitDraw& draw, int32_t rowFrom, int32_t rowTo, bool pixels) const;
    // Unpacks a sprite into a w x h block, its top-left corner at the block's.
    static void DecodeSprite(const Sprite& sprite, int32_t w, int32_t h, ScaledBlock& out);
    // Scales the block into the rectangle at (x, y) of size dw x dh, clipped
    // to the surface width and the battlefield's 440 rows.
    // Rows outside [rowFrom, rowTo) are left as they are.
    static void DrawScaled(const SurfaceInfo& dst, const ScaledBlock& block, int32_t x, int32_t y, int32_t dw,
                           int32_t dh, int32_t rowFrom = 0, int32_t rowTo = INT32_MAX);
    // The block scaled whole to dw x dh, as DrawScaled scales it, and the
    // copy drawn 1:1 at (x, y), clipped as DrawScaled clips: the same pixels.
    static void ScaleBlock(const ScaledBlock& block, int32_t dw, int32_t dh, ScaledCopy& out);
    static void DrawCopy(const SurfaceInfo& dst, const ScaledCopy& copy, int32_t x, int32_t y, int32_t rowFrom = 0,
                         int32_t rowTo = INT32_MAX);
    void DrawHud(const SurfaceInfo& dst);
    void LoadScene();
    void LoadAnimations();
    // The largest sprite width and height of an animation.
    static FightUnitSize GetMaxSpriteSize(const Animation& animation);
    // Advances the clock the drawn units' animations play on.
    void AdvanceFightClock(uint32_t ms) { m_fightClock += ms; }

    // --- members, in their fixed order ---------------------------------------------------
    std::vector<BattleCardPick> m_pickQueue;
    int32_t m_picks[2] = {kNoPick, kNoPick};
    uint32_t m_framesSincePicks = 0;
    std::vector<FightUnitSize> m_unitSizes;
    int32_t m_cardBonus[kBonusCount][2] = {};
    uint32_t m_cardTimer[kBonusCount][2] = {};
    int32_t m_humanSide = -1;
    std::vector<FightSound> m_sounds;
    CPlayer* m_sidePlayers[2] = {};
    int32_t m_contact = 0;
    int32_t m_army = 0;
    Tag m_result = 0;
    Tag m_closing = 0;
    int32_t m_display = 0;
    FormationDef m_formations[kFightFormations];
    FightOrder m_orders[kFightOrders];
    uint32_t m_frame = 0;
    BattleCardDef m_cardDefs[kBattleCardDefs];
    CMarkupText m_balloon[2];
    TauntCategory m_taunts[kTauntCategories];
    CCardRecord* m_goldCards[2] = {};
    int32_t m_gauge[2] = {};
    int32_t* m_troops[2] = {};
    int32_t m_warriorIds[2] = {};
    CWarrior* m_warriors[2] = {};
    int32_t m_orderOrFormation[2] = {};
    int32_t m_occupancy[kFieldRows][kFieldColumns] = {};
    CMenuScreen m_hud;
    std::vector<FormationGrid> m_grids;
    std::vector<Animation> m_animations;
    std::vector<FightUnit> m_units;
    int32_t m_view[4] = {};  // left, top, right, bottom
    int32_t m_sceneWidth = 0;
    int32_t m_sceneHeight = 0;
    std::vector<uint16_t> m_scene;
    CMainDlg* m_pMainDlg = nullptr;

    // Drawing state that is not the fight's: the clock the unit animations
    // play on, the gauge blink timestamp and the scratch blocks of drawing.
    uint32_t m_fightClock = 1000;
    uint32_t m_blinkTick = 0;
    bool m_occupancyStale = true;
    mutable bool m_idIndexStale = true;
    mutable std::vector<int32_t> m_idIndex;  // id -> index in m_units, -1 none
    bool m_troopsCounted = false;  // during the animation pass: the counts below hold
    int32_t m_livingSoldiers[2] = {};
    // Unit frames unpacked once, found through an open table of their
    // sprites (power-of-two sized, at most half full): the sprites of the
    // loaded animations stay put until ReleaseBattle frees them.
    std::deque<ScaledBlock> m_blocks;
    std::vector<std::pair<const Sprite*, uint32_t>> m_blockSlots;
    // Unit frames scaled to the sizes drawn, shared by the units drawn at one
    // size and dropped whole when they pass a bound; the pool's copies keep
    // their storage for the next ones.
    std::vector<ScaledCopy> m_copyPool;
    uint32_t m_copyCount = 0;  // the pool's copies in use
    uint32_t m_copyGeneration = 0;
    int64_t m_scaledCopyPixels = 0;
    bool m_dropCopies = false;  // the copies passed their bound: dropped at the next frame
    std::vector<FightUnitDraw> m_unitDraws;
    std::vector<const FightUnitDraw*> m_bandDraws;
    std::vector<FightUnit*> m_drawOrder;
    std::vector<uint64_t> m_drawKeys;
    std::vector<ScaledBlock*> m_drawBlocks;  // each unit draw's block, while copies are made
    uint32_t m_drawnFrames = 0;
    // The battlefield's scene rows as last drawn, kept once the view has
    // stood still for a frame and copied back while it still does: the
    // view, the scene's load, the back buffer's width and the rows drawn (none
    // while frames are unseen) they were drawn for.
    struct FieldKey {
        int32_t view[4];
        uint32_t scene, width, height;
        bool operator==(const FieldKey&) const = default;
    };
    FieldKey m_fieldKey{};
    uint32_t m_sceneLoads = 0;
    bool m_fieldKept = false;
    std::vector<uint16_t> m_fieldRows;
};

// Appends one formatted line to the program's debug log (the last 10 lines).
void AddDebugLine(std::string_view format, std::initializer_list<FormatArg> values);

// Drawing order of units: arrows last; else a unit with negative hit points
// first; else the farther row (smaller y) first. True when a goes before b.
bool CompareUnitsForDrawing(const FightUnit& a, const FightUnit& b);

// The figure kind of a warrior (0 or not: his battle animations and death sounds).
int32_t FigureKindOf(const CWarrior& warrior);
