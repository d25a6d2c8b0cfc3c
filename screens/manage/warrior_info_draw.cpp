// The warrior information screen's drawing: the frame with its lord tabs, the
// rows of the current page, the equipment slots and their tips, and the
// hovered warrior's portrait and total experience.
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "base/format.h"
#include "engine/surface.h"
#include "game/board.h"
#include "game/game.h"
#include "game/picture_sets.h"
#include "screens/manage/warrior_info_names.h"
#include "screens/manage/warrior_info_screen.h"

using namespace warrior_info;

// Turns each "||" into a line break. The replacement is also two characters long, so searching on
// from at + 2 skips exactly what was inserted: "a||b" becomes "a\r\nb", and of "|||" the third bar
// stays.
std::string WithLineBreaks(std::string text)
{
    for (size_t at = text.find("||"); at != std::string::npos; at = text.find("||", at + 2))
        text.replace(at, 2, "\r\n");
    return text;
}

namespace {

// Where a posted warrior serves: "主公" without a post, a city's own name,
// else the name of the post's home city or its cell.
std::string PostText(const CWarrior& warrior)
{
    const Place* post = warrior.m_pPost;
    if (!post)
        return std::string("主公"_b5);
    // The name is a fixed array that may be filled to its last byte without a terminator, so the
    // length search stops at the array's size.
    auto nameOf = [](const Place& place) { return std::string(place.name, strnlen(place.name, sizeof(place.name))); };
    if (post->kind == kPlaceCity)
        return nameOf(*post);
    // The home cell may hold no place; the text then falls back to the coordinates, such as
    // 城(12,7).
    if (const Place* city = g_board.FindPlace(post->homeX, post->homeY))
        return nameOf(*city);
    return SafeFormat("城(%i,%i)"_b5.view(), {post->homeX, post->homeY});
}

// An absent item gives an empty name, so its column prints blank. The view points into the item
// and must not outlive it.
std::string_view SlotName(const CItemRecord& item) { return item.m_present ? std::string_view(item.m_name) : ""; }

}  // namespace

void CWarriorInfoScreen::DrawFrame(const SurfaceInfo& dst)
{
    m_frameScreen.Draw(dst);
    // With no valid tab selected, both the highlight strip and the lords' names are left out; the
    // page is still drawn.
    if (m_nLordTab >= 0 && m_nLordTab < kLordTabs) {
        if (const Sprite* strip = m_frameScreen.FindImage(kTabStrips[m_nLordTab]))
            CSurface::DrawSprite(dst, m_frameScreen.m_originX + strip->offsetX,
                                 m_frameScreen.m_originY + strip->offsetY, strip);
        for (int32_t i = 0; i < kLordTabs && m_pGame; ++i) {
            const CPlayer* player = m_pGame->GetPlayer(i);
            MenuLabel* label = m_frameScreen.FindLabel(LordTab(i));
            if (!player || !label)
                continue;
            m_frameScreen.FormatLabel(LordTab(i), std::string_view(player->m_pLord ? player->m_pLord->m_strName : ""));
            label->textObject.SetPen(m_frameScreen.m_originX, m_frameScreen.m_originY);
            label->textObject.Draw(dst);
        }
    }
    DrawPage(dst);
}

void CWarriorInfoScreen::DrawPage(const SurfaceInfo& dst)
{
    switch (g_infoPage) {
    case 0: DrawBasicPage(dst, m_pGame ? m_pGame->m_nCurrentPlayer : 0); break;
    case 1: DrawAttributePage(dst); break;
    case 2: DrawExperiencePage(dst); break;
    case 3: DrawFormationPage(dst); break;
    default: break;
    }
}

