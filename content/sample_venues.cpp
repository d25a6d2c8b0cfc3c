#include "content/sample_venues.h"

#include <functional>
#include <string>

#include "content/animation_writer.h"
#include "content/raster_paint.h"
#include "content/sample_files.h"
#include "content/sample_map_art.h"
#include "content/sample_places.h"
#include "content/sample_widgets.h"
#include "content/script_writer.h"
#include "engine/surface.h"
#include "game/spstore.h"

namespace content {

namespace {

constexpr std::string_view kStyle = "~font c002~~frgb 60,34,14~";

constexpr SpecialFieldRecord kSampleRows[] = {
    {"特場"_tag, "賭場"_tag, 1, 100, 0, 0, 0, 0},
    {"特場"_tag, "賽豬"_tag, 1, 100, 0, 0, 0, 0},
    // The theatre and the hunting ground: shows a visit, the experience key
    // a show raises (CWarrior::AddByKey), its base and random range.
    {"特場"_tag, "戲臺"_tag, 3, 0, 0, "魅經"_tag, 20, 10},
    {"特場"_tag, "狩獵"_tag, 2, 0, 0, "武經"_tag, 20, 10},
    {"特場"_tag, "無用"_tag, 1, 50, 0, 0, 0, 0},
};

// The bet panels' places along the foot of both gambling screens.
constexpr int32_t kPanelWidth = 190, kPanelHeight = 126, kPanelsTop = 466, kPanelsLeft = 12, kPanelStep = 196;
// The chips of lords 0..7 and their colours.
constexpr int32_t kChipSize = 16;
// The race's finish: this far from the start line.
constexpr int32_t kFinishLine = 1020;

Tag Numbered(Tag zero, int32_t digit)
{
    return zero + (uint32_t(digit) << 24);
}

// A screen of a venue: a dark backdrop with its title, and pictures, widgets
// and labels added in order, each with ids of its own.
struct VenueMenu {
    // `window`: a part of the screen left open, where the venue draws under
    // its screen (the race track).
    VenueMenu(const UnifontGlyphs& glyphs, Tag background, std::string_view title, uint16_t top, uint16_t bottom,
              Rect window = {}, const std::function<void(Canvas&)>& paint = {})
        : font(glyphs)
    {
        Canvas sheet(800, 600);
        // The sheet in four bands round the window (one band without it).
        const Rect bands[] = {{0, 0, 800, window.top},
                              {0, window.bottom, 800, 600},
                              {0, window.top, window.left, window.bottom},
                              {window.right, window.top, 800, window.bottom}};
        for (const Rect& band : bands)
            if (band.right > band.left && band.bottom > band.top)
                VerticalGradient(sheet, band.left, band.top, band.right, band.bottom, top, bottom);
        Frame(sheet, 0, 0, 800, 600, 3, kPaperEdge);
        OutlinedText(sheet, font, 345, 14, title, 24, RGBTo565(255, 230, 160), RGBTo565(40, 20, 10));
        if (paint)
            paint(sheet);
        menu = MenuOnBackground(sheet.ToSprite(background));
    }
    MenuWidget& Button(Tag name, int32_t x, int32_t y, int32_t width, int32_t height, std::string_view caption,
                       int32_t state = kWidgetNormal)
    {
        const int32_t index = buttons++;
        const char prefix = char('A' + index / 10);
        MenuWidget& widget = AddCaptionedButton(menu, font, name, IndexedId(prefix, index % 10, 'b', 0), prefix,
                                                index % 10, x, y, width, height, caption, 16);
        widget.state = state;
        return widget;
    }
    void Anchor(Tag name, int32_t x, int32_t y, int32_t width, int32_t height)
    {
        const int32_t index = anchors++;
        AddPlaceHolder(menu, name, MakeTag('z', uint8_t('0' + index / 10), uint8_t('0' + index % 10), 'a'), x, y,
                       width, height);
    }
    void Label(uint32_t id, int32_t x, int32_t y, std::string_view utf8Format)
    {
        const int32_t index = labels++;
        AddAnchoredLabel(menu, id, MakeTag('l', uint8_t('0' + index / 10), uint8_t('0' + index % 10), 'n'), x, y, 1,
                         kStyle, utf8Format);
    }
    void Picture(Tag id, const Canvas& canvas, int32_t x, int32_t y) { menu.sprites.push_back(canvas.ToSprite(id, x, y)); }
    // "錢00".."錢07": a round chip in each lord's colour.
    void Chips()
    {
        for (int32_t lord = 0; lord < 8; ++lord) {
            Canvas chip(kChipSize, kChipSize);
            chip.Ellipse({8, 8}, 7.5, 7.5, RGBTo565(40, 30, 20));
            chip.Ellipse({8, 8}, 6, 6, Hsv(lord * 45, 80, 95));
            chip.Ellipse({8, 8}, 2.5, 2.5, RGBTo565(250, 240, 210));
            Picture(Numbered("錢00"_tag, lord), chip, 0, 0);
        }
    }
    // "ti01": the period bar.
    void PeriodBar(int32_t x, int32_t y, int32_t width)
    {
        Canvas bar(width, 8);
        VerticalGradient(bar, 0, 0, width, 8, RGBTo565(250, 210, 90), RGBTo565(200, 120, 30));
        Picture("ti01"_tag, bar, x, y);
    }
    // "主00".."主03", "開始", "離開", "店位" (the information panel stays where its file puts it).
    void Common(int32_t startX, int32_t startY)
    {
        for (int32_t i = 0; i < 4; ++i)
            Anchor(Numbered("主00"_tag, i), kPanelsLeft + kPanelStep * i, kPanelsTop, kPanelWidth, kPanelHeight);
        Anchor("店位"_tag, 0, 0, 1, 1);
        Button("開始"_tag, startX, startY, 100, 36, "開始", kWidgetDisabled);
        Button("離開"_tag, kVisitLeaveX, kVisitLeaveY, 100, 36, "離開", kWidgetDisabled);
    }
    // The anchors of each player's stack inside the foot of a bet button
    // whose bottom edge is at `bottom`; stacks grow upwards.
    void StackAnchors(int32_t slot, int32_t x, int32_t bottom, int32_t width)
    {
        for (int32_t player = 0; player < 4; ++player)
            Picture(MakeTag('m', 'o', uint8_t('0' + slot), uint8_t('0' + player)), SolidBlock(1, 1),
                    x + 4 + player * (width - 8 - kChipSize) / 3, bottom - kChipSize - 3);
    }
    bool Write(const std::filesystem::path& root, std::string_view path) const { return WriteMenu(root, path, menu); }

