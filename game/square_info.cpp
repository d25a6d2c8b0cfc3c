/*
 * Shows the figures of the place under the mouse as text over the board. Building and drawing are
 * kept apart: a mouse point becomes a cell, the cell a place, and the place's kind picks the
 * layout of the returned lines, which a second step then draws. The texts mix Big5 and ASCII, so
 * drawing splits them into runs for two different fonts. Coordinates head the list at y 40, and
 * the place's own lines follow from y 80.
 */
#include "game/square_info.h"

#include <array>
#include <string>

#include "app/main_dlg.h"
#include "base/format.h"
#include "engine/font.h"
#include "game/board.h"
#include "game/data_tables.h"
#include "game/economy.h"
#include "game/game.h"
#include "game/warrior.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kShadow = 1;
constexpr uint32_t kBig5Face = "c002"_tag;
constexpr int32_t kDebugAdvance = 8;
constexpr auto kNone = "無"_b5;
// Indexed by shop category, in the same order as the numbers 0 to 3 passed to
// CountDistrictCategory below; the two must stay in step.
constexpr std::array kCategoryWords = {"軍事"_b5, "政治"_b5, "商業"_b5, "觀光"_b5};

// Walks the text from its start, drawing ASCII stretches with the surface's own text and Big5
// characters one by one with the bitmap font, and moves x on after each. For "(12)" followed by
// two characters, x grows by 4 * 8 = 32 and then by the two characters' advances.
void DrawRun(const CBitmapFont* font, int32_t x, int32_t y, std::string_view text, uint32_t colour)
{
    const SurfaceInfo dst = g_surface.Info();
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t lead = uint8_t(text[i]);
        // A lead byte with nothing after it is handled here too, so the pair below has two bytes
        // in every case. Starting end at i + 1 uses up at least one byte, which keeps the loop
        // moving.
        if (lead < 0x80 || i + 1 >= text.size()) {
            size_t end = i + 1;
            while (end < text.size() && uint8_t(text[end]) < 0x80)
                ++end;
            const std::string_view ascii = text.substr(i, end - i);
            g_surface.DrawText(x, y, ascii, colour, 0);
            x += kDebugAdvance * int32_t(ascii.size());
            i = end;
            continue;
        }
        // The second byte of a Big5 character may itself be below 0x80, 0x40 for instance, so both
        // bytes are taken together and not tested singly.
        const std::string_view pair = text.substr(i, 2);
        const FontFace* face = font ? font->CurrentFace() : nullptr;
        if (face)
            font->DrawString(dst, x, y, pair, colour, 0);
        // Without a font the character is not drawn, but x still moves 16 pixels, so the ASCII
        // text after it stays readable in its place.
        x += face ? face->Advance(CharKey(uint8_t(pair[0]), uint8_t(pair[1]))) : 2 * kDebugAdvance;
        i += 2;
    }
}

// One line a call, 20 pixels below the last, its values through the safe formatter.
class LineWriter {
public:
    // Keeps a reference to the caller's vector, so the writer must not outlive it. Starting at 80,
    // the lines land at y 80, 100, 120 and so on.
    LineWriter(std::vector<DataViewLine>& lines, int32_t y) : m_lines(lines), m_y(y) {}
    template <class... Args>
    void operator()(std::string_view format, const Args&... args)
    {
        m_lines.push_back({10, m_y, SafeFormat(format, {FormatArg(args)...})});
        m_y += 20;
    }

private:
    std::vector<DataViewLine>& m_lines;
    int32_t m_y;
};

// The result points into the warrior's name or into the caller's fallback text, so it is good only
// as long as those are.
std::string_view NameOf(const CWarrior* warrior, std::string_view none)
{
    return warrior ? std::string_view(warrior->m_strName) : none;
}

std::string_view CategoryWord(Tag kind)
{
    const int32_t category = GetShopCategory(kind);
    // A category outside 0..3 gives an empty word, which leaves the field blank in the line.
    return category >= 0 && category < int32_t(kCategoryWords.size()) ? kCategoryWords[size_t(category)].view()
                                                                       : std::string_view();
}

// The text is four characters long for every tag; zero bytes in the tag stay in it.
std::string TagText(Tag tag)
{
    std::string text(4, '\0');
    for (int32_t i = 0; i < 4; ++i)
        text[size_t(i)] = char(TagByte(tag, i));
    return text;
}

}  // namespace

// The shadow goes first, one pixel right and down, so that the white text covers it where they
// overlap.
void DrawDataViewLine(int32_t x, int32_t y, std::string_view text)
{
    const CBitmapFont* font = FindFont(g_fonts, kBig5Face);
    DrawRun(font, x + 1, y + 1, text, kShadow);
    DrawRun(font, x, y, text, kWhite);
}

void ShowPlaceDebugInfo(CMainDlg* mainDlg)
{
    int32_t mx = 0, my = 0;
    plat::GetCursorPos(mx, my);
    for (const DataViewLine& line : PlaceDebugLines(mainDlg, mx, my))
        DrawDataViewLine(line.x, line.y, line.text);
}