void CWarriorInfoScreen::DrawBasicPage(const SurfaceInfo& dst, int32_t)
{
    m_basicPage.SetTipVisible(0);
    for (int32_t k = 0; k < kRowsShown; ++k) {
        // The sum is taken in 64 bits so that a large first row cannot overflow before the range
        // test.
        const int64_t at = int64_t(m_nFirstRow) + k;
        const CWarrior* w = at >= 0 && at < int64_t(m_list.size()) ? m_list[size_t(at)] : nullptr;
        // Slots are numbered through all rows: slot 1 of row 2 is 2 * kEquipSlots + 1. A listed
        // row's slot is reset to normal only from disabled, because resetting it on each draw
        // would wipe the hover state that the tip loop below looks for.
        for (int32_t s = 0; s < kEquipSlots; ++s) {
            const Tag slot = SlotWidget(k * kEquipSlots + s);
            m_basicPage.SetWidgetValue(slot, w && w->m_equip[s].m_present ? 1 : 0);
            // The slots of rows past the list are dead like their rows: no hover box in the blank.
            if (MenuWidget* widget = m_basicPage.FindWidget(slot); widget && !w)
                widget->state = kWidgetDisabled;
            else if (widget && widget->state == kWidgetDisabled)
                widget->state = kWidgetNormal;
        }
        m_basicPage.ShowLabel(RowLabel(0, k), w ? 1 : 0);
        if (!w)
            continue;
        // The title indexes the game's title table, so a value outside it, or a missing game,
        // prints an empty title.
        const bool titled = m_pGame && w->m_nTitle >= 0 && w->m_nTitle < kTitleRows;
        const std::string_view title = titled ? std::string_view(m_pGame->m_titles[w->m_nTitle].m_strName) : "";
        m_basicPage.FormatLabel(RowLabel(0, k), std::string_view(w->m_strName), title, w->m_nLife, w->m_nFatigue,
                                w->m_nLevel, SlotName(w->m_equip[kEquipWeapon]), SlotName(w->m_equip[kEquipArmour]),
                                SlotName(w->m_equip[kEquipBow]));
        // The tip of a hovered filled slot: the item's description.
        for (int32_t s = 0; s < kEquipSlots; ++s) {
            const Tag slot = SlotWidget(k * kEquipSlots + s);
            const MenuWidget* widget = m_basicPage.FindWidget(slot);
            const CItemRecord& item = w->m_equip[s];
            if (!widget || widget->state != kWidgetHover || widget->tip.empty() || !item.m_present)
                continue;
            // Two thirds of the price, rounded down. Multiplying first loses less: a price of 50
            // gives 100 / 3 = 33, where dividing first would give 32.
            const int32_t resale = item.m_price * 2 / 3;
            // Armour with a wear of -1 is formatted with the resale price alone; other items pass
            // wear first, then resale. An item's description must have placeholders to match.
            const std::string text = s == kEquipArmour && item.m_wear == -1 ? SafeFormat(item.m_text, {resale})
                                                                            : SafeFormat(item.m_text, {item.m_wear, resale});
            m_basicPage.FormatTip(slot, std::string_view(WithLineBreaks(text)));
        }
    }
    DrawHoveredWarrior(dst, m_basicPage);
}

void CWarriorInfoScreen::DrawAttributePage(const SurfaceInfo& dst) { DrawOtherPage(dst, 1); }
void CWarriorInfoScreen::DrawExperiencePage(const SurfaceInfo& dst) { DrawOtherPage(dst, 2); }
void CWarriorInfoScreen::DrawFormationPage(const SurfaceInfo& dst) { DrawOtherPage(dst, 3); }

