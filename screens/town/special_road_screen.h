// The event of a special road: drawn from the script of the square's family,
// applied once, shown with its picture and reward, perhaps asking yes or no
// (a yes draws a second event), perhaps followed by a second screen; its
// class is the talk key the lord then speaks to.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/tag.h"
#include "engine/menu_screen.h"
#include "engine/sprite.h"

class CGame;
class CMainDlg;
class CPlayer;
class CWarrior;
struct Place;

// The screen key of a person's relayed answer.
inline constexpr int32_t kSpecialRoadKey = int32_t("特路"_tag);
inline constexpr Tag kNoReward = "----"_tag;

// One event record: twenty 32-bit fields in this order.
struct SpRoadEvent {
    int32_t chance = 0;     // taken when rand() % 100 <= chance
    int32_t asks = 0;       // non-zero: the yes/no question ("是00", "否00")
    int32_t kind = 0;       // effect kind 0, 1, 2, 3, 10, 11, 20, 21; others change nothing
    Tag key = 0;            // what changes
    int32_t amount = 0;     // signed
    Tag itemKind = 0;       // kind 0 without a lord's key: an item kind or "金卡", "計卡"
    int32_t itemIndex = 0;  // in the catalogue of that kind
    Tag menu = 0;           // names: "menu\<name>.menu"
    Tag picture = 0;        // "rlc\event\<name>.rlc"
    Tag rewardLabel = 0;
    Tag rewards[3] = {};    // reward kinds, "----" ends them
    int32_t unused = 0;
    Tag followMenu = 0;     // "----": no follow-up screen
    Tag followLabel = 0;
    Tag followRewards[3] = {};
    Tag eventClass = 0;     // its sound effect and talk key; "----" plays "一般"
};

inline constexpr int32_t kSpRoadEventFields = 20;

// The script of a special road's sub-kind ("data\spRoad\s_tired.csc" for any
// other), and of the second event a yes answer draws.
std::string_view SpecialRoadScript(Tag subKind);
inline constexpr std::string_view kSecondFateScript = "data\\spRoad\\s_fate2.csc";

// Every whole record of an event script, from the first cell while the
// position is below the end offset; a record cut short or with a cell of an
// unknown type ends the read and is dropped.
std::vector<SpRoadEvent> ReadSpRoadEvents(std::span<const uint8_t> data);

// A four-byte name field as text: its bytes up to the first zero.
std::string NameField(Tag name);

// A reward's value: a number or a text.
struct RewardValue {
    bool text = false;
    int32_t number = 0;
    std::string name;
};

class CSpecialRoadScreen : public CMenuScreen {
public:
    ~CSpecialRoadScreen() override;

    // Clears the targets, prepares the engine and picks the event of the
    // square under the current player.
    void Load(CMainDlg* mainDlg);
    // Agrees the seed, applies the event, shows it and takes the answer;
    // the event class of the last event (0 without one).
    Tag Run();
    // Frees the picture and the events and unloads the screen.
    void Unload();

    // Loads a script (none: the one of the square under the current player)
    // and takes one event by chance, then loads its sound, screen and picture.
    void PickEvent(std::string_view script);
    void LoadScript(std::string_view path);
    // The event's change, and its reward label.
    void ApplyEvent();
    // A yes: the picture and screen go, a second event is drawn and applied.
    void DrawFateFollowUp();
    // The value of a reward kind; false for an unknown kind.
    bool RewardText(RewardValue& value, Tag kind);
    // Formats the label with the values of up to three kinds (stopping at
    // "----") when every kind read is known.
    void ShowReward(uint32_t label, std::span<const Tag> kinds);
    // Another player still in the game, drawn rand() % 4 per try; null (no
    // draw) when there is none.
    CPlayer* PickOtherLord();
    // Every warrior of the lord's (own: the current player's) and the lord gain.
    void WarriorsGain(int32_t own);
    // One of them, drawn rand() % 200 per try, gains; nothing without a lord.
    void OneWarriorGains(int32_t own);
    // The board frame, the screen and the picture at "位00".
    void DrawEvent();
    Place* GetPlace();

    Place* m_pPlace = nullptr;
    CPlayer* m_pPlayer = nullptr;
    CWarrior* m_pWarrior = nullptr;
    CImageSet m_picture;
    SpRoadEvent* m_pEvent = nullptr;
    std::vector<SpRoadEvent> m_events;
    CMainDlg* m_pMainDlg = nullptr;
    CGame* m_pGame = nullptr;  // set by Load to the main dialog's game unless set before

private:
    // A person or computer chooses which of the player's warriors gains (kinds 10, 11).
    void ChosenWarriorGains(CPlayer* player);
    void Wait();
};
