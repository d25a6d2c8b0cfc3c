// Playing a stratagem card: the acting player's twelve stratagem cards over
// the board with those that cannot be played here greyed, his pick, the
// lords' lines, the victim's counter card and the effect's animation, sound
// and message. The turn engine builds one on its stack for each play and
// calls its steps in the order of the play; the effect itself is the game's.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "base/tag.h"
#include "screens/town/card_hand_screen.h"

class CMainDlg;
class CPlayer;
struct Place;

inline constexpr int32_t kCounterCancel = 28;  // 反轉: the stratagem is cancelled
inline constexpr int32_t kCounterTurn = 29;    // 反制: the stratagem strikes another lord

// Screen key of the card pick and the counter card's relayed widgets.
inline constexpr Tag kUseCardKey = "用卡"_tag;

inline constexpr int32_t kStratagemDefCount = 30;

// Where a stratagem card may be played: what stands under the player's piece.
enum StratagemTargetKind : int32_t {
    kTargetAnyPlace = 0,
    kTargetOthersCity = 1,
    kTargetOthersShop = 2,
    kTargetOwnCity = 3,
    kTargetOwnShop = 4,
};

// One row of "data\item\I_CARDS.CSC": a stratagem card's target kind, its
// show and the line its player says. Rows the file does not give stay as
// they are here: any place, no key (nothing shown for the card).
struct StratagemCardDef {
    int32_t field0 = 0;
    Tag key = 0;  // the catalogue card's m_id; names the sound "sound\is\<key>.wav"
    int32_t field2 = 0;
    int32_t targetKind = kTargetAnyPlace;
    int32_t fields4to7[4] = {};
    Tag effect = 0;       // names the animation "rla\is\<effect>.rla"
    std::string message;  // a format, "||" a line break
    Tag messageKind = 0;  // "點數" takes the number, "武將" the name, else no message
    Tag talkKey = 0;      // the line the playing lord says
};

// The message of a row's show: its format, "||" made a line break, with the
// number ("點數") or a name ("武將"; empty for an empty name); empty for any
// other kind.
std::string StratagemMessage(const StratagemCardDef& def, int32_t value, const std::string& name);

// Reads up to 30 rows of twelve cells into `rows` from the first cell while
// the position is below the end offset; an unreadable cell ends the read.
// Returns the rows read (a row cut short counts, keeping what it received).
int32_t ReadStratagemCardDefs(std::span<const uint8_t> data, std::span<StratagemCardDef> rows);

class CUseCardScreen : public CCardHandScreen {
public:
    // Loads the screen and the card table, works out what stands under the
    // current player's piece and which of his cards can be played there;
    // the others' slots are disabled, as are the gold slots and "大位".
    void ChooseTarget(CMainDlg* mainDlg);
    // The current player's pick, frames until he picks a playable card or
    // gives up with a right press: its number (the card leaves his hand), or
    // -1. Taken by his control kind, relayed under "用卡".
    int32_t Run();
    // One frame of the screen for a player: the board, the status panel, his
    // cards (greyed when not playable) and the large picture of the one
    // under the mouse or pressed, and its description.
    void Draw(const SurfaceInfo& dst, CPlayer* player);
    // A player's lord speaks the line of the card with this key; with no row
    // for the key (key 0 among them) the victim's line "被謀".
    void ShowVictim(Tag key, CPlayer* player);
    // The show of the card with this key on a target: the camera on him, the
    // animation with its sound, then the message with the number or the name,
    // left for the reader's wait. Nothing without a row or a target.
    void PlayEffect(Tag key, CPlayer* target, int32_t value, const std::string& name);
    // The victim's counter card, 28 or 29 (it leaves his hand and its show
    // plays), or -1 when he gives up with a right press. A computer draws
    // rand() % 10 a frame and plays his first counter card on a draw above
    // 0; a person picks, relayed under "用卡".
    int32_t AskCounter(CPlayer* victim);
    void Unload();

    // Reads "data\item\I_CARDS.CSC" into the table; rows it lacks stay empty.
    void LoadCardTable();
    // The first row whose key is `key`; null for none and for key 0.
    const StratagemCardDef* FindCard(Tag key) const;
    // The line a lord says for the card with this key: the row's talk key,
    // or the victim's "被謀" without a row.
    Tag TalkKeyOf(Tag key) const;
    // Whether the card can be played where the player stands: a present
    // card numbered 0..29 whose row's target kind is 0 or `targetKind`, and
    // none of: card 4 with the lottery's favour, card 8 at 200000 people,
    // card 11 at level 5, card 12 at level 0 (8, 11 and 12 need a place),
    // a counter card.
    bool IsPlayable(const CCardRecord& card, int32_t player, const Place* place, int32_t targetKind) const;

    StratagemCardDef m_defs[kStratagemDefCount];
    uint8_t m_playable[kHandStratagemSlots] = {};

protected:
    int32_t DescriptionValue(const CCardRecord& card) const override;

private:
    // The slot of a widget that is a stratagem slot holding a playable card; -1 otherwise.
    int32_t PlayableSlotOf(Tag widget, const CPlayer& player) const;
    void SetSlotStates();
};