// Takes the mouse point as arguments and leaves the surface alone, so lines can be made for any
// point. A cell without a place gives just the coordinates line.
std::vector<DataViewLine> PlaceDebugLines(CMainDlg* mainDlg, int32_t mx, int32_t my)
{
    std::vector<DataViewLine> lines;
    const CellPos cell = g_board.MouseToCell(mx, my);
    lines.push_back({0, 40, SafeFormat("VER:0.80 (%i,%i)", {cell.x, cell.y})});
    const Place* found = g_board.FindPlace(cell.x, cell.y);
    if (!found)
        return lines;
    // Works on a copy, so the lines agree with one another whatever the calls in between do to the
    // list.
    const Place p = *found;
    const int32_t x = cell.x, y = cell.y;
    const CWarrior* keeper = FindWarrior(p.keeper);
    // Without a keeper the three abilities are 0, and the value and toll figures below are worked
    // out with those zeros.
    const int32_t politics = keeper ? keeper->GetPolitics() : 0;
    const int32_t commerce = keeper ? keeper->GetCommerce() : 0;
    const int32_t charm = keeper ? keeper->GetCharm() : 0;
    // An unowned place leaves the text after 主公= empty, unlike a missing keeper, which is shown as
    // 無.
    const std::string_view owner = NameOf(FindOwnerLord(p.ownerCode), {});
    const std::string_view none = kNone.view();
    LineWriter line(lines, 80);

    if (p.kind == kPlaceCity) {
        // The tax is the summed income of the built shops and special fields whose home
        // coordinates are this city's; empty lots are passed over. Two shops bringing 100 and 250
        // give 350.
        int32_t tax = 0;
        for (size_t i = 0; i < g_places.size(); ++i) {
            const Place& shop = g_places[i];
            if ((shop.kind == kPlaceShop || shop.kind == kPlaceSpecialField) && shop.subKind != kSubKindEmptyLot &&
                shop.homeX == p.x && shop.homeY == p.y)
                tax += GetShopIncome(shop.x, shop.y);
        }
        line("(%d, %d) 名稱=%s 人口=%d, 等級=%d, 過路費=%d, 土地價格=%d"_b5.view(), x, y, PlaceName(p), p.population,
             p.level, GetCityToll(x, y, politics, commerce, charm), p.landPrice);
        line("糧草=%i, 金錢=%i, 城主=%s"_b5.view(), p.food, p.treasury, NameOf(keeper, none));
        line("軍事價值=%d,軍事資源=%d,軍事商店=%d,兵力=%d"_b5.view(), GetMilitaryValue(x, y), p.militaryLevel,
             CountDistrictCategory(x, y, 0), p.soldiers);
        line("政治價值=%d,政治資源=%d,政治商店=%d,城主政治力=%d"_b5.view(), GetPoliticalValue(x, y, politics),
             p.politicsLevel, CountDistrictCategory(x, y, 1), politics);
        line("商業價值=%d,商業資源=%d,商業商店=%d,城主商業力=%d"_b5.view(), GetCommercialValue(x, y, commerce),
             p.commerceLevel, CountDistrictCategory(x, y, 2), commerce);
        line("觀光價值=%d,觀光資源=%d,觀光商店=%d,城主魅力=%d"_b5.view(), GetTourismValue(x, y, charm),
             p.tourismLevel, CountDistrictCategory(x, y, 3), charm);
        line("主公=%s, 稅收=%d"_b5.view(), owner, tax);
        return lines;
    }
    if (p.kind == kPlaceShop || p.kind == kPlaceSpecialField) {
        const Place* homePlace = g_board.FindPlace(p.homeX, p.homeY);
        // A lot or shop whose home city is not found is shown with a default Place's values, so
        // the lines below need no null test.
        const Place home = homePlace ? *homePlace : Place{};
        if (p.subKind == kSubKindEmptyLot) {
            // The land price is asked for on behalf of the current player's lord, as his id plus
            // 1: id 0 becomes 1, id 4 becomes 5. That leaves 0 for the case without a dialog,
            // player or lord.
            int32_t asker = 0;
            if (mainDlg)
                if (const CPlayer* current = mainDlg->m_game.GetCurrentPlayer(); current && current->m_pLord)
                    asker = current->m_pLord->m_nId + 1;
            line("主城=%s (%d, %d), 等級=%d, 人口=%d, 土地價值=%d"_b5.view(), PlaceName(home), p.homeX, p.homeY,
                 home.level, home.population, home.landPrice);
            line("空地價格=%d, 該城商店數=%d"_b5.view(), GetLandPrice(x, y, asker),
                 CountDistrictBuiltShops(p.homeX, p.homeY));
            line("主公=%s"_b5.view(), owner);
            return lines;
        }
        line("主城=%s (%d, %d), 主城等級=%d, 主城人口=%d"_b5.view(), PlaceName(home), p.homeX, p.homeY, home.level,
             home.population);
        line("商店等級=%d,商店屬性=%s,商店類型=%s,店長=%s"_b5.view(), p.level, CategoryWord(p.subKind),
             TagText(p.subKind), NameOf(keeper, none));
        line("商店價格=%d, 商店價值=%d"_b5.view(), GetShopPrice(x, y), GetShopBaseValue(p.subKind));
        line("營業額=%d, 商店績效=%d"_b5.view(), GetShopTurnover(x, y), GetShopPerformance(p.subKind));
        line("過路費=%d"_b5.view(), ComputeShopToll(x, y, politics, commerce, charm));
        line("主公=%s"_b5.view(), owner);
        return lines;
    }
    // Roads add a single line with their sub-kind. Any kind not handled here or above ends up with
    // the coordinates line alone.
    if (p.kind == kPlaceFieldRoad || p.kind == kPlaceSpecialRoad)
        line("類型=%s"_b5.view(), TagText(p.subKind));
    return lines;
}