    const UnifontGlyphs& font;
    MenuFileData menu;
    int32_t buttons = 0, anchors = 0, labels = 0;
};

// A big number or word on a round tile.
Canvas Badge(const UnifontGlyphs& font, std::string_view text, int32_t size, uint16_t colour)
{
    const int32_t width = std::max(TextWidth(font, text, size) + 16, size + 16);
    Canvas c(width, size + 16);
    c.Rect(0, 0, width, size + 16, RGBTo565(250, 240, 210));
    Frame(c, 0, 0, width, size + 16, 2, colour);
    CentredText(c, font, width / 2, 8, text, size, colour);
    return c;
}

bool WriteBetPanel(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    MenuFileData menu = MenuOnBackground(PaperSheet("面板"_tag, 0, 0, kPanelWidth, kPanelHeight));
    // The portrait stands on the foot of "頭位".
    AddPlaceHolder(menu, "頭位"_tag, "zhd0"_tag, 8, 8, 64, 80);
    AddPlaceHolder(menu, "錢位"_tag, "zch0"_tag, kPanelWidth - 26, 10, kChipSize, kChipSize);
    AddAnchoredLabel(menu, "主00"_tag, "la00"_tag, 80, 10, 1, kStyle, "%s");
    AddAnchoredLabel(menu, "銀下"_tag, "la01"_tag, 80, 36, 1, kStyle, "銀 %d\r\n注 %d");
    AddAnchoredLabel(menu, "輸贏"_tag, "la02"_tag, 80, 76, 1, kStyle, "輸贏 %d");
    // The titles: the venue shows one; the other, disabled, shows nothing.
    for (int32_t i = 0; i < 2; ++i) {
        MenuWidget& title = AddCaptionedButton(menu, font, i == 0 ? "賭場"_tag : "賽豬"_tag,
                                               MakeTag('t', 'b', uint8_t('0' + i), 'B'), 't', i, 8, 96, 80, 24,
                                               i == 0 ? "賭場" : "賽豬", 16);
        title.state = kWidgetDisabled;
        title.stateSprites[kWidgetDisabled] = 0;
    }
    return WriteMenu(root, "menu\\m40\\m40i.menu", menu);
}

bool WriteDiceHouse(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    VenueMenu v(font, "賭桌"_tag, "賭場", RGBTo565(40, 90, 50), RGBTo565(20, 50, 30));
    static constexpr std::string_view kNumbers[] = {"一點", "二點", "三點", "四點", "五點", "六點"};
    static constexpr Tag kSlotNames[] = {"一點"_tag, "二點"_tag, "三點"_tag, "四點"_tag, "五點"_tag, "六點"_tag};
    constexpr int32_t kSlotsTop = 250, kSlotWidth = 82;
    for (int32_t slot = 0; slot < 6; ++slot) {
        const int32_t x = 20 + slot * (kSlotWidth + 4);
        v.Button(kSlotNames[slot], x, kSlotsTop, kSlotWidth, 56, kNumbers[slot]);
        v.StackAnchors(slot, x, kSlotsTop + 56, kSlotWidth);
    }
    v.Button("單號"_tag, 20, 340, 254, 44, "單號");
    v.Button("雙號"_tag, 278, 340, 254, 44, "雙號");
    v.StackAnchors(6, 20, 340 + 44, 254);
    v.StackAnchors(7, 278, 340 + 44, 254);
    v.Common(440, 400);
    v.Chips();
    v.PeriodBar(20, 60, 512);
    for (int32_t n = 0; n < 6; ++n)
        v.Picture(Numbered("nu00"_tag, n), Badge(font, std::to_string(n + 1), 48, RGBTo565(170, 30, 30)), 400, 90);
    v.Picture("單號"_tag, Badge(font, "單", 32, RGBTo565(30, 60, 150)), 470, 100);
    v.Picture("雙號"_tag, Badge(font, "雙", 32, RGBTo565(30, 60, 150)), 470, 100);
    return v.Write(root, "menu\\m40\\m40c.menu");
}

// A die showing n pips.
Canvas DieFace(int32_t n)
{
    Canvas die(40, 40);
    die.Rect(0, 0, 40, 40, RGBTo565(250, 250, 245));
    Frame(die, 0, 0, 40, 40, 2, RGBTo565(60, 60, 60));
    static constexpr int32_t kPips[6][6][2] = {
        {{20, 20}},
        {{10, 10}, {30, 30}},
        {{10, 10}, {20, 20}, {30, 30}},
        {{10, 10}, {30, 10}, {10, 30}, {30, 30}},
        {{10, 10}, {30, 10}, {20, 20}, {10, 30}, {30, 30}},
        {{10, 10}, {30, 10}, {10, 20}, {30, 20}, {10, 30}, {30, 30}},
    };
    for (int32_t p = 0; p < n; ++p)
        die.Ellipse({double(kPips[n - 1][p][0]), double(kPips[n - 1][p][1])}, 3.5, 3.5,
                    n == 1 ? RGBTo565(200, 20, 20) : RGBTo565(20, 20, 20));
    return die;
}

// The hand: a cup shaken in three frames and set down in a fourth.
Animation HandAnimation()
{
    Animation animation;
    animation.framesPerSecond = 8;
    std::vector<Sprite> frames;
    for (int32_t frame = 0; frame < 4; ++frame) {
        Canvas cup(70, 70);
        const double tilt = frame == 3 ? 0 : (frame - 1) * 6.0;
        cup.Polygon({{12 + tilt, 6}, {58 + tilt, 6}, {64, 62}, {6, 62}}, RGBTo565(120, 60, 30));
        cup.Rect(6, 56, 64, 64, RGBTo565(90, 40, 20));
        frames.push_back(cup.ToSprite(0));
    }
    AddAnimationAction(animation, "STOP"_tag, frames, 1, 2);
    animation.directions.assign(1, {0, 0, 1});
    return animation;
}

// The die: "RS00".."RS05" roll through faces and land on 1..6.
Animation DiceAnimation()
{
    Animation animation;
    animation.framesPerSecond = 12;
    for (int32_t result = 1; result <= 6; ++result) {
        std::vector<Sprite> frames;
        for (int32_t k = 0; k < 5; ++k)
            frames.push_back(DieFace((result + k * 2) % 6 + 1).ToSprite(0));
        frames.push_back(DieFace(result).ToSprite(0));
        AddAnimationAction(animation, MakeTag('R', 'S', '0', uint8_t('0' + result - 1)), frames, 0, 1);
    }
    animation.directions.assign(1, {0, 0, 1});
    return animation;
}

// Pig k: standing, running in two frames, stopped.
Animation PigAnimation(int32_t k)
{
    Animation animation;
    animation.framesPerSecond = 8;
    auto pig = [k](double legs, bool down) {
        Canvas c(48, 32);
        const uint16_t body = Hsv(340 + k * 20, 35, 95);
        c.Ellipse({26, 16}, 18, 11, body);
        c.Ellipse({8, 13}, 7, 6, body);
        c.Ellipse({3, 14}, 2.5, 2, RGBTo565(200, 90, 110));
        c.Rect(int32_t(14 + legs), 24, int32_t(18 + legs), 32, body);
        c.Rect(int32_t(32 - legs), 24, int32_t(36 - legs), 32, body);
        c.Rect(20, 8, 34, 14, Hsv(k * 90, 80, 80));  // the jersey
        if (down)
            c.Rect(8, 30, 44, 32, RGBTo565(90, 70, 50));
        return c.ToSprite(0, 0, -32);
    };
    AddAnimationAction(animation, "STND"_tag, {pig(0, false)}, 0, kRepeatForever);
    AddAnimationAction(animation, "FAWD"_tag, {pig(-3, false), pig(3, false)}, 0, kRepeatForever);
    AddAnimationAction(animation, "BACK"_tag, {pig(0, true)}, 0, kRepeatForever);
    animation.directions.assign(1, {0, 0, 1});
    return animation;
}

bool WritePigRace(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // The track shows through the screen between x 0 and 550.
    VenueMenu v(font, "賽場"_tag, "賽豬", RGBTo565(70, 110, 60), RGBTo565(40, 70, 40), Rect{3, 60, 550, 230});
    // The track: 1200 wide, the finish 1020 short of the start; shown through
    // the left 550 pixels as the camera follows the leader.
    Canvas track(1200, 170);
    track.Rect(0, 0, 1200, 170, RGBTo565(170, 130, 80));
    for (int32_t lane = 0; lane < 4; ++lane)
        track.Rect(0, 40 * lane + 8, 1200, 40 * lane + 10, RGBTo565(230, 220, 190));
    track.Rect(1150 - 2, 0, 1150 + 2, 170, RGBTo565(250, 250, 250));
    for (int32_t y = 0; y < 170; y += 10)
        track.Rect(1150 - kFinishLine, y, 1150 - kFinishLine + 6, y + 5, RGBTo565(20, 20, 20));
    v.Picture("跑道"_tag, track, 0, 60);
    static constexpr std::string_view kRunners[] = {"一號", "二號", "三號", "四號"};
    static constexpr Tag kRunnerWidgets[] = {"一號"_tag, "二號"_tag, "三號"_tag, "四號"_tag};
    for (int32_t r = 0; r < 4; ++r) {
        const int32_t x = 20 + r * 130;
        v.Button(kRunnerWidgets[r], x, 300, 124, 44, kRunners[r]);
        v.StackAnchors(r, x, 300 + 44, 124);
        // The lane's winner mark, place mark and backing mark.
        const int32_t laneY = 215 - 40 * r - 24;
        v.Anchor(Numbered("冠00"_tag, r), 4, laneY, 24, 24);
        v.Picture(Numbered("名00"_tag, 3 - r), Badge(font, std::to_string(4 - r), 16, RGBTo565(30, 60, 150)), 32,
                  laneY);
        v.Picture(Numbered("中00"_tag, r), Badge(font, "中", 16, RGBTo565(200, 40, 40)), 70, laneY);
    }
    v.Picture("chan"_tag, Badge(font, "冠", 16, RGBTo565(200, 150, 20)), 0, 0);
    v.Common(440, 400);
    v.Chips();
    v.PeriodBar(20, 240, 512);
    return v.Write(root, "menu\\m40\\m40d.menu");
}

bool WriteRanchCamp(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    // The bar's groove is part of both backgrounds.
    constexpr int32_t kBarX = 300, kBarY = 450, kBarWidth = 360;
    const auto groove = [](Canvas& c) {
        VerticalGradient(c, kBarX, kBarY + 2, kBarX + kBarWidth, kBarY + 16, RGBTo565(120, 100, 70),
                         RGBTo565(90, 70, 50));
        Frame(c, kBarX, kBarY + 2, kBarX + kBarWidth, kBarY + 16, 1, RGBTo565(60, 40, 20));
    };
    VenueMenu v(font, "牧場"_tag, "牧場", RGBTo565(120, 160, 80), RGBTo565(70, 110, 50), Rect{}, groove);
    // The camp's background, chosen by the screen in camp mode.
    Canvas camp(800, 600);
    VerticalGradient(camp, 0, 0, 800, 600, RGBTo565(150, 120, 90), RGBTo565(90, 70, 50));
    Frame(camp, 0, 0, 800, 600, 3, kPaperEdge);
    OutlinedText(camp, font, 345, 14, "傭兵營", 24, RGBTo565(255, 230, 160), RGBTo565(40, 20, 10));
    groove(camp);
    v.Picture("傭兵"_tag, camp, 0, 0);
    // Right of the figure's walk, below the information panel.
    v.Button("購牧"_tag, 300, 330, 140, 32, "購買糧草", kWidgetDisabled).stateSprites[kWidgetDisabled] = 0;
    v.Button("購傭"_tag, 300, 330, 140, 32, "招募傭兵", kWidgetDisabled).stateSprites[kWidgetDisabled] = 0;
    v.Button("回復"_tag, 300, 480, 100, 32, "回復");
    v.Anchor("商位"_tag, 0, 0, 1, 1);
    v.Label("資料"_tag, 300, 372, "買價 %d　賣價 %d\r\n數量 %d　餘銀 %d");
    // The amount bar.
    // The hit shape of the bar.
    v.Picture("gg0g"_tag, SolidBlock(kBarWidth, 18), 0, 0);
    Canvas thumb(12, 18);
    VerticalGradient(thumb, 0, 0, 12, 18, RGBTo565(250, 230, 150), RGBTo565(200, 150, 60));
    v.Picture("tt0t"_tag, thumb, 0, 0);
    MenuWidget bar = MakeMenuWidget("捲軸"_tag, kWidgetHorizontalBar, kBarX, kBarY, "gg0g"_tag,
                                    {"tt0t"_tag, "tt0t"_tag, "tt0t"_tag, "tt0t"_tag});
    bar.range = 1;
    v.menu.widgets.push_back(bar);
    return v.Write(root, "menu\\m40\\m40e.menu");
}

bool WriteTalentHouse(const std::filesystem::path& root, const UnifontGlyphs& font)
{
    VenueMenu v(font, "才館"_tag, "才人館", RGBTo565(110, 80, 120), RGBTo565(60, 40, 70));
    // Three hire panels (360 x 180) clear of the information panel (moved to
    // the top left), the figure's walk on the left and the confirm buttons.
    v.Anchor("武00"_tag, 430, 10, 360, 180);
    v.Anchor("武01"_tag, 430, 200, 360, 180);
    v.Anchor("武02"_tag, 238, 384, 360, 180);
    v.Anchor("商位"_tag, -530, 0, 1, 1);
    v.Label("主銀"_tag, 272, 60, "銀兩 %d");
    return v.Write(root, "menu\\m40\\m40g.menu");
}

}  // namespace

bool WriteSampleSpecialFieldTable(const std::filesystem::path& root)
{
    ScriptWriter out;
    for (const SpecialFieldRecord& row : kSampleRows) {
        out.Words2(row.kind, row.subKind);
        out.Int(row.count);
        out.Int(row.value);
        out.Int(int32_t(row.unused));
        out.TagCell(row.attribute);
        out.Int(row.baseGain);
        out.Int(row.gainRange);
    }
    return WriteSampleFile(root, kSpecialFieldTable, out.Finish());
}

bool WriteSampleVenues(const std::filesystem::path& root)
{
    UnifontGlyphs font;
    if (!font.Load(kUnifontHexFile))
        return false;
    bool ok = WriteSampleSpecialFieldTable(root);
    ok = WriteBetPanel(root, font) && ok;
    ok = WriteDiceHouse(root, font) && ok;
    ok = WritePigRace(root, font) && ok;
    ok = WriteRanchCamp(root, font) && ok;
    ok = WriteTalentHouse(root, font) && ok;
    ok = WriteSampleFile(root, "rla\\gamble\\hand.rla", AnimationBytes(HandAnimation())) && ok;
    ok = WriteSampleFile(root, "rla\\gamble\\dice.rla", AnimationBytes(DiceAnimation())) && ok;
    for (int32_t k = 0; k < 4; ++k)
        ok = WriteSampleFile(root, "rla\\racing\\bi0" + std::to_string(k) + ".rla", AnimationBytes(PigAnimation(k))) &&
             ok;
    return ok;
}

}  // namespace content