// Shares one row loop among three pages. The arguments are collected in a vector because their
// number differs by page, and their order must match the placeholders of that page's row label.
void CWarriorInfoScreen::DrawOtherPage(const SurfaceInfo& dst, int32_t page)
{
    for (int32_t k = 0; k < kRowsShown; ++k) {
        const int64_t at = int64_t(m_nFirstRow) + k;
        CWarrior* w = at >= 0 && at < int64_t(m_list.size()) ? m_list[size_t(at)] : nullptr;
        const Tag label = RowLabel(page, k);
        m_otherPages.ShowLabel(label, w ? 1 : 0);
        if (!w)
            continue;
        std::vector<FormatArg> args{FormatArg(std::string_view(w->m_strName))};
        // Declared outside the branches because args holds views into these strings, which must
        // live until FormatLabel has run.
        std::string marks[kFormationCount];
        std::string post;
        if (page == 1) {
            for (int32_t a = 0; a < kAttributeCount; ++a)
                args.emplace_back(w->GetAttribute(a));
        } else if (page == 2) {
            for (int32_t a = 0; a < kAttributeCount; ++a)
                args.emplace_back(w->m_exp[a]);
        } else {
            for (int32_t f = 0; f < kFormationCount; ++f) {
                marks[f] = w->m_formations[f] ? std::string("○"_b5) : std::string("╳"_b5);
                args.emplace_back(std::string_view(marks[f]));
            }
            args.emplace_back(w->GetSalary());
            post = PostText(*w);
            args.emplace_back(std::string_view(post));
        }
        m_otherPages.FormatLabel(label, std::span<const FormatArg>(args));
    }
    DrawHoveredWarrior(dst, m_otherPages);
}

// Also paints the page itself, at the end, after row states are settled. The experience label is
// switched off first and comes back only if a row is hovered, so it does not linger once the
// pointer leaves.
void CWarriorInfoScreen::DrawHoveredWarrior(const SurfaceInfo& dst, CMenuScreen& page)
{
    m_frameScreen.ShowLabel(kTotalExp, 0);
    m_frameScreen.SetWidgetState(kTotalExp, kWidgetDisabled);
    for (int32_t k = 0; k < kRowsShown; ++k) {
        const int64_t at = int64_t(m_nFirstRow) + k;
        const bool listed = at >= 0 && at < int64_t(m_list.size());
        MenuWidget* row = page.FindWidget(RowWidget(k));
        if (!row)
            continue;
        // Rows past the end of the list take no clicks.
        if (!listed) {
            row->state = kWidgetDisabled;
            continue;
        }
        // A row that was past the end of a shorter list becomes usable again; other states, such
        // as hover, are kept.
        if (row->state == kWidgetDisabled)
            row->state = kWidgetNormal;
        const CWarrior& w = *m_list[size_t(at)];
        const Sprite* portrait = CSurface::FindSprite(g_warriorPictures, w.m_portrait);
        // Disabled was cleared above, so a state other than normal means the row is in use by the
        // pointer. A warrior without a portrait shows no experience either.
        if (row->state == kWidgetNormal || !portrait)
            continue;
        if (const Sprite* frame = m_frameScreen.FindImage(kPortraitFrame)) {
            const int32_t ox = m_frameScreen.m_originX, oy = m_frameScreen.m_originY;
            CSurface::DrawSprite(dst, ox + frame->offsetX, oy + frame->offsetY, frame);
            // Placed relative to the frame's middle and bottom edge: a frame 200 wide and 240 high
            // shifts the portrait by 100 - 400 = -300 and 240 - 303 = -63, besides both offsets.
            // The casts keep these sums signed.
            CSurface::DrawSprite(dst, ox + portrait->offsetX + int32_t(frame->width) / 2 + frame->offsetX - 400,
                                 oy + portrait->offsetY + frame->offsetY + int32_t(frame->height) - 303, portrait);
        }
        // A level outside the table uses row 0, so the lookup below stays in range.
        const int32_t level = w.m_nLevel >= 0 && w.m_nLevel < kLevelRows ? w.m_nLevel : 0;
        m_frameScreen.SetWidgetState(kTotalExp, kWidgetNormal);
        m_frameScreen.FormatLabel(kTotalExp, w.m_nTotalExp, g_levelTable[level].m_nExpNeeded);
        m_frameScreen.ShowLabel(kTotalExp, 1);
    }
    page.Draw(dst);
}
